/*
 * Builds each shot in a fixed order: Laser_create_new() picks the look, makes the object, fills in
 * damage, body and shooter, and launches it once it sits where it starts. Laser_create_new_easy()
 * first finds the gun's segment and then hands over to it. From then on Laser_do_weapon_sequence()
 * removes the shot when it expires or stalls, and passes homing types to do_homing_frame(). What
 * record_shooter() stores at creation is what laser_are_related() later compares. Speed and
 * strength come from Weapon_info by Difficulty_level.
 */
#include "game/world/weapons/laser.h"

#include "engine/fixmath/random.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "game/assets/polymodel.h"
#include "game/assets/sound_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/weapons/homing.h"

std::array<muzzle_info, MUZZLE_QUEUE_MAX> Muzzle_data;

namespace {

// The slot that is written next. It wraps after MUZZLE_QUEUE_MAX entries, so the ninth shot
// overwrites the first.
int Muzzle_queue_index = 0;

constexpr fix QUAD_DAMAGE_SCALE = 0.75_fix;
constexpr fix FUSION_CAP = 4_fix;
constexpr fix FUSION_CAP_MULTI = 2_fix;
constexpr fix QUIET_SHOT_VOLUME = 0.75_fix;
constexpr fix OWN_VULCAN_VOLUME = 0.5_fix;
constexpr fix STALL_SPEED = 2_fix;
constexpr fix BOMB_ARMING_TIME = 2_fix;

struct Appearance {
    render_type render = RT_NONE;
    fix size = 0;
    fix length = 0;
};

Appearance appearance_of(const weapon_info& info)
{
    switch (info.render_type) {
    case WEAPON_RENDER_NONE:
        return {RT_NONE, 1_fix};
    case WEAPON_RENDER_LASER: // nothing can draw this kind, so it flies as an unseen point
        return {RT_NONE, 0};
    case WEAPON_RENDER_BLOB:
        return {RT_LASER, info.blob_size};
    case WEAPON_RENDER_VCLIP:
        return {RT_WEAPON_VCLIP, info.blob_size};
    case WEAPON_RENDER_POLYMODEL: {
        const fix radius = Polygon_models[info.model_num].rad;
        // The radius spans half the model's length, and the ratio narrows it to the width: radius
        // 2 and ratio 4 give size 0.5 and length 4.
        return {RT_POLYOBJ, fixdiv(radius, info.po_len_to_width_ratio), 2 * radius};
    }
    }
    Error("Invalid weapon render type in Laser_create_new\n");
}

fix fusion_multiplier()
{
    const fix cap = is_multiplayer() ? FUSION_CAP_MULTI : FUSION_CAP;
    // Up to the cap half the charge is added to 1; beyond it the cap itself counts. In single
    // player a charge of 3 gives 2.5, 4 gives 3, and more than 4 gives 4. In multiplayer a charge
    // of 0 gives 0.5, and 2 or more gives 1. Fusion_charge is read when the shot is created, so it
    // must be set before that.
    const fix multiplier = Fusion_charge > cap ? cap : 1_fix + std::max(Fusion_charge, 0) / 2;
    return is_multiplayer() ? multiplier / 2 : multiplier;
}

fix damage_multiplier(const object& parent, int weapon_type)
{
    if (parent.type != OBJ_PLAYER)
        return 1_fix;
    if (weapon_type == WEAPON_ID_FUSION)
        return fusion_multiplier();
    // Odd, and kept: no player fires this type, so quad lasers do full damage.
    if (weapon_type == WEAPON_ID_QUAD_SCALED && (Players[parent.id].flags & PLAYER_FLAGS_QUAD_LASERS))
        return QUAD_DAMAGE_SCALE;
    return 1_fix;
}

void set_up_body(object& weapon, const weapon_info& info)
{
    if (info.render_type == WEAPON_RENDER_POLYMODEL)
        weapon.polyobj_info.model_num = static_cast<std::uint8_t>(info.model_num);
    weapon.physics_info.mass = info.mass;
    weapon.physics_info.drag = info.drag;
    if (info.bounce || is_smart_blob(weapon))
        weapon.physics_info.flags |= PF_BOUNCE;
    if (weapon.id == WEAPON_ID_FLARE)
        weapon.physics_info.flags |= PF_STICK;
    weapon.shields = info.strength[Difficulty_level];
    weapon.lifeleft = info.lifetime;
}

// A smart missile's children belong to whoever fired the missile, even when that one is gone by now.
void record_shooter(laser_info& laser, const object& parent)
{
    const bool inherited = parent.type == OBJ_WEAPON;
    laser.parent_type = inherited ? parent.laser_info.parent_type : std::int16_t{parent.type};
    laser.parent_num = inherited ? parent.laser_info.parent_num : static_cast<std::int16_t>(object_number(parent));
    // Object numbers are used again, so the signature is kept beside the number; was_fired_by()
    // needs both to tell the shooter from a newcomer in its slot.
    laser.parent_signature = inherited ? parent.laser_info.parent_signature : parent.signature;
}

void play_firing_sound(const object& weapon, const object& parent, int sound)
{
    const fix volume = weapon.id == WEAPON_ID_PLASMA && PlayerCfg.QuietFireSound ? QUIET_SHOT_VOLUME : 1_fix;
    // The viewer's own shot is played without a place, while the others sound from where the
    // weapon is. The vulcan is softened both ways: to 0.5 for one's own, to 0.75 from elsewhere.
    if (&parent == Viewer)
        digi_play_sample(sound, weapon.id == WEAPON_ID_VULCAN ? OWN_VULCAN_VOLUME : volume);
    else
        digi_link_sound_to_pos(sound, weapon.segnum, 0, weapon.pos, false,
                               sound == SOUND_VULCAN_FIRE ? QUIET_SHOT_VOLUME : volume);
}

// Puts the weapon's tail, rather than its middle, at the gun.
void move_out_of_barrel(object& weapon, const vms_vector& direction, fix length)
{
    const vms_vector pos = vm_vec_scale_add(weapon.pos, direction, length / 2);
    const int segnum = find_point_seg(pos, weapon.segnum);
    // When that point lies in no segment, as it may with a gun close to a wall, the shot stays at
    // the gun, for an object must lie within the mine.
    if (segnum == -1)
        return;
    weapon.pos = pos;
    if (segnum != weapon.segnum)
        obj_relink(object_number(weapon), segnum);
}

fix forward_speed(const object& obj)
{
    const vms_vector& velocity = obj.physics_info.velocity;
    const fix speed = vm_vec_mag(velocity);
    // This is the full speed with a sign, not the forward part alone: a ship that slides sideways
    // at 30 yields 30, and one that backs away at 30 yields -30.
    return vm_vec_dotprod(velocity, obj.orient.fvec) < 0 ? -speed : speed;
}

void launch(object& weapon, const weapon_info& info, const object& parent, const vms_vector& direction)
{
    fix speed = info.speed[Difficulty_level];
    // The two cuts multiply. From a table speed of 80 a blob starts at 20, a weapon with thrust at
    // 40, and a blob with thrust at 10. The ship's own speed is added to a bomb uncut.
    if (is_smart_blob(weapon))
        speed /= 4;
    if (info.thrust != 0)
        speed /= 2;
    if (weapon.id == WEAPON_ID_PROXIMITY)
        speed += forward_speed(parent);

    physics_info& physics = weapon.physics_info;
    physics.velocity = vm_vec_copy_scale(direction, speed);
    // Odd, and kept: without PF_USES_THRUST the physics never applies this.
    if (info.thrust != 0)
        physics.thrust = vm_vec_copy_scale(physics.velocity, fixdiv(info.thrust, speed));
}

// Each weapon is tested in one tick out of four.
bool has_stalled(const object& weapon, fix table_speed)
{
    // The signature spreads the tests over the ticks. Flares, which stick, and types with a table
    // speed of 0 may rest and are spared.
    return ((d_tick_count ^ weapon.signature) & 3) == 0 && weapon.id != WEAPON_ID_FLARE && table_speed > 0 &&
           vm_vec_mag_quick(weapon.physics_info.velocity) < STALL_SPEED;
}

void cap_speed(vms_vector& velocity, fix limit)
{
    const fix speed = vm_vec_mag(velocity);
    if (speed > limit)
        vm_vec_scale(velocity, fixdiv(limit, speed));
}

bool was_fired_by(const object& weapon, int objnum)
{
    return weapon.type == OBJ_WEAPON && weapon.laser_info.parent_num == objnum &&
           weapon.laser_info.parent_signature == Objects[objnum].signature;
}

} // namespace

