/*
 * Guides homing weapons in flight and creates the seeking children of a smart missile. A new
 * weapon can take its first goal from find_homing_object(); after that do_homing_frame() checks
 * through track_track_goal() that the goal is still ahead and in sight, or looks for another, and
 * bends the velocity toward it. The searches for a single target share StraightestAhead, which
 * ranks candidates by their cosine off the nose. Steering happens only in homing ticks, whereas
 * the warning distance for the local player can change in the frames between them too.
 */
#include "game/world/weapons/homing.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "engine/util/fixed_vector.h"
#include "game/assets/weapon_info.h"
#include "game/ports/render.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player.h"
#include "game/world/mine/fvi.h"
#include "game/world/objects/local_ship.h"
#include "game/world/robots/ai.h"
#include "game/world/weapons/laser.h"

namespace {

// Cosines of the angle off the weapon's nose.
constexpr fix MIN_TRACKABLE_DOT = 0.9375_fix;
constexpr fix NEARLY_TRACKABLE_DOT = 0.9_fix; // the quick normalisation may be to blame for the difference
// This is about 41 degrees, so a weapon may acquire a target well outside the 20 degrees (0.9375)
// within which it can keep one.
constexpr fix MIN_ACQUIRE_DOT = 0.75_fix;

constexpr fix MAX_TRACKABLE_DIST = 250_fix;
constexpr fix MAX_SMART_DIST = 150_fix;
constexpr fix HOMING_START_DELAY = 0.125_fix;
constexpr fix SIGHT_LINE_RADIUS = 0x10;
constexpr int TURN_LIFE_COST = 32; // seconds of life lost for a second of turning at right angles
constexpr int MODEL_TURN_RATE = 8;

constexpr fix SMART_CHILD_SCATTER = 0.25_fix;
constexpr std::uint32_t SMART_CHILDREN_SEED = 8321;
using SmartTargets = FixedVector<int, 30>;

bool is_cloaked(const object& obj)
{
    return obj.type == OBJ_PLAYER ? (Players[obj.id].flags & PLAYER_FLAGS_CLOAKED) != 0 : is_cloaked_robot(obj);
}

bool fired_by_player(const object& weapon)
{
    return weapon.laser_info.parent_type == OBJ_PLAYER;
}

bool is_shooters_team_mate(const object& obj, const object& weapon)
{
    return game_mode_has(GM_TEAM) && obj.type == OBJ_PLAYER && fired_by_player(weapon) &&
           get_team(obj.id) == get_team(Objects[weapon.laser_info.parent_num].id);
}

bool may_home_on(const object& obj, const object& weapon)
{
    return object_number(obj) != weapon.laser_info.parent_num && !is_cloaked(obj) &&
           !is_shooters_team_mate(obj, weapon);
}

// Keeps the visible candidate that lies straightest ahead of a weapon.
class StraightestAhead {
public:
    explicit StraightestAhead(const object& weapon) : weapon_(weapon) {}

    void offer(const object& candidate, const vms_vector& direction)
    {
        const fix dot = vm_vec_dotprod(direction, weapon_.orient.fvec);
        // The sight line is traced only for a candidate that would beat the best so far, since it
        // is the costly part. The comparison is strict, so of two equal candidates the first one
        // offered stays.
        if (dot > best_dot_ && object_to_object_visibility(weapon_, candidate, FQ_TRANSWALL)) {
            best_dot_ = dot;
            best_ = object_number(candidate);
        }
    }

