/*
 * Keeps the game palette, the displayed palette and the screen flash, and finds the palette entry
 * closest to a wanted colour. Searches of the game palette go through a small cache; those of the
 * displayed palette do not. gr_use_palette_table replaces the game palette but leaves cached
 * answers standing, and gr_palette_load discards them, so a load must follow before searches can
 * be relied on to match the new palette. Gamma and flash leave the palette entries alone and meet
 * in gr_screen_flash.
 */
#include "engine/graphics/palette.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/files.h"

Palette gr_palette;
Palette gr_current_pal;
std::array<ColorMap, FADE_LEVELS> gr_fade_table;
ScreenFlash gr_screen_flash;

namespace {

constexpr int CACHED_COLORS = 32;
constexpr int CACHE_FRONT = 5; // a hit behind this many entries moves one place forward

struct ComputedColor {
    PaletteColor color;
    std::uint8_t index = 0;
    bool valid = false;
};

std::array<ComputedColor, CACHED_COLORS> Computed_colors;
int Num_computed_colors = 0;
int gr_palette_gamma = 0;

std::uint8_t byte(int value)
{
    return static_cast<std::uint8_t>(value);
}

// Squared distances are enough to rank the entries, and on a tie the lowest index wins. For (10,
// 10, 10), an entry (9, 9, 9) at distance 3 beats (10, 12, 10) at 4.
int search_palette(const Palette& palette, int r, int g, int b)
{
    const auto square = [](int value) { return value * value; };
    int best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = 0; i < SUPER_TRANSPARENT_COLOR && best_distance > 0; ++i) {
        const int distance = square(r - palette[i].r) + square(g - palette[i].g) + square(b - palette[i].b);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// Once the cache is full, each miss overwrites a random slot. Changing its size or the number of
// searches would therefore shift the random numbers drawn later.
void add_computed_color(int r, int g, int b, int index)
{
    // The draw is part of the game's one random stream.
    const int slot = Num_computed_colors < CACHED_COLORS ? Num_computed_colors++ : d_rand_below(CACHED_COLORS);
    Computed_colors[slot] = {{byte(r), byte(g), byte(b)}, byte(index), true};
}

} // namespace

void palette_from_bytes(Palette& palette, std::span<const std::uint8_t> bytes)
{
    ByteReader in(bytes);
    for (PaletteColor& color : palette) {
        for (std::uint8_t* channel : {&color.r, &color.g, &color.b}) {
            if (!in.at_end())
                *channel = in.u8();
        }
    }
}

void gr_use_palette_table(std::string_view filename)
{
    const std::optional<Bytes> file = read_whole_file(filename);
    if (!file)
        Error("Can't open palette file <%s>", std::string(filename).c_str());
    palette_from_bytes(gr_palette, *file);

    ByteReader in(*file);
    in.skip(PALETTE_BYTES);
    for (ColorMap& level : gr_fade_table) {
        // A fade table that is cut short leaves the remaining entries as they were.
        std::ranges::copy(in.bytes(std::min(level.size(), in.remaining())), level.begin());
        // Shading must not turn see-through pixels into a visible colour.
        level[TRANSPARENT_COLOR] = TRANSPARENT_COLOR;
    }
}

void gr_palette_load(const Palette& palette)
{
    const auto limit = [](int channel) { return byte(std::min(channel, PALETTE_MAX_VALUE)); };
    std::ranges::transform(palette, gr_current_pal.begin(), [&](PaletteColor color) {
        return PaletteColor{limit(color.r), limit(color.g), limit(color.b)};
    });
    gr_palette_step_up(0, 0, 0);
    for (ComputedColor& computed : Computed_colors)
        computed.valid = false;
}

void gr_palette_set_gamma(int level)
{
    level = std::clamp(level, 0, MAX_GAMMA);
    // The new level is stored before the reload, because gr_palette_step_up reads it. A change of
    // level also displays the game palette again and ends a flash.
    if (std::exchange(gr_palette_gamma, level) != level)
        gr_palette_load(gr_palette);
}

int gr_palette_get_gamma()
{
    return gr_palette_gamma;
}

void gr_palette_step_up(int r, int g, int b)
{
    // A negative flash takes away from the gamma, down to 0: at gamma 4, flashes of 3 and -10 give
    // 7 and 0.
    const auto brightness = [](int flash) { return std::max(flash + gr_palette_gamma, 0); };
    gr_screen_flash = {brightness(r), brightness(g), brightness(b),
                       r != 0 || g != 0 || b != 0 || gr_palette_gamma != 0};
}

int gr_find_closest_color(int r, int g, int b)
{
    for (int i = 0; i < Num_computed_colors; ++i) {
        // Copies, so the swap below cannot change the index that is returned.
        const auto [color, index, valid] = Computed_colors[i];
        if (valid && color.r == r && color.g == g && color.b == b) {
            // Frequent colours drift forward: a hit in slot 8 moves to slot 7, while hits in slots
            // 0 to 4 stay put.
            if (i >= CACHE_FRONT)
                std::swap(Computed_colors[i], Computed_colors[i - 1]);
            return index;
        }
    }
    const int index = search_palette(gr_palette, r, g, b);
    add_computed_color(r, g, b, index);
    return index;
}

int gr_find_closest_color_15bpp(int rgb15)
{
    // Doubling turns five bits into six, so 31 gives 62 and 0x7C00 becomes (62, 0, 0). Bit 15 is
    // ignored.
    const auto channel = [&](int shift) { return (rgb15 >> shift & 0x1F) * 2; };
    return gr_find_closest_color(channel(10), channel(5), channel(0));
}

int gr_find_closest_color_current(int r, int g, int b)
{
    return search_palette(gr_current_pal, r, g, b);
}

ColorMap build_colormap_good(const Palette& palette)
{
    ColorMap colormap;
    for (std::size_t i = 0; i < palette.size(); ++i)
        colormap[i] = byte(gr_find_closest_color(palette[i]));
    return colormap;
}

void decode_data(std::span<std::uint8_t> pixels, const ColorMap& colormap, ColorCounts& counts)
{
    for (std::uint8_t& pixel : pixels) {
        ++counts[pixel];
        pixel = colormap[pixel];
    }
}

void gr_remap_bitmap_good(gr_bm& bm, const Palette& palette, int transparent, int super_transparent)
{
    ColorMap colormap = build_colormap_good(palette);
    if (is_index_of(super_transparent, colormap))
        colormap[super_transparent] = SUPER_TRANSPARENT_COLOR;
    // Written second, so transparent wins if both name the same entry.
    if (is_index_of(transparent, colormap))
        colormap[transparent] = TRANSPARENT_COLOR;

    ColorCounts counts{};
    for (int y = 0; y < bm.h; ++y)
        decode_data(gr_bitmap_row(bm, y), colormap, counts);

    // The counts go by the old pixel values, so the flag is set only if the picture really used
    // its see-through colour.
    if (is_index_of(transparent, counts) && counts[transparent] > 0)
        bm.flags |= BMF_TRANSPARENT;
    if (is_index_of(super_transparent, counts) && counts[super_transparent] > 0)
        bm.flags |= BMF_SUPER_TRANSPARENT;
}