void do_muzzle_stuff(int segnum, const vms_vector& pos)
{
    Muzzle_data[Muzzle_queue_index] = {timer_query(), segnum, pos};
    Muzzle_queue_index = (Muzzle_queue_index + 1) % MUZZLE_QUEUE_MAX;
}

int Laser_create_new(const vms_vector& direction, const vms_vector& position, int segnum, int parent, int weapon_type,
                     bool make_sound)
{
    if (!in_range(weapon_type, N_weapon_types))
        weapon_type = WEAPON_ID_LASER_1;
    const weapon_info& info = Weapon_info[weapon_type];
    const object& shooter = Objects[parent];
    if (shooter.type == OBJ_ROBOT)
        do_muzzle_stuff(segnum, position);

    const Appearance look = appearance_of(info);
    const int objnum =
        obj_create(OBJ_WEAPON, weapon_type, segnum, position, nullptr, look.size, CT_WEAPON, MT_PHYSICS, look.render);
    if (objnum == -1)
        return -1;

    // Odd, and kept: track_goal stays 0, which is how robots' missiles come to home on the first ship.
    object& weapon = Objects[objnum];
    weapon.laser_info.multiplier = damage_multiplier(shooter, weapon_type);
    set_up_body(weapon, info);
    record_shooter(weapon.laser_info, shooter);
    // Homing weapons need a nose even when they are no models, because the search for a goal
    // measures its angles from orient.fvec.
    if (look.render == RT_POLYOBJ || info.homing_flag)
        vm_vector_2_matrix(weapon.orient, direction, &shooter.orient.uvec);

    // False for a smart missile's children, which start from the missile itself: they get neither
    // a flash nor the shift out of a barrel.
    const bool from_gun = shooter.type != OBJ_WEAPON;
    // Done before the shift below, while weapon.pos is still at the gun.
    if (from_gun && &shooter != Viewer && info.flash_vclip >= 0)
        object_create_muzzle_flash(weapon.segnum, weapon.pos, info.flash_size, info.flash_vclip);
    if (make_sound && info.flash_sound >= 0)
        play_firing_sound(weapon, shooter, info.flash_sound);
    if (from_gun && look.length != 0 && weapon_type != WEAPON_ID_FLARE)
        move_out_of_barrel(weapon, direction, look.length);

    launch(weapon, info, shooter, direction);
    if (weapon_type == WEAPON_ID_FLARE)
        weapon.lifeleft += 4 * d_rand_signed(); // up to a second either way
    return objnum;
}

