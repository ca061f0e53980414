/*
 * Keeps the table of levels, the normal ones in order and then the secret ones, and derives each
 * file's name from the level's number. Callers get a view of the one table and not a copy.
 */
#include "datagen/levels/campaign.h"

#include "engine/util/strutil.h"

#include <array>

namespace datagen {

std::string LevelPlan::file_name() const
{
    // The sign picks the pattern: 7 becomes level07.rkl and -2 becomes levels2.rkl.
    return number > 0 ? string_printf("level%02d.rkl", number) : string_printf("levels%d.rkl", -number);
}

std::span<const LevelPlan> campaign()
{
    using enum Theme;
    // Static, since the returned span points into it. The stage, not the number, decides the keys
    // and helps decide the lava: secret level -1 has stage 12, hence three keys and, not being
    // icy, lava, while -3 has three keys but no lava. Fields go by position, so a boss without a
    // secret exit needs the false before it.
    static constexpr auto PLANS = std::to_array<LevelPlan>({
        {1, "Prospect Shaft", BASALT, BASALT, 85, 1},
        {2, "Greyside Diggings", BASALT, FOUNDRY, 125, 2},
        {3, "Tallow Crater Works", BASALT, SANDSTONE, 155, 3},
        {4, "Ochre Galleries", SANDSTONE, SANDSTONE, 185, 4},
        {5, "Brimstone Terraces", SANDSTONE, MAGMA, 215, 5},
        {6, "Cinder Reach", MAGMA, MAGMA, 240, 6},
        {7, "The Great Ladle", MAGMA, FOUNDRY, 265, 7},
        {8, "Redwater Cut", RUST, RUST, 290, 8},
        {9, "Old Pump Station", RUST, MOSS, 310, 9},
        {10, "Corroded Deep", RUST, MAGMA, 330, 10, true},
        {11, "Verdigris Hollow", MOSS, MOSS, 355, 11},
        {12, "Seedbank Vaults", MOSS, SANDSTONE, 375, 12},
        {13, "Rootbound Stopes", MOSS, AMETHYST, 395, 13},
        {14, "Overseer's Yard", FOUNDRY, MAGMA, 420, 14, false, ROBOT_OVERSEER},
        {15, "Korbet Ring Quarry", SANDSTONE, BASALT, 440, 15},
        {16, "Korbet Assembly Halls", FOUNDRY, FOUNDRY, 460, 16},
        {17, "Korbet Slag Pits", FOUNDRY, RUST, 480, 17},
        {18, "Rime Gate", ICE, ICE, 500, 18},
        {19, "Glacier Bore", ICE, BASALT, 520, 19},
        {20, "Stillwater Lode", MOSS, ICE, 540, 20},
        {21, "Whiteout Refinery", ICE, FOUNDRY, 560, 21, true},
        {22, "Violet Seam", AMETHYST, AMETHYST, 585, 22},
        {23, "The Geode", AMETHYST, ICE, 605, 23},
        {24, "Prism Smeltery", AMETHYST, MAGMA, 630, 24, true},
        {25, "Farthest Depot", BASALT, ICE, 655, 25},
        {26, "Lampless Levels", RUST, AMETHYST, 680, 26},
        {27, "Iron Vantage", FOUNDRY, MAGMA, 700, 27, false, ROBOT_TALLYMAN},
        {-1, "Smugglers' Rock", SANDSTONE, MOSS, 260, 12},
        {-2, "The Drifting Forge", MAGMA, AMETHYST, 380, 22},
        {-3, "Nobody's Claim", ICE, RUST, 460, 26},
    });
    return PLANS;
}

} // namespace datagen
