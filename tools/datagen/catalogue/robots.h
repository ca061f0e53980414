// Every robot type by name, and the level in which a player first meets it. Later ones are more dangerous.
// The tables, the models, the levels and the briefings all go by this list.
#pragma once

#include "engine/fixmath/fix.h"
#include "game/assets/robot_ids.h"

#include <array>

namespace datagen {

enum robot_type : int {
    ROBOT_MITE,     // small, slow to fire, dies at once
    ROBOT_PICKET,   // a light twin gun
    ROBOT_GRINDER,  // claws
    ROBOT_SURVEYOR, // quick, and dodges
    ROBOT_RIVETER,  // bursts of bullets
    ROBOT_LOBBER,   // dumb missiles
    ROBOT_WELDER,   // a heavy laser
    ROBOT_FOREMAN = ROBOT_DOOR_OPENER,
    ROBOT_SENTRY,   // sees far and hits hard, but hardly moves
    ROBOT_SHREDDER, // fast claws
    ROBOT_SAPPER = ROBOT_BOMB_LAYER,
    ROBOT_STINGER, // tiny and rapid
    ROBOT_BULWARK, // armoured
    ROBOT_PHANTOM, // cloaked
    ROBOT_TUMBLER = ROBOT_PHYSICS_TURNER,
    ROBOT_SEEKER,   // homing missiles
    ROBOT_SMELTER,  // plasma
    ROBOT_OVERSEER, // the first boss
    ROBOT_WRAITH,   // cloaked claws
    ROBOT_ARBALEST, // salvos of missiles
    ROBOT_HIVE,     // breaks up into stingers
    ROBOT_JUGGERNAUT,
    ROBOT_BAILIFF,
    ROBOT_TALLYMAN, // the last boss, which summons others
};
static_assert(ROBOT_TALLYMAN == PLACEABLE_ROBOT_TYPES - 1);

struct RobotDebut {
    robot_type type;
    int level;
};

// All but the bosses, in the order of their appearance.
inline constexpr std::array<RobotDebut, 22> ROBOT_DEBUTS = {{
    {ROBOT_MITE, 1},        {ROBOT_PICKET, 1},   {ROBOT_GRINDER, 2},  {ROBOT_SURVEYOR, 3},  {ROBOT_FOREMAN, 4},
    {ROBOT_RIVETER, 4},     {ROBOT_LOBBER, 5},   {ROBOT_WELDER, 6},   {ROBOT_SENTRY, 7},    {ROBOT_SHREDDER, 8},
    {ROBOT_SAPPER, 9},      {ROBOT_STINGER, 10}, {ROBOT_BULWARK, 11}, {ROBOT_TUMBLER, 12},  {ROBOT_PHANTOM, 13},
    {ROBOT_SMELTER, 15},    {ROBOT_SEEKER, 16},  {ROBOT_WRAITH, 17},  {ROBOT_ARBALEST, 19}, {ROBOT_HIVE, 21},
    {ROBOT_JUGGERNAUT, 22}, {ROBOT_BAILIFF, 24},
}};

// What the mines are built to hold, and so what the models must keep to.
constexpr fix LARGEST_ROBOT_RADIUS = 6.5_fix;
constexpr fix LARGEST_BOSS_RADIUS = 13_fix;
constexpr fix REACTOR_RADIUS = 10_fix;
constexpr fix REACTOR_FOOT = 8_fix; // from the model's origin down to the floor on which it stands
constexpr fix SHIP_RADIUS = 4.5_fix;

} // namespace datagen
