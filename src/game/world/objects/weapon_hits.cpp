// What happens when a shot hits an object. A weapon's `shields` are the damage that it does.
#include "game/world/objects/contacts.h"

#include "game/assets/clip_ids.h"
#include "game/assets/robot_info.h"
#include "game/assets/sound_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/bump.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/damage_log.h"
#include "game/world/objects/death.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_attack.h"
#include "game/world/robots/boss.h"

#include <algorithm>

namespace {

// Shots of one shooter that are both younger than this do not hit each other, even when their
// kinds differ.
constexpr fix SALVO_TIME = 0.2_fix;
constexpr fix DETONATION_RANGE = 5_fix;

bool is_persistent(const object& weapon)
{
    return (weapon.physics_info.flags & PF_PERSISTENT) != 0;
}

bool has_blast(const object& weapon)
{
    return Weapon_info[weapon.id].damage_radius != 0;
}

bool was_fired_by_a_player(const object& weapon)
{
    return weapon.laser_info.parent_type == OBJ_PLAYER;
}

// A multiplier of 1.0 leaves the damage as it is; 10 shields at 1.5 do 15.
fix damage_of(const object& weapon)
{
    return fixmul(weapon.shields, weapon.laser_info.multiplier);
}

// A persistent weapon touches an object in every frame of its way through. False from the second time on.
bool note_first_hit(object& weapon, const object& target)
{
    // Other weapons are not listed, so each of their contacts counts as a first hit.
    if (!is_persistent(weapon))
        return true;
    const int objnum = object_number(target);
    if (weapon.laser_info.hitobj_list[objnum])
        return false;
    weapon.laser_info.hitobj_list[objnum] = true;
    weapon.laser_info.last_hitobj = static_cast<std::int16_t>(objnum);
    return true;
}

// A hit by the local ship alerts the robot's AI directly. In multiplayer another shooter's hit
// goes to multi_robot_request_change() instead, unless that shooter has gone; in single player it
// does nothing here.
void rouse_robot(object& robot, const object& weapon)
{
    if (was_fired_by_local_ship(weapon)) {
        create_awareness_event(weapon, AWARE_WEAPON_HIT);
        do_ai_robot_hit(robot, AWARE_WEAPON_HIT);
    } else if (const object* shooter = object_or_null(weapon.laser_info.parent_num); shooter && is_multiplayer()) {
        multi_robot_request_change(robot, shooter->id);
    }
}

void hurt_robot(object& robot, object& weapon, const vms_vector& point)
{
    const robot_info& info = Robot_info[robot.id];
    if (object* flash = show_robot_hit(robot, weapon.segnum, point))
        obj_attach(robot, *flash);
    play_sound_at(info.exp1_sound_num, robot.segnum, point);

    // A robot that survives is bumped. One that is destroyed pays its score, but only if the
    // shooter's signature is that of the local ship, so the kills of other players earn nothing
    // here.
    if (!apply_damage_to_robot(robot, damage_of(weapon), weapon.laser_info.parent_num))
        bump_two_objects(robot, weapon, BumpDamage::none);
    else if (weapon.laser_info.parent_signature == Objects[local_player().objnum].signature)
        add_points_to_score(info.score_value);
}

// A missile blows up on the hull, however deep inside the ship its hit was found.
void move_to_hull(object& weapon, const object& ship, const vms_vector& point)
{
    // The offset from the centre is stretched to the ship's size: with size 5, a hit 2 to the side
    // moves the weapon to 5. A distance of 0 has no direction and would mean dividing by zero, and
    // a point on or outside the hull leaves the weapon where it is.
    const vms_vector offset = vm_vec_sub(point, ship.pos);
    const fix distance = vm_vec_mag(offset);
    if (distance <= 0 || distance >= ship.size)
        return;
    const auto stretched = [&](fix component) { return fixmuldiv(component, ship.size, distance); };
    weapon.pos = vm_vec_add(ship.pos, {stretched(offset.x), stretched(offset.y), stretched(offset.z)});
}

// Shots of the same kind from one shooter ignore each other at any age. Two kinds do so only while
// both are fresh: at ages of 0.1 s and 0.3 s they can collide.
bool belong_together(const object& a, const object& b)
{
    const auto is_fresh = [](const object& weapon) {
        return GameTime64 - weapon.laser_info.creation_time < SALVO_TIME;
    };
    return a.laser_info.parent_num == b.laser_info.parent_num && (a.id == b.id || (is_fresh(a) && is_fresh(b)));
}

// Marks the weapon to die unless it survives its hit on the other object.
void maybe_kill_weapon(object& weapon, const object& other)
{
    // WEAPON_ID_PROXIMITY skips both ways to survive and is marked by every hit.
    if (weapon.id != WEAPON_ID_PROXIMITY) {
        if (is_persistent(weapon))
            return;
        if (other.type == OBJ_WEAPON) {
            // Half of the other's shields are taken off: 10 against 6 leaves 7 and the weapon
            // flies on, 3 against 6 leaves 0 and it dies. As shields are also damage, a survivor
            // does less harm later.
            weapon.shields = std::max(weapon.shields - other.shields / 2, 0);
            if (weapon.shields > 0)
                return;
        }
    }
    weapon.flags |= OF_SHOULD_BE_DEAD;
}

// A bomb or missile has been shot. False when it has no blast to set off.
bool maybe_detonate_weapon(object& weapon, const object& other, const vms_vector& point)
{
    if (!has_blast(weapon))
        return false;

    // From further off it only gets a short fuse.
    if (const fix distance = vm_vec_dist_quick(weapon.pos, other.pos); distance >= DETONATION_RANGE) {
        // The fuse grows with the distance: 16 / 64 gives 0.25, and from 64 on it is 1.0.
        weapon.lifeleft = std::min(distance / 64, 1_fix);
        return true;
    }
    maybe_kill_weapon(weapon, other);
    // The hit may only have worn the weapon down; then it flies on without exploding, and the
    // result is still true.
    if (weapon.flags & OF_SHOULD_BE_DEAD) {
        explode_badass_weapon(weapon);
        play_sound_at(Weapon_info[weapon.id].robot_hit_sound, weapon.segnum, point);
    }
    return true;
}

// The target is worn down first, and the shot then loses half of what the target has left. At
// close range, ordinary weapons with 10 and 6 shields end at 7 and 6 - 3.5 = 2.5. A target that
// cannot be destroyed or has no blast does not weaken the shot.
void shoot_down(object& target, object& shot, const vms_vector& point)
{
    if (Weapon_info[target.id].destroyable && maybe_detonate_weapon(target, shot, point))
        maybe_kill_weapon(shot, target);
}

void show_fixture_hit(const object& fixture, const vms_vector& point)
{
    // The fireball is about a quarter of the fixture's size: 12 / 3 * 3 / 4 = 3.
    object_create_explosion(fixture.segnum, point, fixture.size / 3 * 3 / 4, VCLIP_SMALL_EXPLOSION);
}

void hurt_reactor(object& weapon, object& reactor_obj, const vms_vector& point)
{
    // A persistent weapon counts double in the one hit that note_first_hit() lets through: 10
    // shields become 20 before the multiplier.
    const fix damage = is_persistent(weapon) ? 2 * weapon.shields : weapon.shields;
    if (was_fired_by_local_ship(weapon))
        Control_center_been_hit = true;
    if (has_blast(weapon))
        explode_badass_weapon(weapon);
    else
        show_fixture_hit(reactor_obj, point);
    play_sound_at(SOUND_REACTOR_HIT, reactor_obj.segnum, point);
    apply_damage_to_controlcen(reactor_obj, fixmul(damage, weapon.laser_info.multiplier), weapon.laser_info.parent_num);
}

} // namespace