int Laser_create_new_easy(const vms_vector& direction, const vms_vector& position, int parent, int weapon_type,
                          bool make_sound)
{
    const object& shooter = Objects[parent];
    // The trace runs from the shooter's centre to the gun. It yields the segment in which the gun
    // lies, and a hit on the way, such as a wall that the gun pokes through, cancels the shot.
    const fvi_info hit = find_vector_intersection({.p0 = shooter.pos,
                                                   .p1 = position,
                                                   .startseg = shooter.segnum,
                                                   .thisobjnum = parent,
                                                   .flags = FQ_TRANSWALL | FQ_CHECK_OBJS});
    if (hit.hit_type != HIT_NONE || hit.hit_seg == -1)
        return -1;
    return Laser_create_new(direction, hit.hit_pnt, hit.hit_seg, parent, weapon_type, make_sound);
}

void Laser_do_weapon_sequence(object& weapon, bool homing_frame, fix homing_frame_time, int homing_frame_count)
{
    const weapon_info& info = Weapon_info[weapon.id];
    if (weapon.lifeleft < 0) {
        weapon.flags |= OF_SHOULD_BE_DEAD;
        if (info.damage_radius != 0)
            explode_badass_weapon(weapon);
        return;
    }

    const fix table_speed = info.speed[Difficulty_level];
    if (has_stalled(weapon, table_speed)) {
        obj_delete(object_number(weapon));
        // The object is deleted, so nothing below may touch it.
        return;
    }

    vms_vector& velocity = weapon.physics_info.velocity;
    // Fusion shots are set back to their table speed in each frame, so that no slowing or push
    // lasts.
    if (weapon.id == WEAPON_ID_FUSION)
        velocity = vm_vec_copy_scale(vm_vec_normalized_quick(velocity), table_speed);
    if (info.homing_flag)
        do_homing_frame(weapon, homing_frame, homing_frame_time, homing_frame_count);
    if (info.thrust != 0)
        cap_speed(velocity, table_speed);
}

bool laser_are_related(int o1, int o2)
{
    if (o1 < 0 || o2 < 0)
        return false;
    const object& first = Objects[o1];
    const object& second = Objects[o2];

    // A bomb ignores the one who laid it for its first two seconds and can hit him after that;
    // other shots ignore their shooter for good.
    if (was_fired_by(first, o2))
        return first.id != WEAPON_ID_PROXIMITY || GameTime64 < first.laser_info.creation_time + BOMB_ARMING_TIME;
    if (was_fired_by(second, o1))
        return true;
    // Bombs are left out here, so the shots of one shooter can still hit his own bombs.
    return first.type == OBJ_WEAPON && second.type == OBJ_WEAPON &&
           first.laser_info.parent_signature == second.laser_info.parent_signature && first.id != WEAPON_ID_PROXIMITY &&
           second.id != WEAPON_ID_PROXIMITY;
}