    int best() const { return best_; }

private:
    const object& weapon_;
    // Starting at the limit instead of -1 makes it a threshold: a cosine of 0.75 or less is never
    // taken, and best() then stays -1.
    fix best_dot_ = MIN_ACQUIRE_DOT;
    int best_ = -1;
};

int find_target_on_screen(const vms_vector& pos, const object& weapon)
{
    StraightestAhead choice(weapon);
    for (std::size_t i = Ordered_rendered_object_list.size(); i-- > 0;) {
        const int objnum = Ordered_rendered_object_list[i];
        const object& candidate = Objects[objnum];
        if (objnum != local_player().objnum && !is_cloaked_robot(candidate))
            choice.offer(candidate, vm_vec_normalized_dir_quick(candidate.pos, pos).dir);
    }
    return choice.best();
}

// The visible object of either type that lies straightest ahead of the weapon. OBJ_NONE stands for no second type.
int find_homing_object_complete(const vms_vector& pos, const object& weapon, object_type type1, object_type type2)
{
    StraightestAhead choice(weapon);
    for (const object& obj : object_slots()) {
        // The test for OBJ_NONE is needed: callers pass it as type2 for no second type, and every
        // empty slot would then match.
        if (obj.type == OBJ_NONE || (obj.type != type1 && obj.type != type2) || !may_home_on(obj, weapon))
            continue;
        const Bearing bearing = vm_vec_normalized_dir(obj.pos, pos);
        if (bearing.dist < MAX_TRACKABLE_DIST)
            choice.offer(obj, bearing.dir);
    }
    return choice.best();
}

int find_first_target_of_player(const object& weapon)
{
    if (game_mode_has(GM_MULTI_COOP))
        return find_homing_object_complete(weapon.pos, weapon, OBJ_ROBOT, OBJ_NONE);
    return find_homing_object_complete(weapon.pos, weapon, OBJ_PLAYER, game_has_robots() ? OBJ_ROBOT : OBJ_NONE);
}

// A weapon that lost its goal looks for another of the same type.
int find_new_target(int old_goal, const object& weapon)
{
    if (!is_valid_objnum(old_goal)) {
        return fired_by_player(weapon) ? find_first_target_of_player(weapon)
                                       : find_homing_object_complete(weapon.pos, weapon, OBJ_PLAYER, OBJ_NONE);
    }
    const object_type type = Objects[old_goal].type;
    // The slot of the old goal may hold something else by now, or nothing. A player's weapon then
    // goes without a goal rather than chase that type.
    if (fired_by_player(weapon) && type != OBJ_PLAYER && type != OBJ_ROBOT)
        return -1;
    return find_homing_object_complete(weapon.pos, weapon, type, OBJ_NONE);
}

void warn_of_homing_weapon(const object& weapon)
{
    player& me = local_player();
    const fix dist = vm_vec_dist(weapon.pos, Objects[me.objnum].pos);
    if (me.homing_object_dist < 0 || dist < me.homing_object_dist)
        me.homing_object_dist = dist;
}

void homing_missile_turn_towards_velocity(object& weapon, const vms_vector& velocity)
{
    // The velocity goes in at its full length, so a fast missile swings round sooner. At speed 90
    // and a frame of 1/60 second it weighs 8 * 90 / 60 = 12 against 1 for the old nose.
    const vms_vector forward = vm_vec_scale_add(weapon.orient.fvec, velocity, MODEL_TURN_RATE * FrameTime);
    vm_vector_2_matrix(weapon.orient, vm_vec_normalized_quick(forward));
}

void steer_towards(object& weapon, const object& goal, fix frame_time)
{
    const weapon_info& info = Weapon_info[weapon.id];
    const bool is_model = info.render_type == WEAPON_RENDER_POLYMODEL;
    const vms_vector to_goal = vm_vec_normalized_dir_quick(goal.pos, weapon.pos).dir;

    vms_vector heading = weapon.physics_info.velocity;
    fix speed = vm_vec_normalize(heading);
    const fix table_speed = info.speed[Difficulty_level];
    // A weapon that is slow by more than one unit gains half its table speed per second: at 100
    // and a tick of 1/25 second that is 2.
    if (speed + 1_fix < table_speed)
        speed = std::min(speed + fixmul(table_speed, frame_time / 2), table_speed);

    // For a goal at right angles, weight 1 turns the heading by 45 degrees and weight 2 by about
    // 63. This is per homing tick, whatever frame_time is, so the rate of the ticks sets how
    // tightly weapons turn.
    vm_vec_scale_add2(heading, to_goal, is_model ? 1_fix : 2_fix);
    vm_vec_normalize(heading);
    weapon.physics_info.velocity = vm_vec_copy_scale(heading, speed);
    // object_is_trackable() measures from the nose, so a model has to be turned after its velocity
    // or the goal would drift out of the cone.
    if (is_model)
        homing_missile_turn_towards_velocity(weapon, weapon.physics_info.velocity);
}

bool is_smart_prey(const object& obj, const object& missile)
{
    if (obj.type == OBJ_PLAYER)
        return !(fired_by_player(missile) && game_mode_has(GM_MULTI_COOP));
    return obj.type == OBJ_ROBOT && missile.laser_info.parent_type != OBJ_ROBOT;
}

SmartTargets find_smart_targets(const object& missile)
{
    SmartTargets targets;
    for (const object& obj : object_slots()) {
        // Only the first 30 in slot order are kept. The sight line comes last, so that it is
        // traced just for candidates that pass the rest.
        if (!targets.full() && is_smart_prey(obj, missile) && may_home_on(obj, missile) &&
            vm_vec_dist_quick(missile.pos, obj.pos) < MAX_SMART_DIST &&
            object_to_object_visibility(missile, obj, FQ_TRANSWALL))
            targets.push_back(object_number(obj));
    }
    return targets;
}

// Never the same one twice in a row, when there is a choice.
int draw_smart_target(const SmartTargets& targets, int previous)
{
    if (targets.empty())
        return -1;
    // The loop ends because each object is listed only once, so with two or more targets another
    // number will turn up. With just two, the children go to them by turns.
    while (true) {
        const int target = targets[d_rand_below(static_cast<int>(targets.size()))];
        if (target != previous || targets.size() == 1)
            return target;
    }
}

} // namespace