// Narrower than was_fired_by_a_player(), which is also true for shots of the other players.
bool was_fired_by_local_ship(const object& weapon)
{
    return weapon.laser_info.parent_num == local_player().objnum;
}

void collide_robot_and_weapon(object& robot, object& weapon, const vms_vector& point)
{
    // Set before the tests below, so it also counts repeated contact with a persistent weapon and
    // the boss's own shots.
    if (Robot_info[robot.id].boss_flag)
        Boss_hit_this_frame = true;
    if (!note_first_hit(weapon, robot) || weapon.laser_info.parent_signature == robot.signature)
        return;

    // The blast goes off whoever fired, but the direct hit below needs a player's shot. A shot
    // from another robot does no direct damage.
    if (has_blast(weapon))
        explode_badass_weapon(weapon);
    if (was_fired_by_a_player(weapon) && !(robot.flags & OF_EXPLODING)) {
        rouse_robot(robot, weapon);
        hurt_robot(robot, weapon, point);
    }
    maybe_kill_weapon(weapon, robot);
}

void collide_player_and_weapon(object& ship, object& weapon, const vms_vector& point)
{
    if (!note_first_hit(weapon, ship))
        return;

    if (is_local_ship(ship))
        play_ship_sound(local_player_is_invulnerable() ? SOUND_SHOT_DEFLECTED : SOUND_SHIP_HIT, ship.segnum, point,
                        FIX_ONE);
    show_ship_hit(ship, point);
    if (has_blast(weapon)) {
        // Must come before the explosion, which is given only the weapon and so takes its place
        // from there.
        move_to_hull(weapon, ship, point);
        explode_badass_weapon(weapon);
    }
    maybe_kill_weapon(weapon, ship);
    bump_two_objects(ship, weapon, BumpDamage::none);

    // A weapon with a blast does its harm through the explosion; direct damage on top would count
    // the hit twice.
    if (!has_blast(weapon)) {
        const object* killer = object_or_null(weapon.laser_info.parent_num);
        if (is_local_ship(ship) && !Player_is_dead)
            log_shot_damage(killer, weapon, damage_of(weapon));
        apply_damage_to_player(ship, killer, damage_of(weapon), true);
    }
    ai_do_cloak_stuff();
}

