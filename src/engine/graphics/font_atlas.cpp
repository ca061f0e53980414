/*
 * Packs a font's glyphs in rows into one bitmap and loads that as a texture. ogl_init_font picks
 * an atlas size, fills the bitmap with the transparent colour, gives drawable glyphs their
 * windows, copies the pixels in and loads the texture last. Choosing the size and placing the
 * glyphs are separate walks over the same widths, so the gap, the width limit and the rule for
 * starting a row must stay in step between them.
 */
#include "engine/graphics/font_atlas.h"

#include <algorithm>
#include <optional>

#include "engine/graphics/gl/texture.h"
#include "engine/graphics/palette.h"
#include "engine/util/error.h"

namespace {

constexpr int GAP = 1;
constexpr int MAX_GLYPH_WIDTH = 256;
constexpr int MAX_WIDENINGS = 3;
constexpr int NO_TIE_YET = 10000;

// The pieces of a menu's slider.
enum SliderGlyph { SLIDER_LEFT_END = 99, SLIDER_RIGHT_END, SLIDER_BODY, SLIDER_KNOB };

struct AtlasSize {
    int w = 0;
    int h = 0;

    int area() const { return w * h; }
    int side_ratio() const { return std::max(w, h) / std::min(w, h); }
};

bool is_drawable(int width)
{
    // Glyphs that are empty or too wide get no room in the atlas, but they keep their index and
    // their bytes in the input.
    return width > 0 && width <= MAX_GLYPH_WIDTH;
}

int packed_width(int width)
{
    return is_drawable(width) ? width : 0;
}

bool glyphs_fit(const gr_font& font, AtlasSize size)
{
    int x = 0;
    int y = 0;
    for (const int width : font.widths) {
        const int step = GAP + packed_width(width);
        if (x + step > size.w) {
            x = 0;
            y += font.h + GAP;
        }
        x += step;
        // Still too far right after a new row was started means that this one glyph is wider than
        // the atlas. The last row needs no gap below it.
        if (x > size.w || y + font.h > size.h)
            return false;
    }
    return true;
}

std::optional<AtlasSize> narrowest_atlas(const gr_font& font, int height)
{
    // A height of 64 and glyphs 10 high give 64 / 11 = 5 rows. A font too tall for even one row is
    // turned down before the division by `rows`.
    const int rows = height / (font.h + GAP);
    if (rows == 0)
        return std::nullopt;
    int total_width = (font.glyph_count() - rows) * GAP;
    for (const int width : font.widths)
        total_width += packed_width(width);

    // The average row width is only a first guess, since rows break between glyphs and come out
    // uneven. glyphs_fit tests it, and the width is doubled up to three times: 128, 256, 512,
    // 1024.
    AtlasSize size{ogl_texture_size(total_width / rows), height};
    for (int widenings = 0; widenings <= MAX_WIDENINGS; ++widenings, size.w *= 2) {
        if (glyphs_fit(font, size))
            return size;
    }
    return std::nullopt;
}

// The smallest area, and of equal areas the squarer.
AtlasSize ogl_font_choose_size(const gr_font& font)
{
    std::optional<AtlasSize> best;
    int tie_ratio = NO_TIE_YET;
    // An atlas height is skipped when no tested width holds the font; Error is called only if that
    // happens for all four.
    for (const int height : {32, 64, 128, 256}) {
        const std::optional<AtlasSize> size = narrowest_atlas(font, height);
        if (!size)
            continue;
        if (!best || size->area() < best->area()) {
            best = size;
        } else if (size->area() == best->area() && size->side_ratio() < tie_ratio) {
            best = size;
            tie_ratio = size->side_ratio();
        }
    }
    if (!best)
        Error("couldn't fit font?\n");
    return *best;
}

void copy_mask_glyph(const gr_bm& glyph, std::span<const std::uint8_t> bits, int row_size, std::uint8_t ink)
{
    for (int y = 0; y < glyph.h; ++y) {
        const std::span<std::uint8_t> row = gr_bitmap_row(glyph, y);
        for (int x = 0; x < glyph.w; ++x) {
            // The leftmost pixel is the top bit of its byte: x = 10 is in byte 1 under the mask
            // 0x80 >> 2 = 0x20. Clear bits write nothing, so the atlas must already hold the
            // transparent colour.
            if (bits[y * row_size + x / 8] & (0x80 >> x % 8))
                row[x] = ink;
        }
    }
}

// The slider's pieces also fill the gaps on the sides where they meet, or filtering would show the seams.
void copy_color_glyph(const gr_bm& glyph, std::span<const std::uint8_t> pixels, int index)
{
    // A piece in the first column has no gap on its left to fill.
    const bool joins_left = (index == SLIDER_RIGHT_END || index == SLIDER_BODY) && glyph.x > 0;
    // The column to the right always exists, because place_glyphs starts a new row unless x +
    // width is less than the atlas width.
    const bool joins_right = index == SLIDER_LEFT_END || index == SLIDER_BODY || index == SLIDER_KNOB;
    for (int y = 0; y < glyph.h; ++y) {
        const std::span<const std::uint8_t> in = pixels.subspan(static_cast<std::size_t>(y) * glyph.w, glyph.w);
        // Uses the atlas's row rather than the glyph's own, since the gap columns lie outside the
        // glyph's window.
        const std::span<std::uint8_t> row = gr_bitmap_row(*glyph.parent, glyph.y + y);
        std::ranges::copy(in, row.begin() + glyph.x);
        if (joins_left)
            row[glyph.x - 1] = in.front();
        if (joins_right)
            row[glyph.x + glyph.w] = in.back();
    }
}

void place_glyphs(gr_font& font)
{
    // One entry per character, drawable or not, so that character - minchar stays a valid index.
    // Skipped glyphs keep the empty bitmap from here.
    font.char_bitmaps.assign(font.glyph_count(), {});
    int x = 0;
    int y = 0;
    for (int i = 0; i < font.glyph_count(); ++i) {
        const int width = font.widths[i];
        if (!is_drawable(width))
            continue;
        // The same break as in glyphs_fit: with a gap of 1, x + width >= w says the same as x + 1
        // + width > w.
        if (x + width >= font.atlas.w) {
            x = 0;
            y += font.h + GAP;
        }
        if (y + font.h > font.atlas.h)
            Error("font doesn't really fit (%i/%i)?\n", i, font.glyph_count());
        font.char_bitmaps[i] = gr_create_sub_bitmap(font.atlas, x, y, width, font.h);
        x += width + GAP;
    }
}

void copy_glyphs(const gr_font& font, std::span<const std::uint8_t> glyphs)
{
    const bool colored = font.flags & FT_COLOR;
    const int ink = colored ? 0 : gr_find_closest_color(PALETTE_MAX_VALUE, PALETTE_MAX_VALUE, PALETTE_MAX_VALUE);
    for (int i = 0; i < font.glyph_count(); ++i) {
        const int row_size = glyph_row_size(font, font.widths[i]);
        if (colored)
            copy_color_glyph(font.char_bitmaps[i], glyphs, i);
        else
            copy_mask_glyph(font.char_bitmaps[i], glyphs, row_size, static_cast<std::uint8_t>(ink));
        // Glyphs that were not placed are stepped over too, or every later one would be read from
        // the wrong bytes. A mask glyph 300 wide still takes 307 / 8 = 38 bytes per row.
        glyphs = glyphs.subspan(static_cast<std::size_t>(row_size) * font.h);
    }
}

} // namespace

int glyph_row_size(const gr_font& font, int width)
{
    // Colour glyphs have a byte per pixel, masks a bit per pixel with rows padded to whole bytes:
    // a width of 10 takes 10 bytes or 2. The font reader sizes its glyph data with this as well,
    // so both must agree.
    return font.flags & FT_COLOR ? width : (width + 7) / 8;
}

void ogl_init_font(gr_font& font, std::span<const std::uint8_t> glyphs)
{
    const AtlasSize size = ogl_font_choose_size(font);
    font.atlas = gr_create_bitmap(size.w, size.h);
    std::fill_n(font.atlas.data, size.area(), TRANSPARENT_COLOR);
    gr_set_transparent(font.atlas, true);
    font.atlas.texture =
        ogl_get_free_texture(size.w, size.h, OGL_TEXFLAG_ALPHA | (font.flags & FT_COLOR ? 0 : OGL_TEXFLAG_NOCOLOR));
    place_glyphs(font);
    copy_glyphs(font, glyphs);
    ogl_loadbmtexture(font.atlas);
}
