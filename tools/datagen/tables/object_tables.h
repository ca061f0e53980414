// The numbers that decide how the game plays: the ship, the weapons, the robots and the powerups.
#pragma once

#include "game/assets/game_tables.h"

namespace datagen {

// The weapon types that only robots fire.
enum robot_weapon_id : int {
    WEAPON_ID_PELLET = 4,
    WEAPON_ID_ROBOT_LASER = 5,
    WEAPON_ID_WELDING_ARC = 7,
    WEAPON_ID_RIVET = 10,
    WEAPON_ID_NEEDLE = 21,
    WEAPON_ID_RAIL,
    WEAPON_ID_ROCKET,
    WEAPON_ID_SEEKER,
    WEAPON_ID_SLAG,
    WEAPON_ID_PULSE,
    WEAPON_ID_SHELL,
    WEAPON_ID_BAILIFF_ORB,
};

// The value for each difficulty, given as percentages of it.
constexpr PerDifficulty<fix> graded(fix value, const PerDifficulty<int>& percentages)
{
    PerDifficulty<fix> values{};
    for (std::size_t level = 0; level < values.size(); ++level)
        values[level] = fixmuldiv(value, percentages[level], 100);
    return values;
}

// Fills the tables that follow, and those of the ship, the powerups and the kinds of object. Needs the models.
void add_object_tables(GameTables& tables);

// Leaves the weapons' cockpit pictures alone.
void add_weapon_table(GameTables& tables);

// Leaves the robots' models, guns and joints alone.
void add_robot_table(GameTables& tables);

} // namespace datagen