void collide_weapon_and_weapon(object& a, object& b, const vms_vector& point)
{
    if (belong_together(a, b))
        return;
    // Each weapon takes a turn as the target, and the second turn works with the shields that the
    // first has left.
    shoot_down(a, b, point);
    shoot_down(b, a, point);
}

void collide_weapon_and_debris(object& weapon, object& debris, const vms_vector& point)
{
    // Shots of others are not used up by debris, and debris that is already exploding is not set
    // off again.
    if (!was_fired_by_a_player(weapon) || (debris.flags & OF_EXPLODING))
        return;
    play_sound_at(SOUND_ROBOT_HIT, weapon.segnum, point);
    explode_object(debris, 0);
    if (has_blast(weapon))
        explode_badass_weapon(weapon);
    maybe_kill_weapon(weapon, debris);
}

void collide_weapon_and_controlcen(object& weapon, object& reactor_obj, const vms_vector& point)
{
    if (!note_first_hit(weapon, reactor_obj))
        return;
    // Shots not fired by a player cost the reactor nothing, but they show a small explosion and
    // can be used up all the same.
    if (was_fired_by_a_player(weapon))
        hurt_reactor(weapon, reactor_obj, point);
    else
        show_fixture_hit(reactor_obj, point);
    maybe_kill_weapon(weapon, reactor_obj);
}

void collide_weapon_and_clutter(object& weapon, object& clutter, const vms_vector& point)
{
    // Counts shots from any shooter, without the multiplier. Clutter with 5 shields hit for 8
    // drops to -3 and explodes; at exactly 0 it lasts until the next hit that takes some off.
    if (clutter.shields >= 0)
        clutter.shields -= weapon.shields;
    play_sound_at(SOUND_REACTOR_HIT, weapon.segnum, point);
    show_fixture_hit(clutter, point);
    // The explosion comes after a delay, and the flags keep further hits from starting it again.
    if (clutter.shields < 0 && !(clutter.flags & (OF_EXPLODING | OF_DESTROYED)))
        explode_object(clutter, STANDARD_EXPLOSION_DELAY);
    maybe_kill_weapon(weapon, clutter);
}
