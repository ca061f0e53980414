/*
 * Turns two compact lists, one of robots and one of what they drop, into the robots' full records.
 * Each build is written for the middle difficulty, and set_tactics spreads it over all five by
 * percentages. The passes run from the general to the particular: body and tactics for each robot,
 * then the drops, then set_specialities, which overwrites some of what the earlier passes wrote.
 * Changing that order would lose the exceptions.
 */
#include "datagen/tables/object_tables.h"

#include "datagen/catalogue/clips.h"
#include "datagen/catalogue/robots.h"
#include "datagen/catalogue/sounds.h"
#include "game/assets/weapon_ids.h"

#include <array>

namespace datagen {
namespace {

// All as on the middle difficulty.
struct Build {
    // Picks the record to fill, so rows may stand in any order, but the types must cover 0 up to
    // the number of rows, since that number becomes the robot count. A missing row would still
    // compile: the array pads itself with zeros, and that blank build would overwrite type 0.
    robot_type type;
    int shields;
    int score;
    int mass;
    int speed;
    fix turn_time;
    int distance; // that it likes to keep
    int evasion;
    int weapon;
    fix wait; // between bursts or blows
    int burst;
    // The battle cry is found by adding one, so each voice needs its two sounds side by side, both
    // with numbers that fit in eight bits.
    table_sound_id voice; // on sight; the next number is its battle cry
};

// A robot with claws fires nothing, but the game reads its weapon all the same.
constexpr int CLAWS = WEAPON_ID_PELLET;

// clang-format off
constexpr std::array<Build, PLACEABLE_ROBOT_TYPES> BUILDS{{
    //              shields  score mass speed turn  distance evasion weapon          wait  burst
    {ROBOT_MITE,         12,   100,  2, 18, 0.9_fix,  35, 0, WEAPON_ID_PELLET,      2.6_fix, 1, SOUND_DRONE_SEE},
    {ROBOT_PICKET,       30,   200,  3, 24, 0.7_fix,  40, 0, WEAPON_ID_ROBOT_LASER, 2.2_fix, 2, SOUND_GUARD_SEE},
    {ROBOT_GRINDER,      55,   300,  5, 32, 0.6_fix,   0, 0, CLAWS,                 0.8_fix, 1, SOUND_CUTTER_SEE},
    {ROBOT_SURVEYOR,     30,   350,  2, 50, 0.4_fix,  45, 3, WEAPON_ID_PULSE,       1.7_fix, 1, SOUND_SCOUT_SEE},
    {ROBOT_RIVETER,      60,   450,  4, 28, 0.6_fix,  45, 1, WEAPON_ID_RIVET,       1.9_fix, 5, SOUND_GUARD_SEE},
    {ROBOT_LOBBER,       75,   600,  6, 20, 0.8_fix,  60, 0, WEAPON_ID_ROCKET,      2.8_fix, 1, SOUND_HUNTER_SEE},
    {ROBOT_WELDER,       90,   700,  5, 30, 0.6_fix,  35, 1, WEAPON_ID_WELDING_ARC, 1.5_fix, 1, SOUND_HEAVY_SEE},
    {ROBOT_FOREMAN,      45,   500,  3, 40, 0.5_fix,  70, 2, WEAPON_ID_PELLET,      3_fix,   1, SOUND_DRONE_SEE},
    {ROBOT_SENTRY,      110,   900, 12,  5, 0.7_fix,  90, 0, WEAPON_ID_RAIL,        2.8_fix, 1, SOUND_GUARD_SEE},
    {ROBOT_SHREDDER,     70,   800,  4, 58, 0.35_fix,  0, 2, CLAWS,                 0.5_fix, 1, SOUND_CUTTER_SEE},
    {ROBOT_SAPPER,       80,   900,  4, 42, 0.5_fix,  60, 2, WEAPON_ID_PELLET,      2_fix,   1, SOUND_DRONE_SEE},
    {ROBOT_STINGER,      20,   400,  2, 62, 0.3_fix,  25, 3, WEAPON_ID_NEEDLE,      1.1_fix, 3, SOUND_SCOUT_SEE},
    {ROBOT_BULWARK,     300,  1500, 16, 16, 1_fix,    30, 0, WEAPON_ID_WELDING_ARC, 2_fix,   2, SOUND_HEAVY_SEE},
    {ROBOT_PHANTOM,      90,  1600,  3, 44, 0.45_fix, 45, 3, WEAPON_ID_PULSE,       2_fix,   4, SOUND_GHOST_SEE},
    {ROBOT_TUMBLER,     100,  1100,  3, 48, 0.45_fix, 25, 2, WEAPON_ID_ROBOT_LASER, 1.3_fix, 4, SOUND_SCOUT_SEE},
    {ROBOT_SEEKER,      120,  2000,  5, 34, 0.6_fix,  70, 2, WEAPON_ID_SEEKER,      3.2_fix, 1, SOUND_HUNTER_SEE},
    {ROBOT_SMELTER,     190,  1800,  9, 24, 0.7_fix,  35, 0, WEAPON_ID_SLAG,        1.8_fix, 3, SOUND_HEAVY_SEE},
    {ROBOT_OVERSEER,   2400, 20000, 60, 14, 0.8_fix,  70, 0, WEAPON_ID_ROCKET,      1.5_fix, 4, SOUND_BOSS_SEE},
    {ROBOT_WRAITH,      130,  2200,  4, 54, 0.35_fix,  0, 3, CLAWS,                 0.4_fix, 1, SOUND_GHOST_SEE},
    {ROBOT_ARBALEST,    200,  2600,  8, 24, 0.7_fix,  75, 1, WEAPON_ID_ROCKET,      3.2_fix, 4, SOUND_HUNTER_SEE},
    {ROBOT_HIVE,        240,  2400, 10, 16, 0.9_fix,  50, 0, WEAPON_ID_NEEDLE,      1.6_fix, 6, SOUND_SCOUT_SEE},
    {ROBOT_JUGGERNAUT,  480,  4000, 22, 20, 0.8_fix,  45, 0, WEAPON_ID_SHELL,       2.6_fix, 2, SOUND_HEAVY_SEE},
    {ROBOT_BAILIFF,     260,  5000,  6, 56, 0.3_fix,  35, 4, WEAPON_ID_BAILIFF_ORB, 1.5_fix, 4, SOUND_GHOST_SEE},
    {ROBOT_TALLYMAN,   5000, 50000, 90, 16, 0.7_fix,  80, 0, WEAPON_ID_SMART,       3.2_fix, 1, SOUND_BOSS_SEE},
}};
// clang-format on

struct Loot {
    // One drop for a type: a second row for the same robot would replace the first. The two bosses
    // have no row, and the hive gets its drop in set_specialities.
    robot_type type;
    powerup_id powerup;
    std::uint8_t most;
    // The chance of a drop, out of 16: the mite's 4 means one in four, and 16 means certain.
    std::uint8_t sixteenths;
};

// Mostly what the robot itself runs on.
constexpr auto LOOT = std::to_array<Loot>({
    {ROBOT_MITE, POW_ENERGY, 1, 4},           {ROBOT_PICKET, POW_SHIELD_BOOST, 1, 4},
    {ROBOT_GRINDER, POW_SHIELD_BOOST, 1, 5},  {ROBOT_SURVEYOR, POW_ENERGY, 1, 6},
    {ROBOT_RIVETER, POW_VULCAN_AMMO, 1, 7},   {ROBOT_LOBBER, POW_CONCUSSION_1, 2, 8},
    {ROBOT_WELDER, POW_ENERGY, 2, 7},         {ROBOT_FOREMAN, POW_SHIELD_BOOST, 2, 12},
    {ROBOT_SENTRY, POW_ENERGY, 2, 8},         {ROBOT_SHREDDER, POW_SHIELD_BOOST, 1, 5},
    {ROBOT_SAPPER, POW_PROXIMITY, 1, 9},      {ROBOT_STINGER, POW_ENERGY, 1, 2},
    {ROBOT_BULWARK, POW_SHIELD_BOOST, 2, 10}, {ROBOT_PHANTOM, POW_CLOAK, 1, 2},
    {ROBOT_TUMBLER, POW_ENERGY, 1, 7},        {ROBOT_SEEKER, POW_HOMING_1, 2, 8},
    {ROBOT_SMELTER, POW_ENERGY, 3, 10},       {ROBOT_WRAITH, POW_SHIELD_BOOST, 2, 6},
    {ROBOT_ARBALEST, POW_CONCUSSION_4, 1, 8}, {ROBOT_JUGGERNAUT, POW_SMART, 1, 6},
    {ROBOT_BAILIFF, POW_SHIELD_BOOST, 2, 9},
});

void set_body(robot_info& robot, const Build& build)
{
    constexpr int HEAVY_MASS = 6;
    robot.strength = int_to_fix(build.shields);
    robot.score_value = build.score;
    robot.mass = int_to_fix(build.mass);
    robot.drag = 0.03_fix;
    robot.lighting = 0.1_fix;
    robot.exp1_vclip_num = VCLIP_SMALL_EXPLOSION;
    robot.exp1_sound_num = SOUND_ROBOT_HIT;
    robot.exp2_vclip_num = VCLIP_ROBOT_EXPLOSION;
    // The limit itself counts as heavy: the lobber, with a mass of 6, gets the large sound, the
    // welder, with 5, the small one.
    robot.exp2_sound_num = build.mass >= HEAVY_MASS ? SOUND_LARGE_ROBOT_EXPLODES : SOUND_SMALL_ROBOT_EXPLODES;
    robot.see_sound = static_cast<std::uint8_t>(build.voice);
    robot.attack_sound = static_cast<std::uint8_t>(build.voice + 1);
    // Given to robots without claws too; set_specialities later changes it for the grinder.
    robot.claw_sound = SOUND_BLADE_STRIKE;
}

void set_tactics(robot_info& robot, const Build& build)
{
    // The middle entry of each list of percentages is 100, which keeps the numbers in BUILDS true
    // for the middle difficulty.
    constexpr PerDifficulty<int> BURSTS{50, 75, 100, 100, 130};
    constexpr PerDifficulty<int> EVASIONS{30, 60, 100, 130, 160};
    robot.weapon_type = static_cast<std::int16_t>(build.weapon);
    robot.field_of_view = {0.5_fix, 0.4_fix, 0.25_fix, 0.1_fix, 0};
    // Waits and turn times shrink as the difficulty rises, while speeds grow. The mite waits 3.9
    // seconds on the lowest and 1.56 on the highest, and its speed goes from 12.6 to 23.4.
    robot.firing_wait = graded(build.wait, {150, 125, 100, 80, 60});
    robot.turn_time = graded(build.turn_time, {140, 120, 100, 85, 70});
    robot.max_speed = graded(int_to_fix(build.speed), {70, 85, 100, 115, 130});
    robot.circle_distance.fill(int_to_fix(build.distance));
    for (std::size_t level = 0; level < BURSTS.size(); ++level) {
        // Adding 50 rounds to the nearest whole number. A burst of 5 becomes 3, 4, 5, 5 and 7, and
        // a burst of 1 stays 1 throughout; without the 50 it would fall to 0 on the two lowest
        // difficulties.
        robot.rapidfire_count[level] = static_cast<std::int8_t>((build.burst * BURSTS[level] + 50) / 100);
        // Here a low value may round to nothing: an evasion of 1 becomes 0, 1, 1, 1 and 2, and one
        // of 3 becomes 1, 2, 3, 4 and 5.
        robot.evade_speed[level] = static_cast<std::int8_t>((build.evasion * EVASIONS[level] + 50) / 100);
    }
}

void set_drop(robot_info& robot, std::uint8_t kind, int id, std::uint8_t most, std::uint8_t sixteenths)
{
    robot.contains_type = kind;
    robot.contains_id = static_cast<std::uint8_t>(id);
    robot.contains_count = most;
    robot.contains_prob = sixteenths;
}

void set_specialities(std::span<robot_info> robots)
{
    constexpr std::int8_t CLOAKED_ALWAYS = 1;
    constexpr std::int8_t CLOAKED_UNLESS_FIRING = 2;
    // The same three robots have CLAWS as their weapon in BUILDS. A new robot with claws needs
    // both entries.
    for (const robot_type type : {ROBOT_GRINDER, ROBOT_SHREDDER, ROBOT_WRAITH})
        robots[type].attack_type = 1;
    robots[ROBOT_GRINDER].claw_sound = SOUND_SAW_STRIKE;
    robots[ROBOT_PHANTOM].cloak_type = CLOAKED_UNLESS_FIRING;
    robots[ROBOT_WRAITH].cloak_type = CLOAKED_ALWAYS;
    // Replaces the graded values from set_tactics with one for all difficulties, lower than any of
    // them. The bosses below get the same.
    robots[ROBOT_SENTRY].field_of_view.fill(-0.5_fix);
    // The only robot that holds other robots: up to 4 stingers, 16 times out of 16.
    set_drop(robots[ROBOT_HIVE], CONTAINS_ROBOTS, ROBOT_STINGER, 4, 16);

    robots[ROBOT_OVERSEER].boss_flag = BOSS_TELEPORTS;
    robots[ROBOT_TALLYMAN].boss_flag = BOSS_GATES_ROBOTS;
    for (const robot_type type : {ROBOT_OVERSEER, ROBOT_TALLYMAN}) {
        robots[type].field_of_view.fill(-0.5_fix);
        // Takes the place of the ordinary robot explosion that set_body chose.
        robots[type].exp2_vclip_num = VCLIP_LARGE_EXPLOSION;
    }
}

} // namespace

void add_robot_table(GameTables& tables)
{
    for (const Build& build : BUILDS) {
        set_body(tables.Robot_info[build.type], build);
        set_tactics(tables.Robot_info[build.type], build);
    }
    for (const Loot& loot : LOOT)
        set_drop(tables.Robot_info[loot.type], CONTAINS_POWERUPS, loot.powerup, loot.most, loot.sixteenths);
    set_specialities(tables.Robot_info);
    tables.N_robot_types = BUILDS.size();
}

} // namespace datagen