bool object_to_object_visibility(const object& from, const object& to, int flags)
{
    const fvi_query query{.p0 = from.pos,
                          .p1 = to.pos,
                          .startseg = from.segnum,
                          .rad = SIGHT_LINE_RADIUS,
                          .thisobjnum = object_number(from),
                          .flags = flags};
    return find_vector_intersection(query).hit_type == HIT_NONE;
}

int find_homing_object(const vms_vector& pos, const object& weapon)
{
    if (!is_multiplayer()) {
        const int ship = local_player().objnum;
        if (weapon.laser_info.parent_num == ship)
            return find_target_on_screen(pos, weapon);
        // In a single-player game the ship becomes the goal with no test of angle or sight; those
        // are tested later, in flight.
        return local_player_has(PLAYER_FLAGS_CLOAKED) ? -1 : ship;
    }
    if (!fired_by_player(weapon))
        return find_homing_object_complete(pos, weapon, OBJ_PLAYER, OBJ_NONE);
    return find_homing_object_complete(pos, weapon, OBJ_ROBOT, game_mode_has(GM_MULTI_COOP) ? OBJ_NONE : OBJ_PLAYER);
}

namespace {

// Both set `dot` to the cosine of the angle between the weapon's nose and the goal, when they come to measure it.
bool object_is_trackable(int goal, const object& weapon, fix& dot)
{
    // Never true in a cooperative game, so there a weapon steers only in the ticks in which
    // track_track_goal() searches.
    if (!is_valid_objnum(goal) || game_mode_has(GM_MULTI_COOP))
        return false;
    const object& target = Objects[goal];
    if (is_cloaked_robot(target) || (goal == local_player().objnum && local_player_has(PLAYER_FLAGS_CLOAKED)))
        return false;

    const vms_vector direction = vm_vec_normalized_dir_quick(target.pos, weapon.pos).dir;
    dot = vm_vec_dotprod(direction, weapon.orient.fvec);
    if (dot < MIN_TRACKABLE_DOT && dot > NEARLY_TRACKABLE_DOT)
        dot = vm_vec_dotprod(vm_vec_normalized(direction), weapon.orient.fvec);
    return dot >= MIN_TRACKABLE_DOT && object_to_object_visibility(weapon, target, FQ_TRANSWALL);
}

int track_track_goal(int goal, const object& weapon, fix& dot, int homing_frame_count)
{
    if (object_is_trackable(goal, weapon, dot))
        return goal;
    // A weapon without its goal searches in one tick out of four, and its object number spreads
    // the weapons over those ticks. Number 6 searches at counts 2, 6 and 10, as 6 ^ 2 = 4 has its
    // two low bits clear.
    const bool turn_to_search = ((object_number(weapon) ^ homing_frame_count) & 3) == 0;
    return turn_to_search ? find_new_target(goal, weapon) : -1;
}

} // namespace

