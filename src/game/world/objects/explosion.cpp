// A delayed explosion passes through three objects: a hidden timer; the fireball that the timer makes when it runs
// out; and the victim, which is marked as exploding all along and goes halfway through that fireball.
#include "game/world/objects/explosion.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "game/assets/clip_ids.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/robot_info.h"
#include "game/assets/sound_ids.h"
#include "game/state/game_mode.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/debris.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/object_fields.h"
#include "game/world/objects/sound_objects.h"

namespace {

// Stands in the id, where a fireball has the number of its clip.
constexpr int TIMER_ID = 255;
// Works because do_explosion_sequence raises lifeleft to at least 0 before comparing, and 0 is
// still above -1.
constexpr fix NEVER = -1; // as a spawn_time or delete_time
// A victim of size 4 gets a fireball of size 10.
constexpr fix EXPLOSION_SCALE = 2.5_fix;
constexpr int DROP_CHANCES = 16;

// Starts with no victim and both times off. The callers that want a later effect set delete_objnum
// and one of the times.
object* create_explosion_object(int id, int segnum, const vms_vector& pos, fix size, render_type render, fix lifetime)
{
    const int objnum =
        obj_create(OBJ_FIREBALL, id, segnum, pos, &vmd_identity_matrix, size, CT_EXPLOSION, MT_NONE, render);
    if (objnum == -1)
        return nullptr;

    object& obj = Objects[objnum];
    obj.lifeleft = lifetime;
    obj.explosion_info.spawn_time = NEVER;
    obj.explosion_info.delete_time = NEVER;
    obj.explosion_info.delete_objnum = -1;
    return &obj;
}

object* create_fireball_for(const object& victim, int stage)
{
    return object_create_explosion(victim.segnum, victim.pos, fixmul(victim.size, EXPLOSION_SCALE),
                                   get_explosion_vclip(victim, stage));
}

// Copies the whole physics state, so the fireball keeps pace with a moving victim. Otherwise it
// stays at MT_NONE, where it was made.
void drift_along(object& fireball, const object& victim)
{
    if (victim.movement_type == MT_PHYSICS) {
        fireball.movement_type = MT_PHYSICS;
        fireball.physics_info = victim.physics_info;
    }
}

// Debris shares the model that it came from, but leaves no wreck of it.
int wreck_model(const object& obj)
{
    return has_polyobj_info(obj.render_type) && obj.type != OBJ_DEBRIS ? Dead_modelnums[obj.polyobj_info.model_num]
                                                                       : -1;
}

// Ends the victim in one of three ways: it stays as a wreck with another model, a ship without one
// is hidden but keeps its object, and anything else is marked for deletion.
void finish_off(object& victim)
{
    if (const int wreck = wreck_model(victim); wreck != -1) {
        victim.polyobj_info.model_num = wreck;
        victim.flags |= OF_DESTROYED;
    } else if (victim.type == OBJ_PLAYER) {
        victim.render_type = RT_NONE;
    } else {
        victim.flags |= OF_SHOULD_BE_DEAD;
    }
}

// The timer has no size and is not drawn. It refers to its victim by object number, which
// victim_of looks up when the time comes.
bool start_timer(const object& victim, fix delay)
{
    object* timer = create_explosion_object(TIMER_ID, victim.segnum, victim.pos, 0, RT_NONE, delay);
    if (!timer)
        return false;
    // Due when the timer's life has run down to 0, which is after the whole delay.
    timer->explosion_info.spawn_time = 0;
    timer->explosion_info.delete_objnum = static_cast<std::int16_t>(object_number(victim));
    return true;
}

// The immediate path: one fireball, no timer and no drop of contents. Debris neither breaks up
// again nor passes its motion on.
bool burst_now(object& victim)
{
    object* fireball = create_fireball_for(victim, 0);
    if (!fireball)
        return false;
    if (victim.type != OBJ_DEBRIS) {
        drift_along(*fireball, victim);
        if (victim.render_type == RT_POLYOBJ)
            explode_model(victim);
    }
    // Must follow explode_model, since it may replace the model that the submodels are taken from.
    finish_off(victim);
    return true;
}

// A robot that was given nothing to carry may still have what is usual for its type.
bool draw_usual_contents(object& robot)
{
    const robot_info& info = Robot_info[robot.id];
    // The chance is contains_prob in 16, so a value of 4 succeeds one time in four.
    if (info.contains_count == 0 || d_rand_below(DROP_CHANCES) >= info.contains_prob)
        return false;
    // A contains_count of 3 gives 1 to 3, as the draw itself yields 0 to 2.
    robot.contains_count = static_cast<std::int8_t>(d_rand_below(info.contains_count) + 1);
    robot.contains_type = static_cast<std::int8_t>(info.contains_type);
    robot.contains_id = static_cast<std::int8_t>(info.contains_id);
    return true;
}

// Contents already assigned come first; the draw for a robot's type is made only when there are
// none.
void drop_contents(object& victim)
{
    if (victim.contains_count > 0) {
        if (victim.contains_type == OBJ_POWERUP)
            maybe_replace_powerup_with_energy(victim);
        object_create_egg(victim);
    } else if (victim.type == OBJ_ROBOT && draw_usual_contents(victim)) {
        maybe_replace_powerup_with_energy(victim);
        object_create_egg(victim);
    }
}

// Runs when the timer is out. The victim has to be still intact here, as its contents, position
// and model are all read before finish_off.
void burst_after_delay(object& victim)
{
    object* fireball = create_fireball_for(victim, 1);
    // In a multiplayer game the machine that ran the robot has made its drop already.
    if (!is_multiplayer())
        drop_contents(victim);
    if (is_index_of(victim.id, Robot_info))
        play_sound_at(Robot_info[victim.id].exp2_sound_num, victim.segnum, victim.pos);
    if (victim.render_type == RT_POLYOBJ)
        explode_model(victim);

    // With no living fireball nothing would come back for the victim, so it is finished off at
    // once.
    if (!fireball || (fireball->flags & OF_SHOULD_BE_DEAD)) {
        finish_off(victim);
        return;
    }
    drift_along(*fireball, victim);
    // A fireball that lasts 1 second removes its victim when 0.5 is left, while the flames still
    // cover the change.
    fireball->explosion_info.delete_time = fireball->lifeleft / 2;
    fireball->explosion_info.delete_objnum = static_cast<std::int16_t>(object_number(victim));
}

// Null when something else has deleted it meanwhile.
object* victim_of(const object& fireball)
{
    object* victim = object_or_null(fireball.explosion_info.delete_objnum);
    return victim && victim->type != OBJ_NONE ? victim : nullptr;
}

} // namespace

