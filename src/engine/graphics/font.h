// Bitmap fonts: loading them from font files, and the five fonts that the game writes in.
// Measuring and drawing are in text.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/graphics/bitmap.h"

enum font_flags : std::uint16_t {
    FT_COLOR = 1,
    FT_PROPORTIONAL = 2,
    FT_KERNED = 4,
};

struct gr_font {
    static constexpr std::int16_t NO_KERNING = -1;

    std::int16_t w = 0; // nominal in a proportional font
    std::int16_t h = 0;
    std::uint16_t flags = 0;
    std::int16_t baseline = 0;
    std::uint8_t minchar = 1; // an unloaded font has no characters
    std::uint8_t maxchar = 0;
    std::vector<std::int16_t> widths;   // of each glyph, also in a fixed-width font
    std::vector<std::int16_t> kerndata; // [first glyph * glyph count + second glyph]; empty unless kerned
    std::vector<gr_bm> char_bitmaps;    // windows on the atlas; 0 wide for a glyph that cannot be drawn
    gr_bm atlas;

    bool has(int character) const { return character >= minchar && character <= maxchar; }
    bool can_draw(int character) const
    {
        return has(character) && static_cast<std::size_t>(character - minchar) < char_bitmaps.size() &&
               char_bitmaps[character - minchar].w > 0;
    }
    int glyph_count() const { return maxchar - minchar + 1; }
};

enum game_font {
    GFONT_TITLE = 0,
    GFONT_MENU = 1,
    GFONT_MENU_CURRENT = 2,
    GFONT_SUBTITLE = 3,
    GFONT_HUD = 4,
};
constexpr int NUM_GAME_FONTS = 5;

// The game fills these in to suit the screen. Text needs them for its scale and the gap between lines.
extern std::array<gr_font*, NUM_GAME_FONTS> Gamefonts;
extern float FNTScaleX;
extern float FNTScaleY;

// Loads a font and makes it the current canvas's. Null when the file is missing or not a sound font.
//
// Fonts live in a fixed table, and a new one takes the first free slot. So a canvas that still points at a closed
// font draws nothing, and one whose font is closed and loaded again, as at a mode change, follows it.
gr_font* gr_init_font(std::string_view filename);
// The same for a font file that is already in memory; `name` is for the log.
gr_font* gr_init_font(std::span<const std::uint8_t> file, std::string_view name);
void gr_close_font(gr_font* font);
