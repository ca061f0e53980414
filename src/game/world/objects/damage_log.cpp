/*
 * Writes one line to the log for each loss of shields that it is told of, built from the amount,
 * the killer's name and the means. The killer's type decides the wording: robots and the reactor
 * get fixed phrases, while for a player the weapon or the exploding object is looked up.
 * log_blast_damage leaves it to its caller to keep quiet in single player, whereas the other two
 * check for themselves.
 */
#include "game/world/objects/damage_log.h"

#include "engine/util/bounds.h"
#include "engine/util/log.h"
#include "game/assets/weapon_ids.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/objects/object.h"

namespace {

// The type must be tested before the id, since the id is a player number only for a ship.
bool is_known_player(const object* killer)
{
    return killer && killer->type == OBJ_PLAYER && is_index_of(killer->id, Players);
}

// For a player this points into the Players entry, so it is good only while that callsign stays
// unchanged; it is meant to be printed at once. A ship with an id out of range counts as
// "something".
const char* killer_name(const object* killer)
{
    if (is_known_player(killer))
        return Players[killer->id].callsign.c_str();
    if (killer && killer->type == OBJ_CNTRLCEN)
        return "the reactor";
    return killer && killer->type == OBJ_ROBOT ? "a robot" : "something";
}

// The mine's own weapons have no names. Null for any other killer.
const char* mine_weapon_name(const object* killer)
{
    if (killer && killer->type == OBJ_CNTRLCEN)
        return "defenses";
    return killer && killer->type == OBJ_ROBOT ? "weapon" : nullptr;
}

const char* weapon_id_to_name(int weapon_id)
{
    switch (weapon_id) {
    case WEAPON_ID_LASER_1:
    case WEAPON_ID_LASER_2:
    case WEAPON_ID_LASER_3:
    case WEAPON_ID_LASER_4:
        return "laser";
    case WEAPON_ID_CONCUSSION:
        return "concussion";
    case WEAPON_ID_FLARE:
        return "flare";
    case WEAPON_ID_VULCAN:
        return "vulcan";
    case WEAPON_ID_SPREADFIRE:
    case WEAPON_ID_SPREADFIRE_SHOT:
        return "spreadfire";
    case WEAPON_ID_PLASMA:
        return "plasma";
    case WEAPON_ID_FUSION:
        return "fusion";
    case WEAPON_ID_HOMING:
        return "homer";
    case WEAPON_ID_PROXIMITY:
        return "proxy";
    case WEAPON_ID_SMART:
        return "smart";
    case WEAPON_ID_MEGA:
        return "mega";
    case WEAPON_ID_PLAYER_SMART_BLOB:
        return "smart blob";
    default:
        // The number goes out as a line of its own, ahead of the sentence that is being built.
        con_printf(CON_NORMAL, "Unknown weapon: %d\n", weapon_id);
        return "unknown weapon";
    }
}

// A robot's blast gets "weapon" whatever blew up. For a known player a bomb gives its own name, as
// in "proxy blast", and the ship itself gives "death blast".
const char* blast_name(const object& killer, const object* exploding)
{
    if (const char* name = mine_weapon_name(&killer))
        return name;
    if (!is_known_player(&killer) || !exploding)
        return "unknown";
    if (exploding->type == OBJ_WEAPON)
        return weapon_id_to_name(exploding->id);
    return exploding->type == OBJ_PLAYER ? "death" : "unknown";
}

} // namespace

void log_damage_from(const char* cause, fix damage)
{
    if (is_multiplayer())
        con_printf(CON_NORMAL, "You took %0.1f damage from %s!\n", fix_to_float(damage), cause);
}

void log_shot_damage(const object* killer, const object& weapon, fix damage)
{
    if (!is_multiplayer())
        return;
    const char* name = mine_weapon_name(killer);
    // The id is looked up only when the killer is not of the mine, so a robot's shot never logs an
    // unknown weapon.
    con_printf(CON_NORMAL, "You took %0.1f damage from %s's %s!\n", fix_to_float(damage), killer_name(killer),
               name ? name : weapon_id_to_name(weapon.id));
}

void log_blast_damage(const object& killer, const object* exploding, fix damage)
{
    con_printf(CON_NORMAL, "You took %0.1f damage from %s's %s blast!\n", fix_to_float(damage), killer_name(&killer),
               blast_name(killer, exploding));
}
