#include "datagen/palette.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace datagen {
namespace {

// The palette is a walk through these colours: each is reached from the one before in `steps` entries, so a
// single step starts a new ramp or adds a colour that the HUD, the map or the menus look up.
struct Waypoint {
    PaletteColor color;
    int steps = 1;
};

// clang-format off
constexpr auto WAYPOINTS = std::to_array<Waypoint>({
    // Greys
    {{0, 0, 0}}, {{62, 62, 62}, 31}, {{63, 63, 63}},
    // Signal red, on to white heat
    {{8, 0, 0}}, {{50, 0, 0}, 6}, {{58, 0, 0}, 2}, {{63, 0, 0}}, {{63, 15, 13}}, {{63, 51, 47}, 3},
    // Signal green; entry 55 is the colour of a materialising robot
    {{0, 12, 0}}, {{0, 40, 0}, 5}, {{0, 46, 0}}, {{0, 54, 0}}, {{0, 62, 0}}, {{10, 54, 10}}, {{24, 62, 20}},
    {{52, 63, 48}, 2},
    // Signal blue, on to electric blue
    {{0, 0, 14}}, {{0, 0, 50}, 3}, {{0, 0, 63}}, {{3, 10, 30}}, {{7, 24, 61}, 3}, {{34, 50, 63}, 3},
    // Signal yellow
    {{16, 16, 0}}, {{46, 46, 0}, 3}, {{62, 62, 0}, 4},
    // Magenta
    {{9, 0, 11}}, {{32, 0, 38}, 3}, {{42, 0, 48}}, {{62, 0, 62}, 2}, {{60, 22, 62}}, {{63, 52, 63}, 2},
    // Violet light
    {{24, 8, 40}}, {{38, 20, 60}, 2}, {{48, 36, 63}},
    // Periwinkle
    {{8, 8, 16}}, {{23, 23, 44}, 3}, {{30, 30, 46}}, {{28, 28, 56}}, {{40, 40, 58}},
    // Cyan
    {{0, 13, 15}}, {{0, 54, 54}, 5}, {{44, 63, 62}, 2},
    // Fire
    {{18, 4, 0}}, {{54, 15, 0}, 4}, {{62, 32, 0}, 2}, {{63, 47, 8}, 2}, {{62, 54, 12}}, {{63, 63, 52}, 3},
    // Brass and gold
    {{15, 10, 2}}, {{43, 30, 7}, 4}, {{50, 36, 12}}, {{48, 34, 12}}, {{57, 49, 20}}, {{58, 54, 26}},
    // Sandstone
    {{5, 3, 2}}, {{25, 17, 10}, 7}, {{44, 33, 20}, 6}, {{58, 51, 37}, 4},
    // Rust
    {{7, 3, 3}}, {{26, 11, 7}, 6}, {{43, 22, 13}, 5}, {{56, 38, 26}, 3},
    // Umber
    {{6, 5, 4}}, {{22, 19, 16}, 6}, {{42, 38, 32}, 6}, {{52, 48, 42}, 2},
    // Steel
    {{2, 3, 5}}, {{19, 23, 28}, 8}, {{37, 42, 47}, 6}, {{53, 57, 61}, 4},
    // Moss
    {{3, 5, 3}}, {{14, 22, 11}, 6}, {{28, 42, 24}, 6}, {{44, 54, 36}, 2},
    // Verdigris
    {{3, 8, 8}}, {{13, 26, 24}, 6}, {{31, 48, 43}, 5},
    // Ice
    {{3, 7, 14}}, {{13, 27, 40}, 6}, {{31, 46, 56}, 5}, {{54, 61, 63}, 4},
    // Amethyst
    {{5, 3, 8}}, {{15, 8, 21}, 4}, {{28, 19, 36}, 4}, {{50, 42, 57}, 4},
    // The two see-through entries; the last also tints the cockpit
    {{63, 0, 63}}, {{63, 63, 63}},
});
// clang-format on

constexpr PaletteColor between(PaletteColor from, PaletteColor to, int step, int steps)
{
    const auto blend = [=](int a, int b) {
        return static_cast<std::uint8_t>((a * (steps - step) + b * step + steps / 2) / steps);
    };
    return {blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b)};
}

constexpr Palette walk_waypoints()
{
    Palette colors;
    int count = 0;
    PaletteColor from;
    for (const auto& [to, steps] : WAYPOINTS) {
        for (int step = 1; step <= steps; ++step)
            colors[count++] = between(from, to, step, steps);
        from = to;
    }
    return colors;
}

constexpr Palette COLORS = walk_waypoints();
static_assert(COLORS.back().g == PALETTE_MAX_VALUE, "the waypoints must fill the palette exactly");

constexpr int VISIBLE_COLORS = SUPER_TRANSPARENT_COLOR;

// A wrong hue shows more than a wrong brightness, which dithering can hide.
int difference(int red, int green, int blue)
{
    const int warmth = red - blue;
    const int tint = red - green;
    return 3 * red * red + 4 * green * green + 2 * blue * blue + 2 * warmth * warmth + 3 * tint * tint;
}

std::uint8_t search(int r, int g, int b)
{
    const auto distance = [=](PaletteColor color) { return difference(r - color.r, g - color.g, b - color.b); };
    return static_cast<std::uint8_t>(
        std::ranges::min_element(COLORS.begin(), COLORS.begin() + VISIBLE_COLORS, {}, distance) - COLORS.begin());
}

} // namespace

const Palette& game_palette()
{
    return COLORS;
}

std::uint8_t nearest_index(int r, int g, int b)
{
    constexpr int LEVELS = PALETTE_MAX_VALUE + 1;
    constexpr std::uint8_t UNKNOWN = TRANSPARENT_COLOR;
    static std::vector<std::uint8_t> known(LEVELS * LEVELS * LEVELS, UNKNOWN);
    for (int* channel : {&r, &g, &b})
        *channel = std::clamp(*channel, 0, PALETTE_MAX_VALUE);
    std::uint8_t& index = known[(r * LEVELS + g) * LEVELS + b];
    if (index == UNKNOWN)
        index = search(r, g, b);
    return index;
}

FadeTable fade_table()
{
    constexpr int FULL_LIGHT = 31;
    FadeTable table;
    for (int level = 0; level < FADE_LEVELS; ++level) {
        std::iota(table[level].begin(), table[level].end(), 0);
        for (int index = 0; level < FULL_LIGHT && index < VISIBLE_COLORS; ++index) {
            const PaletteColor dimmed = between({}, COLORS[index], level, FULL_LIGHT);
            table[level][index] = nearest_index(dimmed.r, dimmed.g, dimmed.b);
        }
    }
    return table;
}

} // namespace datagen