// The clip's play time becomes the lifetime. At 0, the first call of do_explosion_sequence marks
// the object as dead.
object* object_create_explosion(int segnum, const vms_vector& pos, fix size, int vclip_num)
{
    // Without a clip it is never drawn, but can still be the centre of a blast.
    const fix lifetime = is_index_of(vclip_num, Vclip) ? std::max(Vclip[vclip_num].play_time, 0) : 0;
    return create_explosion_object(vclip_num, segnum, pos, size, lifetime > 0 ? RT_FIREBALL : RT_NONE, lifetime);
}

object* object_create_muzzle_flash(int segnum, const vms_vector& pos, fix size, int vclip_num)
{
    return object_create_explosion(segnum, pos, size, vclip_num);
}

void create_small_fireball_on_object(object& obj, fix size_scale, bool with_sound)
{
    // Half the object's size away from its centre, in a random direction. That point can lie
    // outside the mine, and then no fireball is made.
    const vms_vector pos = vm_vec_scale_add(obj.pos, make_random_vector(), obj.size / 2);
    // As d_rand stays below half a unit, the factor runs from 1 to just under 3.
    const fix size = fixmul(size_scale, FIX_ONE + d_rand() * 4);
    const int segnum = find_point_seg(pos, obj.segnum);
    object* fireball = segnum == -1 ? nullptr : object_create_explosion(segnum, pos, size, VCLIP_SMALL_EXPLOSION);
    if (!fireball)
        return;

    obj_attach(obj, *fireball);
    // The draw stands first in the condition, so it uses up a random number even when no sound is
    // wanted.
    if (d_rand_below(4) == 0 && with_sound)
        digi_link_sound_to_object(SOUND_EXPLOSION, object_number(obj), false, obj.type == OBJ_ROBOT ? 1_fix : 0.5_fix);
}

// Robots without a clip for the stage, and types not named here, fall back to the small explosion.
int get_explosion_vclip(const object& obj, int stage)
{
    int clip = -1;
    if (obj.type == OBJ_ROBOT && stage == 0)
        clip = Robot_info[obj.id].exp1_vclip_num;
    else if (obj.type == OBJ_ROBOT && stage == 1)
        clip = Robot_info[obj.id].exp2_vclip_num;
    else if (obj.type == OBJ_PLAYER)
        clip = Player_ship->expl_vclip_num;
    return clip >= 0 ? clip : VCLIP_SMALL_EXPLOSION;
}

// Does nothing to an object that is exploding already, so a second hit starts no second timer or
// burst. If no timer or fireball can be made, the object is still finished off, only without the
// show.
void explode_object(object& obj, fix delay)
{
    if (obj.flags & OF_EXPLODING)
        return;
    if (!(delay > 0 ? start_timer(obj, delay) : burst_now(obj))) {
        finish_off(obj);
        return;
    }
    obj.flags |= OF_EXPLODING;
    // Stops whatever controlled the object, while its physics and its model go on until the burst.
    obj.control_type = CT_NONE;
}

// Serves timers and fireballs alike; which of the two times is set decides what happens. Life is
// clamped to 0 first, because a timer is due at exactly that value.
void do_explosion_sequence(object& fireball)
{
    if (fireball.lifeleft <= 0) {
        fireball.flags |= OF_SHOULD_BE_DEAD;
        fireball.lifeleft = 0;
    }

    explosion_info& info = fireball.explosion_info;
    object* victim = victim_of(fireball);
    if (!victim)
        return;
    if (fireball.lifeleft <= info.spawn_time) {
        // Switched off before acting, so that the burst happens once. The same goes for
        // delete_time below.
        info.spawn_time = NEVER;
        burst_after_delay(*victim);
    }
    if (fireball.lifeleft <= info.delete_time) {
        info.delete_time = NEVER;
        finish_off(*victim);
    }
}
