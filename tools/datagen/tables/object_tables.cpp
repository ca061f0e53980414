/*
 * Works out the ship's thrust from the speeds it should reach, picks a record for each powerup in
 * use, and lists the kinds of object in rows that share one index. The weapons and robots are
 * filled in between by functions of their own. The object rows come last, because they copy the
 * number of robots and their strengths.
 */
#include "datagen/tables/object_tables.h"

#include "datagen/catalogue/clips.h"
#include "datagen/catalogue/models.h"
#include "datagen/catalogue/sounds.h"

namespace datagen {
namespace {

// The thrust whose gain in a time slice of the physics equals the loss to drag at this speed.
constexpr fix thrust_for(fix speed, fix mass, fix drag)
{
    // At a steady speed, speed = (speed + thrust / mass) * (1 - drag), solved here for the thrust.
    // For 55, 4 and 0.04 that is 220 * 0.04 / 0.96, about 9.17. The drag must stay below one.
    return fixmuldiv(fixmul(speed, mass), drag, FIX_ONE - drag);
}

void add_ship(player_ship& ship)
{
    constexpr fix TOP_SPEED = 55_fix;
    constexpr fix TURNS_PER_SECOND = 0.4_fix;
    ship.expl_vclip_num = VCLIP_LARGE_EXPLOSION;
    ship.mass = 4_fix;
    ship.drag = 0.04_fix; // two thirds of top speed within 0.4 s
    ship.max_thrust = thrust_for(TOP_SPEED, ship.mass, ship.drag);
    ship.reverse_thrust = ship.max_thrust;
    // Turning is given two and a half times the drag, 0.1 here, so 0.4 * 4 * 0.1 / 0.9 makes a
    // thrust of about 0.18.
    ship.max_rotthrust = thrust_for(TURNS_PER_SECOND, ship.mass, ship.drag * 5 / 2);
    ship.wiggle = 0.2_fix;
}

powerup_type_info powerup_record(powerup_id powerup)
{
    const int clip = powerup_clip(powerup);
    switch (powerup) {
    case POW_EXTRA_LIFE:
        return {clip, SOUND_PICKUP_LIFE, 3_fix, 0.4_fix};
    case POW_ENERGY:
        return {clip, SOUND_PICKUP_ENERGY, 2.4_fix, 0.3_fix};
    case POW_SHIELD_BOOST:
        return {clip, SOUND_PICKUP_SHIELD, 2.4_fix, 0.3_fix};
    case POW_KEY_BLUE:
    case POW_KEY_RED:
    case POW_KEY_GOLD:
        return {clip, SOUND_PICKUP_KEY, 3_fix, 0.5_fix};
    case POW_CLOAK:
        return {clip, SOUND_PICKUP_CLOAK, 3_fix, 0.4_fix};
    case POW_INVULNERABILITY:
        return {clip, SOUND_PICKUP_INVULNERABILITY, 3_fix, 0.4_fix};
    case POW_LASER:
    case POW_QUAD_LASER:
    case POW_VULCAN:
    case POW_SPREADFIRE:
    case POW_PLASMA:
    case POW_FUSION:
        return {clip, SOUND_PICKUP_WEAPON, 3.2_fix, 0.1_fix};
    default:
        return {clip, SOUND_PICKUP_AMMO, 2.6_fix, 0.1_fix};
    }
}

void add_object_rows(GameTables& tables)
{
    constexpr fix REACTOR_STRENGTH = 200_fix; // the game adds to it for each level
    const auto add_row = [&](ObjectRowKind kind, int id, fix strength = 0) {
        const int row = tables.Num_total_object_types++;
        tables.ObjType[row] = kind;
        tables.ObjId[row] = static_cast<std::uint8_t>(id);
        tables.ObjStrength[row] = strength;
    };
    add_row(ROW_PLAYER, 0);
    for (int robot = 0; robot < tables.N_robot_types; ++robot)
        add_row(ROW_ROBOT, robot, tables.Robot_info[robot].strength);
    for (const powerup_id powerup : POWERUPS_IN_USE)
        add_row(ROW_POWERUP, powerup);
    add_row(ROW_HOSTAGE, 0);
    // For this row and the next the id is a model number, which has to fit in eight bits.
    add_row(ROW_REACTOR, MODEL_REACTOR, REACTOR_STRENGTH);
    add_row(ROW_EXIT, MODEL_EXIT);
}

} // namespace

void add_object_tables(GameTables& tables)
{
    add_ship(tables.only_player_ship);
    add_weapon_table(tables);
    add_robot_table(tables);
    for (const powerup_id powerup : POWERUPS_IN_USE)
        tables.Powerup_info[powerup] = powerup_record(powerup);
    // One past the last id listed, so the list must end with its highest id.
    tables.N_powerup_types = POWERUPS_IN_USE.back() + 1;
    add_object_rows(tables);
}

} // namespace datagen