void do_homing_frame(object& weapon, bool homing_frame, fix homing_frame_time, int homing_frame_count)
{
    if (GameTime64 - weapon.laser_info.creation_time <= HOMING_START_DELAY)
        return;
    // set_up_body() lets blobs bounce, and the flag is taken away once homing begins, after the
    // first eighth of a second.
    if (is_smart_blob(weapon))
        weapon.physics_info.flags &= ~PF_BOUNCE;

    // Odd, and kept: a new goal serves for this one frame and is not stored.
    int goal = weapon.laser_info.track_goal;
    fix dot = 1_fix;
    if (homing_frame)
        goal = track_track_goal(goal, weapon, dot, homing_frame_count);
    if (goal == local_player().objnum)
        warn_of_homing_weapon(weapon);
    if (homing_frame && goal != -1) {
        steer_towards(weapon, Objects[goal], homing_frame_time);
        // Hard turns shorten the flight. With dot at 0.9375 the loss is 0.0625 * 32 = 2 seconds of
        // life per second, and with dot at 1 nothing. Laser_do_weapon_sequence() acts on a
        // negative lifeleft when it next runs.
        weapon.lifeleft -= fixmul(fix_abs(1_fix - dot) * TURN_LIFE_COST, homing_frame_time);
    }
}

namespace {

void create_homing_missile(const object& parent, int goal, int weapon_type, bool make_sound)
{
    vms_vector direction = make_random_vector();
    if (goal != -1) {
        const vms_vector to_goal = vm_vec_normalized_dir_quick(Objects[goal].pos, parent.pos).dir;
        direction = vm_vec_normalized_quick(vm_vec_scale_add(to_goal, direction, SMART_CHILD_SCATTER));
    }
    const int objnum =
        Laser_create_new(direction, parent.pos, parent.segnum, object_number(parent), weapon_type, make_sound);
    // Stored even when it is -1, since Laser_create_new() leaves 0 there, which would be taken for
    // object 0.
    if (objnum != -1)
        Objects[objnum].laser_info.track_goal = static_cast<std::int16_t>(goal);
}

} // namespace

void create_smart_children(const object& missile, int count)
{
    if (missile.type != OBJ_WEAPON || missile.id != WEAPON_ID_SMART)
        return;
    if (is_multiplayer())
        d_srand(SMART_CHILDREN_SEED); // every machine makes the same children

    const SmartTargets targets = find_smart_targets(missile);
    const bool robot_blobs = !fired_by_player(missile) && in_range(WEAPON_ID_ROBOT_SMART_BLOB, N_weapon_types);
    const int blob = robot_blobs ? WEAPON_ID_ROBOT_SMART_BLOB : WEAPON_ID_PLAYER_SMART_BLOB;
    int target = -1;
    for (int child = 0; child < count; ++child) {
        target = draw_smart_target(targets, target);
        create_homing_missile(missile, target, blob, child == 0);
    }
}
