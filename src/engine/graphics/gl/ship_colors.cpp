/*
 * Repaints the palette indices of a freshly expanded ship texture before it is uploaded. Samples
 * of the coded bytes decide between the black and the white repaint, while the wing markings
 * depend on a one-shot flag and the texture's size. Each new colour is worked out from the old
 * pixel's palette entry, then matched to the nearest index in the current palette.
 */
#include "engine/graphics/gl/ship_colors.h"

#include <algorithm>
#include <array>

#include "engine/graphics/gl/texture.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/ship_fingerprints.h"

// Stays raised until a 64 x 64 texture comes through recolor_ship_texture, so the wing has to be
// the next one of that size.
bool filter_blueship_wing = false;

namespace {

constexpr int WING_SIZE = 64;
constexpr int WING_STRIPE_TOP = 2;
constexpr int WING_STRIPE_BOTTOM = 6;
constexpr int WING_PATCH_TOP = 36;
// The first and last column of the patch, in each of its rows.
constexpr std::array WING_PATCH_LEFT{28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 19, 18,
                                     17, 16, 15, 14, 13, 13, 12, 11, 10, 9,  8};
constexpr std::array WING_PATCH_RIGHT{57, 55, 54, 52, 50, 49, 48, 47, 45, 44, 42, 41,
                                      39, 38, 36, 35, 33, 32, 30, 29, 27, 25, 23};

bool matches(std::span<const std::uint8_t> coded, const ShipFingerprint& tex1, const ShipFingerprint& tex2)
{
    return coded.size() >= SHIP_TEX2_OFFSET + tex2.size() &&
           (std::ranges::equal(coded.subspan(SHIP_TEX1_OFFSET, tex1.size()), tex1) ||
            std::ranges::equal(coded.subspan(SHIP_TEX2_OFFSET, tex2.size()), tex2));
}

std::uint8_t closest(int r, int g, int b)
{
    return static_cast<std::uint8_t>(gr_find_closest_color(r, g, b));
}

void paint_black(std::span<std::uint8_t> pixels)
{
    for (std::uint8_t& pixel : pixels) {
        const auto [r, g, b] = gr_current_pal[pixel];
        // Strict comparisons leave greys alone. A pixel of (40, 20, 10) asks for (10, 2, 13).
        if (r > g && g > b)
            pixel = closest(r / 4, r / 10, r / 3);
    }
}

void paint_white(std::span<std::uint8_t> pixels)
{
    for (std::uint8_t& pixel : pixels) {
        const auto [r, g, b] = gr_current_pal[pixel];
        // Green's strength becomes the grey level, which keeps the shading: (10, 30, 20) asks for
        // (30, 30, 30).
        if (g > r && g > b)
            pixel = closest(g, g, g);
    }
}

void mark_wing(const gr_bm& wing)
{
    for (int y = WING_STRIPE_TOP; y <= WING_STRIPE_BOTTOM; ++y) {
        for (std::uint8_t& pixel : gr_bitmap_row(wing, y)) {
            const int blue = gr_current_pal[pixel].b;
            pixel = closest(blue / 2, blue / 2, blue);
        }
    }
    // The 23 rows run from 36 to 58 and the columns from 8 to 57, inside the 64 x 64 that the
    // caller checked.
    for (std::size_t i = 0; i < WING_PATCH_LEFT.size(); ++i) {
        const std::span<std::uint8_t> row = gr_bitmap_row(wing, WING_PATCH_TOP + static_cast<int>(i));
        for (int x = WING_PATCH_LEFT[i]; x <= WING_PATCH_RIGHT[i]; ++x) {
            const int blue = gr_current_pal[row[x]].b;
            row[x] = closest(blue, blue, 2 * blue);
        }
    }
}

} // namespace

void recolor_ship_texture(std::span<const std::uint8_t> coded, const gr_bm& expanded)
{
    // One span over w * h bytes fits only rows that follow each other without padding.
    const std::span pixels(expanded.data, static_cast<std::size_t>(expanded.w) * expanded.h);
    if (matches(coded, blackship_tex1, blackship_tex2))
        paint_black(pixels);
    if (matches(coded, whiteship_tex1, whiteship_tex2))
        paint_white(pixels);
    if (filter_blueship_wing && expanded.w == WING_SIZE && expanded.h == WING_SIZE) {
        mark_wing(expanded);
        filter_blueship_wing = false;
    }
}
