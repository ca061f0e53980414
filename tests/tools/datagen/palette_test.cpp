/*
 * Holds the generated palette and its fade table to what the drawing code expects of them. The
 * first test makes the palette current and looks up colours by value, while the others read
 * entries by number and by light level. Channels run from 0 to 63, and the top indices are kept
 * for transparency, so no ordinary colour may land there.
 */
#include "datagen/palette.h"

#include "engine/graphics/palette.h"

#include <gtest/gtest.h>

#include <set>

namespace datagen {
namespace {

using Colors = std::vector<PaletteColor>;

// The sum of the three channels, from 0 for black to 189 for white.
int brightness(int index)
{
    const PaletteColor color = game_palette()[index];
    return color.r + color.g + color.b;
}

TEST(GamePalette, HoldsTheColoursThatTheGameLooksUpAndKeepsEachGroupApart)
{
    const Colors players = {{30, 30, 46}, {54, 0, 0},   {0, 46, 0},  {60, 22, 62}, {62, 32, 0},
                            {48, 34, 12}, {28, 42, 24}, {58, 58, 0}, {24, 8, 40},  {46, 46, 46}};
    const Colors automap = {{58, 58, 58}, {10, 54, 10}, {0, 0, 62},   {62, 62, 0}, {62, 0, 0},
                            {0, 62, 0},   {58, 0, 0},   {58, 54, 26}, {62, 0, 62}, {0, 0, 50}};
    const Colors briefing = {{0, 54, 0}, {42, 38, 32}, {63, 0, 0}, {0, 0, 54}, {14, 14, 14}, {54, 54, 0}, {0, 54, 54}};
    const Colors menus = {{2, 2, 2},    {4, 4, 4},    {10, 10, 10}, {12, 12, 12}, {42, 42, 42},
                          {62, 62, 62}, {63, 63, 63}, {57, 49, 20}, {29, 29, 47}, {50, 0, 0}};
    const Colors bindings = {{56, 56, 56}, {62, 54, 12}, {30, 30, 48}, {40, 40, 58}, {32, 0, 38}, {42, 0, 48}};
    const Colors hud = {{0, 12, 0}, {0, 26, 0}, {0, 40, 0}, {40, 0, 0}, {28, 28, 46}, {50, 36, 12}};
    gr_palette = game_palette();
    gr_palette_load(gr_palette); // as a change of palette does, which forgets the colours found in the last one
    for (const Colors& group : {players, automap, briefing, menus, bindings, hud}) {
        std::set<int> indices;
        for (const auto& [r, g, b] : group) {
            const int index = gr_find_closest_color(r, g, b);
            const PaletteColor found = gr_palette[index];
            // The three channels may be off by 4 in total, so {28, 30, 44} would do for {30, 30,
            // 46}.
            EXPECT_LE(std::abs(found.r - r) + std::abs(found.g - g) + std::abs(found.b - b), 4)
                << +r << ' ' << +g << ' ' << +b;
            indices.insert(index);
        }
        // Two colours of a group that shared an entry would look the same on the screen. The
        // automap's {62, 0, 0} and {58, 0, 0} therefore need an entry each, though different
        // groups may share.
        EXPECT_EQ(indices.size(), group.size());
    }
}

TEST(GamePalette, HasTheEntriesThatTheGameUsesByNumber)
{
    constexpr int MATERIALISING_ROBOT = 55;
    EXPECT_EQ(game_palette()[0], (PaletteColor{0, 0, 0}));
    EXPECT_EQ(game_palette()[TRANSPARENT_COLOR], (PaletteColor{63, 63, 63}));
    EXPECT_GE(brightness(MATERIALISING_ROBOT), 60);
    EXPECT_LT(nearest_index(63, 0, 63), SUPER_TRANSPARENT_COLOR);
}

TEST(FadeTable, DarkensFromFullLightToBlack)
{
    const FadeTable table = fade_table();
    for (int index = 0; index < SUPER_TRANSPARENT_COLOR; ++index) {
        EXPECT_EQ(table[0][index], 0);
        // Half light can only pick from existing entries, hence the wide margin: white, at 189,
        // should come out near 97.
        EXPECT_NEAR(brightness(table[16][index]), brightness(index) * 16 / 31, 18) << index;
        EXPECT_EQ(table[31][index], index);
    }
    // A see-through pixel must stay see-through at every light level, or it would show up as a
    // solid dot.
    for (const ColorMap& level : table)
        EXPECT_EQ(level[TRANSPARENT_COLOR], TRANSPARENT_COLOR);
}

} // namespace
} // namespace datagen
