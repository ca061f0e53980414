// The half of explosion.h that does harm: fireballs that hurt and push the ships, robots and reactor near them.
#include "game/world/objects/explosion.h"

#include "game/assets/robot_info.h"
#include "game/assets/sound_ids.h"
#include "game/assets/weapon_info.h"
#include "game/ports/hud.h"
#include "game/state/game_mode.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/damage_log.h"
#include "game/world/objects/death.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/physics.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/weapons/homing.h"

namespace {

constexpr Blast SHIP_BLAST{.damage = 50_fix, .distance = 40_fix, .force = 150_fix};

// What reaches one object of a blast.
struct Impact {
    // What blew up, or null. The parent is whoever is held responsible, and may be null too.
    // Damage and push are already weakened by distance.
    const object* exploding = nullptr;
    const object* parent = nullptr;
    fix damage = 0;
    vms_vector push;

    int parent_num() const { return parent ? object_number(*parent) : -1; }
    bool is_local_players() const { return parent_num() == local_player().objnum; }
};

// A robot's blast spares its own kind, and one that nobody caused spares all robots.
bool is_exposed(const object& obj, const object* parent)
{
    if (obj.type == OBJ_ROBOT)
        return parent && !(parent->type == OBJ_ROBOT && parent->id == obj.id);
    return obj.type == OBJ_PLAYER || obj.type == OBJ_CNTRLCEN;
}

// The easier the game, the further a robot is spun round.
void blast_robot(object& robot, const Impact& impact)
{
    phys_apply_force(robot, impact.push);
    // At Difficulty_level 0 the spin is the push times -14 / 8, at level 4 only -6 / 8.
    const vms_vector spin = vm_vec_copy_scale(impact.push, int_to_fix(-2 * (7 - Difficulty_level)));
    phys_apply_rot(robot, vm_vec_divided_by_int(spin, 8));

    // A robot whose shields are already below zero is still pushed, but takes no damage and earns
    // nothing. Points need a true result from the damage call, something that exploded, and the
    // local player as the parent.
    if (robot.shields >= 0 && apply_damage_to_robot(robot, impact.damage, impact.parent_num()) && impact.exploding &&
        impact.is_local_players())
        add_points_to_score(Robot_info[robot.id].score_value);
}

vms_vector ship_spin(const Impact& impact)
{
    // A push of (8, 8, 8) gives a spin of (4, 4, 4) when nobody caused the blast, (4, 2, 2) when
    // the local player did and (2, 2, 2) for any other parent.
    vms_vector spin = vm_vec_divided_by_int(impact.push, 2);
    if (impact.parent) {
        if (!impact.is_local_players())
            spin.x /= 2;
        spin.y /= 2;
        spin.z /= 2;
    }
    return spin;
}

const object* killer_of_ship(const Impact& impact)
{
    if (impact.parent)
        return impact.parent;
    // Without a parent, a ship that blew up in a multiplayer game is blamed itself. In all other
    // cases there is no killer.
    return is_multiplayer() && impact.exploding && impact.exploding->type == OBJ_PLAYER ? impact.exploding : nullptr;
}

void blast_ship(object& ship, const Impact& impact)
{
    phys_apply_force(ship, impact.push);
    phys_apply_rot(ship, ship_spin(impact));
    // The push comes before this test, so a ship with negative shields is still thrown about.
    if (ship.shields < 0)
        return;

    const object* killer = killer_of_ship(impact);
    // Only hits on this machine's own living ship are logged, and only if somebody can be named.
    if (killer && is_local_ship(ship) && !Player_is_dead)
        log_blast_damage(*killer, impact.exploding, impact.damage);
    apply_damage_to_player(ship, killer, impact.damage, false);
}

void apply_blast(const object& fireball, const object* exploding, const Blast& blast)
{
    const object* parent = object_or_null(blast.parent);
    for (int objnum = 0; objnum <= Highest_object_index; ++objnum) {
        object& obj = Objects[objnum];
        if (!is_exposed(obj, parent))
            continue;
        const fix distance = vm_vec_dist_quick(obj.pos, fireball.pos);
        // The cheap distance test comes first, so that the visibility check runs only for objects
        // in reach. An object exactly at the limit is left out, as nothing of the blast would
        // reach it.
        if (distance >= blast.distance || !object_to_object_visibility(fireball, obj, FQ_TRANSWALL))
            continue;

        // The strength falls evenly to zero at the edge. At distance 10 of 40, a damage of 50
        // becomes 50 - 12.5 = 37.5 and a force of 150 becomes 112.5.
        const auto weakened = [&](fix full) { return full - fixmuldiv(distance, full, blast.distance); };
        const vms_vector away = vm_vec_normalized_dir_quick(obj.pos, fireball.pos).dir;
        const Impact impact{exploding, parent, weakened(blast.damage), vm_vec_copy_scale(away, weakened(blast.force))};
        if (obj.type == OBJ_ROBOT)
            blast_robot(obj, impact);
        else if (obj.type == OBJ_PLAYER)
            blast_ship(obj, impact);
        else if (obj.shields >= 0)
            apply_damage_to_controlcen(obj, impact.damage, blast.parent);
    }
}

// A fireball with a blast. `exploding` is what blows up, if anything.
object* object_create_explosion_sub(object* exploding, int segnum, const vms_vector& pos, fix size, int vclip_num,
                                    const Blast& blast)
{
    object* fireball = object_create_explosion(segnum, pos, size, vclip_num);
    // A blast without damage leaves just the fireball, and its force is not applied either. If no
    // fireball could be made, nobody is hurt.
    if (fireball && blast.damage > 0)
        apply_blast(*fireball, exploding, blast);
    return fireball;
}

} // namespace

object* object_create_badass_explosion(object* exploding, int segnum, const vms_vector& pos, fix size, int vclip_num,
                                       const Blast& blast)
{
    object* fireball = object_create_explosion_sub(exploding, segnum, pos, size, vclip_num, blast);
    // This depends only on what exploded, so it happens even when there is no fireball.
    if (exploding && exploding->type == OBJ_WEAPON)
        create_smart_children(*exploding, NUM_SMART_CHILDREN);
    return fireball;
}

object* explode_badass_weapon(object& weapon)
{
    const weapon_info& info = Weapon_info[weapon.id];
    // One number serves as both damage and force, and depends on the difficulty. The blast is
    // credited to the weapon's parent, not to the weapon.
    const fix strength = info.strength[Difficulty_level];
    digi_link_sound_to_object(SOUND_BLAST, object_number(weapon), false, FIX_ONE);
    return object_create_badass_explosion(&weapon, weapon.segnum, weapon.pos, info.impact_size, info.robot_hit_vclip,
                                          {strength, info.damage_radius, strength, weapon.laser_info.parent_num});
}

namespace {

object* explode_badass_object(object& obj, fix damage, fix distance, fix force)
{
    // The object is named as its own parent, so whatever its blast does is credited to it.
    object* fireball = object_create_badass_explosion(&obj, obj.segnum, obj.pos, obj.size, get_explosion_vclip(obj, 0),
                                                      {damage, distance, force, object_number(obj)});
    // The sound hangs on the fireball rather than on the object that blows up, so without a
    // fireball there is none.
    if (fireball)
        digi_link_sound_to_object(SOUND_BLAST, object_number(*fireball), false, FIX_ONE);
    return fireball;
}

} // namespace

object* explode_badass_player(object& ship)
{
    return explode_badass_object(ship, SHIP_BLAST.damage, SHIP_BLAST.distance, SHIP_BLAST.force);
}
