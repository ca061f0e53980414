// What a robot does in each ai_mode.

#include "engine/fixmath/random.h"
#include "game/assets/robot_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/ports/multi.h"
#include "game/world/mine/gameseg.h"
#include "game/world/robots/ai_attack.h"
#include "game/world/robots/ai_move.h"
#include "game/world/robots/ai_path.h"
#include "game/world/robots/thought.h"
#include "game/world/weapons/laser.h"

namespace {

constexpr fix WATCH_DIST = 120_fix;
// At difficulty 3 a guard takes notice within 120 + 60 = 180 units.
constexpr fix WATCH_DIST_PER_LEVEL = 20_fix; // of difficulty
constexpr fix GIVE_UP_DIST = 80_fix;
constexpr fix GIVE_UP_DIST_MULTI = 70_fix;
// How long after the last sighting a chaser goes on pressing its attack before it looks for a
// path.
constexpr fix CHASE_MEMORY = 8_fix;
constexpr fix BOMB_INTERVAL = 5_fix;

// In segments.
constexpr int WANDER_LENGTH = 5;
constexpr int PURSUIT_LENGTH = 8;
constexpr int DOOR_SEARCH_LENGTH = 8;

void return_to_station(Thought& t)
{
    t.local.goal_segment = t.ai.hide_segment;
    create_path_to_station(t.robot, STATION_PATH_LENGTH);
}

// A flinch that has not begun yet is left to play.
void stay_alert(Thought& t)
{
    if (t.ai.goal_state != AIS_FLINCH || t.ai.current_state == AIS_FLINCH)
        t.ai.goal_state = AIS_LOCK;
}

// A gunner only dodges; a clawer leaves its post for good.
Flow face_intruder(Thought& t)
{
    const bool clawer = t.type.attack_type != 0;
    // Done before the claim below, so the change of behaviour holds even when the move is refused.
    if (clawer)
        t.ai.behavior = AIB_NORMAL;
    if (t.is_refused(clawer ? AGITATION_CLOSE_IN : AGITATION_EVADE))
        return Flow::stop;
    // The gunner is limited to evading, while the clawer may close in to a distance of 0.
    const bool dodged = ai_move_relative_to_player(t.robot, t.dist, t.to_player(), 0, !clawer);
    ai_multi_send_robot_position(t.robot, clawer && dodged);
    return Flow::go_on;
}

Flow stand_guard(Thought& t)
{
    // Beyond the watch distance a guard does nothing, unless it was rammed or shot.
    if (t.dist >= WATCH_DIST + WATCH_DIST_PER_LEVEL * Difficulty_level &&
        t.local.player_awareness_type <= AWARE_WALL_HIT)
        return Flow::go_on;

    // Turns toward the player when he is seen or was seen last time, and otherwise on the toss of
    // a coin. The toss is left out of a network game, where machines could land differently.
    if (t.sees_player() || t.previous_visibility != PLAYER_HIDDEN || (!is_multiplayer() && d_rand_signed() > 0)) {
        if (t.is_refused(AGITATION_WATCH))
            return Flow::stop;
        t.turn_to_player();
        ai_multi_send_robot_position(t.robot);
    }
    do_firing_stuff(t.robot, t.sighting());

    if (t.sees_player())
        return face_intruder(t);
    // A stationed robot that was drawn away goes back once the player is hidden and more than 80
    // units off.
    if (t.ai.behavior == AIB_STATION && t.robot.segnum != t.ai.hide_segment && t.dist > GIVE_UP_DIST &&
        !is_multiplayer())
        return_to_station(t);
    return Flow::go_on;
}

Flow follow_path(Thought& t)
{
    const Visibility visibility = t.visibility();
    // Going home carries a slightly lower claim than other paths, 64 against 65.
    const bool going_home = t.ai.behavior == AIB_STATION && path_leads_to_station(t.robot);
    if (t.is_refused(going_home ? AGITATION_GO_HOME : AGITATION_FOLLOW_PATH))
        return Flow::stop;

    ai_follow_path(t.robot, visibility);
    stay_alert(t);

    // These two behaviours stay on their route: they neither raise their guns from here nor break
    // off to chase.
    const bool keeps_to_path = t.ai.behavior == AIB_RUN_FROM || t.ai.behavior == AIB_FOLLOW_PATH;
    if (!keeps_to_path)
        do_firing_stuff(t.robot, t.sighting());
    if (visibility == PLAYER_IN_VIEW && !keeps_to_path && t.robot.id != ROBOT_DOOR_OPENER && !t.type.attack_type) {
        t.local.mode = AIM_CHASE_PLAYER;
    } else if (visibility == PLAYER_HIDDEN && t.ai.behavior == AIB_NORMAL && t.local.mode == AIM_FOLLOW_PATH) {
        t.local.mode = AIM_STILL;
        drop_path(t.robot);
    }
    ai_multi_send_robot_position(t.robot);
    return Flow::go_on;
}

// Gunners keep different distances, so that they do not all crowd on one ring.
fix circle_distance(const Thought& t)
{
    // Object 21 keeps 5, the low four bits of its number, times 0.5, so 2.5 units more than the
    // type asks for. The most is 7.5, and clawers get none.
    const fix stagger = t.type.attack_type ? 0 : (object_number(t.robot) & 15) * 0.5_fix;
    return t.type.circle_distance[Difficulty_level] + ConsoleObject->size + stagger;
}

// The nearer and the plainer to see the player is, the sooner a resting robot stirs.
void maybe_wake(Thought& t)
{
    if (t.ai.goal_state != AIS_REST || t.ai.current_state != AIS_REST || !t.sees_player())
        return;
    // A player in view counts 2 and one merely in sight 1, which doubles the first chance. At 64
    // units the second roll must exceed 0.125 in view but 0.25 in sight.
    if (d_rand() < t.visibility() * FrameTime && t.dist / 256 < d_rand() * t.visibility())
        t.ai.goal_state = t.ai.current_state = AIS_SEARCH;
}

Flow press_attack(Thought& t)
{
    bool dodged = false;
    // A robot still at rest does not move, but it goes on to do_firing_stuff, which can rouse it.
    if (t.ai.goal_state != AIS_REST && t.ai.current_state != AIS_REST) {
        if (t.is_refused(AGITATION_CHASE))
            return Flow::stop;
        dodged = ai_move_relative_to_player(t.robot, t.dist, t.to_player(), circle_distance(t), false);
    }
    if (t.is_my_tick(2, 1) && (t.ai.goal_state == AIS_SEARCH || t.ai.goal_state == AIS_LOCK)) {
        if (t.sees_player())
            t.turn_to_player();
        else
            t.turn_randomly();
    }
    ai_multi_send_robot_position(t.robot, dodged);
    do_firing_stuff(t.robot, t.sighting());
    return Flow::go_on;
}

Flow track_down(Thought& t)
{
    // In a network game a distant chaser that sees nothing drops back to standing guard, and no
    // path is made.
    if (is_multiplayer() && !t.sees_player() && t.dist > GIVE_UP_DIST_MULTI) {
        t.local.mode = AIM_STILL;
        return Flow::stop;
    }
    if (t.is_refused(AGITATION_TRACK_DOWN))
        return Flow::stop;
    create_path_to_player(t.robot, HUNTING_PATH_LENGTH, true);
    return Flow::go_on;
}

Flow chase_player(Thought& t)
{
    // The player has just slipped out of full view, so the robot follows at once with a short path
    // and does not wait for its memory to run out.
    if (t.visibility() != PLAYER_IN_VIEW && t.previous_visibility == PLAYER_IN_VIEW) {
        if (t.is_refused(AGITATION_PURSUE))
            return Flow::stop;
        create_path_to_player(t.robot, PURSUIT_LENGTH, true);
        ai_multi_send_robot_position(t.robot);
    } else if (!t.sees_player() && t.dist > GIVE_UP_DIST && !is_multiplayer()) {
        // Stationed robots go home when the trail is cold, while others wander a few segments in
        // search of something new.
        if (t.ai.behavior == AIB_STATION)
            return_to_station(t);
        else
            create_n_segment_path(t.robot, WANDER_LENGTH);
        return Flow::go_on;
    }

    maybe_wake(t);
    // For 8 seconds after the last sighting the robot attacks directly; after that it needs a path
    // to the player.
    return GameTime64 - t.local.time_player_seen <= CHASE_MEMORY ? press_attack(t) : track_down(t);
}

// Drops the bomb one unit behind the robot's centre and flings it backward. The timer set here
// spaces the bombs 5 seconds apart, and the other machines get ROBOT_BOMB_BAY in place of a gun
// number.
void lay_bomb(Thought& t)
{
    const int objnum = object_number(t.robot);
    const vms_vector backward = vm_vec_negated(t.robot.orient.fvec);
    Laser_create_new_easy(backward, vm_vec_add(t.robot.pos, backward), objnum, WEAPON_ID_PROXIMITY, true);
    t.local.next_action_time = BOMB_INTERVAL;
    if (is_multiplayer()) {
        ai_multi_send_robot_position(t.robot);
        multi_send_robot_fire(objnum, ROBOT_BOMB_BAY, backward);
    }
}

Flow run_from_player(Thought& t)
{
    // Treats the first sight of the player like a hit, which makes update_states order a flinch
    // and then step the awareness down.
    if (t.sees_player() && t.local.player_awareness_type == AWARE_NONE)
        t.local.player_awareness_type = AWARE_WEAPON_HIT;

    // In a network game it runs on just while it sees the player, so it makes no claim when there
    // is nothing to flee from.
    if (!is_multiplayer() || t.sees_player()) {
        if (t.is_refused(AGITATION_FLEE))
            return Flow::stop;
        ai_follow_path(t.robot, t.visibility());
        ai_multi_send_robot_position(t.robot);
    }
    stay_alert(t);

    if (t.local.next_action_time <= 0 && t.sees_player()) {
        if (t.is_refused(AGITATION_FLEE))
            return Flow::stop;
        lay_bomb(t);
    }
    return Flow::go_on;
}

Flow hide(Thought& t)
{
    if (t.is_refused(AGITATION_HIDE))
        return Flow::stop;
    ai_follow_path(t.robot, t.visibility());
    stay_alert(t);
    ai_multi_send_robot_position(t.robot);
    return Flow::go_on;
}

// The door opens when the robot bumps into it.
Flow open_door(Thought& t)
{
    if (t.is_refused(AGITATION_OPEN_DOOR))
        return Flow::stop;
    // An unusable side number falls back to side 0, so that the lookup stays within the segment's
    // sides.
    const int sidenum = is_valid_side(t.ai.goal_side) ? t.ai.goal_side : 0;
    const vms_vector door = compute_center_point_on_side(Segments[t.robot.segnum], sidenum);
    const vms_vector direction = vm_vec_normalized_dir(door, t.robot.pos).dir;
    ai_turn_towards_vector(direction, t.robot, t.type.turn_time[Difficulty_level]);
    // The push goes on while the robot is still turning, so it reaches the door even when it is
    // not yet facing it.
    move_towards_vector(t.robot, direction);
    ai_multi_send_robot_position(t.robot);
    return Flow::go_on;
}

Flow seek_door(Thought& t)
{
    if (t.is_refused(AGITATION_SEEK_DOOR))
        return Flow::stop;
    // At difficulty 3 the path is 8 + 3 = 11 segments long.
    create_n_segment_path(t.robot, DOOR_SEARCH_LENGTH + Difficulty_level);
    return Flow::go_on;
}

// Once it has seen the player, this kind goes from door to door and lets the other robots out.
Flow plan_as_door_opener(Thought& t)
{
    // Sharing a segment with the player comes before any door work: the robot backs away, and its
    // current mode still acts afterwards.
    if (t.robot.segnum == ConsoleObject->segnum) {
        if (t.is_refused(AGITATION_BACK_OFF))
            return Flow::stop;
        move_away_from_player(t.robot, t.to_player(), false);
        ai_multi_send_robot_position(t.robot);
        return Flow::go_on;
    }
    // Until it sees the player it stands guard like any other robot.
    if (t.local.mode == AIM_STILL)
        return t.sees_player() ? seek_door(t) : Flow::go_on;

    if (const int sidenum = openable_doors_in_segment(t.robot); sidenum != -1) {
        // act_by_mode reads the mode after this returns, so the robot heads for the door in the
        // same frame.
        t.local.mode = AIM_OPEN_DOOR;
        t.ai.goal_side = static_cast<std::int8_t>(sidenum);
        return Flow::go_on;
    }
    // A path already under way is followed to look for further doors; any other mode starts a new
    // search.
    return t.local.mode != AIM_FOLLOW_PATH ? seek_door(t) : Flow::go_on;
}

} // namespace

Flow act_by_mode(Thought& t)
{
    // Must run before the switch, since the plan may change the mode that the switch then acts on.
    if (t.robot.id == ROBOT_DOOR_OPENER && plan_as_door_opener(t) == Flow::stop)
        return Flow::stop;

    switch (t.local.mode) {
    case AIM_STILL:
        return stand_guard(t);
    case AIM_FOLLOW_PATH:
        return follow_path(t);
    case AIM_CHASE_PLAYER:
        return chase_player(t);
    case AIM_RUN_FROM_PLAYER:
        return run_from_player(t);
    case AIM_HIDE:
        return hide(t);
    case AIM_OPEN_DOOR:
        return open_door(t);
    }
    t.local.mode = AIM_CHASE_PLAYER; // a saved game may hold any number
    return Flow::go_on;
}
