// The 256-colour palette with its fade table, the gamma level and the screen flash,
// the search for the nearest palette colour, and the remapping of pictures to the game palette.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/graphics/bitmap.h"

constexpr int PALETTE_COLORS = 256;
constexpr int PALETTE_BYTES = 3 * PALETTE_COLORS;
constexpr int PALETTE_MAX_VALUE = 63; // channels have six bits
constexpr int FADE_LEVELS = 34;
constexpr int MAX_GAMMA = 16;

struct PaletteColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const PaletteColor&) const = default;
};

using Palette = std::array<PaletteColor, PALETTE_COLORS>;
using ColorMap = std::array<std::uint8_t, PALETTE_COLORS>;
using ColorCounts = std::array<int, PALETTE_COLORS>;

extern Palette gr_palette;     // the game palette: textures, 3D colours and the nearest-colour search use it
extern Palette gr_current_pal; // the displayed palette: 2D shapes and tints use it
extern std::array<ColorMap, FADE_LEVELS> gr_fade_table; // [light level][colour]

// Overwrites as many channels as there are bytes, in the order red, green, blue.
void palette_from_bytes(Palette& palette, std::span<const std::uint8_t> bytes);

constexpr std::string_view GAME_PALETTE_FILE = "palette.256";

// Reads the game palette and the fade table. The displayed palette stays as it is.
void gr_use_palette_table(std::string_view filename);
// Makes a palette the displayed one and ends any flash.
void gr_palette_load(const Palette& palette);

void gr_palette_set_gamma(int level);
int gr_palette_get_gamma();

// Brightens the whole screen by these six-bit amounts, on top of the gamma level, until it is called again.
void gr_palette_step_up(int r, int g, int b);

struct ScreenFlash {
    int r = 0;
    int g = 0;
    int b = 0;
    bool active = false;
};

// What gr_flip adds to every pixel, gamma included.
extern ScreenFlash gr_screen_flash;

// The nearest colour of the game palette, never one of the two transparent ones.
int gr_find_closest_color(int r, int g, int b);
inline int gr_find_closest_color(PaletteColor color)
{
    return gr_find_closest_color(color.r, color.g, color.b);
}
int gr_find_closest_color_15bpp(int rgb15);
// The same over the displayed palette.
int gr_find_closest_color_current(int r, int g, int b);

// The nearest game colour for each entry of a picture's palette.
ColorMap build_colormap_good(const Palette& palette);
// Counts each pixel by its old value, then replaces it through the map.
void decode_data(std::span<std::uint8_t> pixels, const ColorMap& colormap, ColorCounts& counts);
// Moves a raw bitmap from its own palette to the game's. The last two name its see-through colours, or are -1.
void gr_remap_bitmap_good(gr_bm& bm, const Palette& palette, int transparent, int super_transparent);
