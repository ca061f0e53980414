// One frame of one robot, from its timers to its shot. do_ai_frame() at the end names the steps in order.

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "game/assets/robot_ids.h"
#include "game/world/objects/death.h"
#include "game/world/robots/ai_attack.h"
#include "game/world/robots/ai_move.h"
#include "game/world/robots/ai_path.h"
#include "game/world/robots/animation.h"
#include "game/world/robots/boss.h"
#include "game/world/robots/thought.h"

namespace {

// The timers stop here, long before they could wrap.
constexpr fix MIN_ACTION_TIME = -8_fix;
// Well above the longest idle time is_time_to_think asks for, which is 2 seconds.
constexpr fix MAX_IDLE_TIME = 256_fix;

constexpr fix AWARENESS_STEP_TIME = 2_fix;
constexpr fix RECLOAK_TIME = 0.5_fix; // before the next shot

constexpr fix ACTIVE_DIST = 200_fix;
constexpr fix ANIMATION_DIST = 100_fix;
constexpr fix GLOATING_DIST = 30_fix;
constexpr fix NOTICE_DOT = 0.5_fix;

constexpr int HUNTING_AGITATION = 70;
constexpr int MAX_RETRIES = 3;

// In segments.
constexpr int DETOUR_LENGTH = 5;
constexpr int WRECK_PATH_LENGTH = 20;

// The new goal state, by awareness type - 1, current state and goal state; the numbers are those of ai_state.
// The most alarming type needs no table: it always makes the robot flinch.
constexpr int N_STATES = AIS_ERROR;
// The blocks serve awareness 1 to 3, the rows the current state and the columns the goal.
// Awareness 1 with current state 4 and goal 1 reads the first block, row 4, column 1, and gives 1.
// The order of ai_state must not change without the table.
constexpr std::int8_t Ai_transition_table[AWARE_WEAPON_HIT - 1][N_STATES][N_STATES] = {
    {
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 1, 3, 3, 3, 5, 6},
        {7, 5, 5, 5, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 5},
    },
    {
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 3, 4, 4},
        {7, 1, 3, 3, 3, 5, 6},
        {7, 3, 3, 3, 4, 5, 5},
    },
    {
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 3, 3, 3, 4, 5, 6},
        {7, 4, 4, 4, 3, 4, 4},
        {7, 1, 3, 3, 3, 5, 6},
        {7, 3, 3, 3, 4, 5, 5},
    },
};

// The awareness must not be AWARE_NONE, which would index the table at -1; update_states tests for
// that. States outside the table lead back to rest.
ai_state next_goal_state(awareness_type awareness, ai_state current, ai_state goal)
{
    if (goal == AIS_NONE || !in_range(goal, N_STATES) || !in_range(current, N_STATES))
        return AIS_REST;
    if (awareness == AWARE_WEAPON_HIT)
        return AIS_FLINCH;
    return static_cast<ai_state>(Ai_transition_table[awareness - 1][current][goal]);
}

// Level files, saved games and other machines fill these fields.
void repair_fields(object_ai_info& ai)
{
    if (ai.behavior < AIB_STILL || ai.behavior > AIB_STATION)
        ai.behavior = AIB_NORMAL;
    // The gun number indexes per-gun arrays such as achieved_state, so it must be put in range
    // before anything else uses it.
    if (!in_range(ai.current_gun, MAX_GUNS))
        ai.current_gun = 0;
}

void run_timers(Thought& t)
{
    // Ends a flinch once the timer has gone below zero. The test comes before the countdown, so a
    // timer that crosses zero in this frame ends the flinch in the next.
    if (t.ai.goal_state == AIS_FLINCH && t.local.next_action_time < 0)
        t.ai.goal_state = AIS_FIRE;
    if (t.local.next_action_time > MIN_ACTION_TIME)
        t.local.next_action_time -= FrameTime;
    if (t.local.time_since_processed < MAX_IDLE_TIME)
        t.local.time_since_processed += FrameTime;
    // After a shot with a wait of 2 seconds the robot is visible for 1.5 seconds, then cloaks for
    // the last half second and stays so until it fires.
    if (t.type.cloak_type == CLOAKED_EXCEPT_FIRING)
        t.ai.cloaked = t.local.next_action_time < RECLOAK_TIME;
}

void locate_player(Thought& t)
{
    // Believed_player_pos is shared by all robots and set anew for each, so it holds only during
    // this robot's frame. Distances, paths and aim that build on it follow the last known place of
    // a cloaked player.
    Believed_player_pos = local_player_is_cloaked() ? cloak_info_of(t.robot).last_position : ConsoleObject->pos;
    t.dist = vm_vec_dist_quick(Believed_player_pos, t.robot.pos);

    // The gun's place is worked out just for a shooter that is ready and near enough. Otherwise
    // the robot looks from its centre.
    if (t.local.next_action_time <= 0 && t.dist < ACTIVE_DIST && t.type.n_guns > 0 && !t.type.attack_type)
        t.eye = t.gun_point = calc_gun_point(t.robot, t.ai.current_gun);
    else
        t.eye = t.robot.pos;
}

bool may_roam(const Thought& t)
{
    return t.ai.behavior != AIB_STILL && t.ai.behavior != AIB_RUN_FROM;
}

void hunt_player(Thought& t, int extra_length)
{
    // The length grows with the uproar: agitation 80 and an extra length of 2 give 4 + 10 + 2 =
    // 16.
    create_path_to_player(t.robot, 4 + Overall_agitation / 8 + extra_length, true);
}

// In a mine that is in uproar, robots now and then come looking unprovoked.
bool feels_like_hunting(const Thought& t)
{
    // Comparing the roll with a share of FrameTime keeps the chance per second about the same at
    // any frame rate. The second roll gets easier as agitation rises: at 71 it must exceed 5/31,
    // at 100 only 5/60.
    return !is_multiplayer() && may_roam(t) && Overall_agitation > HUNTING_AGITATION && t.dist < ACTIVE_DIST &&
           d_rand() < FrameTime / 4 && d_rand() * (Overall_agitation - 40) > 5_fix;
}

void stop_near_center(object& robot)
{
    move_towards_segment_center(robot);
    robot.physics_info.velocity = {};
}

// Called when a robot has been blocked too often; each mode gets a new path or resumes its old
// one. Robots whose behaviour is to stand still or hold a station are left where they are while in
// AIM_STILL.
void get_unstuck(Thought& t)
{
    switch (t.local.mode) {
    case AIM_STILL:
        if (t.ai.behavior != AIB_STILL && t.ai.behavior != AIB_STATION)
            attempt_to_resume_path(t.robot);
        break;
    case AIM_FOLLOW_PATH:
        attempt_to_resume_path(t.robot);
        break;
    case AIM_CHASE_PLAYER:
        hunt_player(t, Difficulty_level);
        break;
    case AIM_RUN_FROM_PLAYER:
        stop_near_center(t.robot);
        create_escape_path(t.robot, DETOUR_LENGTH);
        break;
    case AIM_HIDE:
        stop_near_center(t.robot);
        // The bar falls with difficulty: 50 at level 0, 38 at level 3. Above it even a hiding
        // robot comes out after the player.
        if (Overall_agitation > 50 - 4 * Difficulty_level)
            hunt_player(t, 0);
        else
            create_n_segment_path(t.robot, DETOUR_LENGTH);
        break;
    case AIM_OPEN_DOOR:
        create_n_segment_path(t.robot, DETOUR_LENGTH);
        break;
    }
}

// A robot blocked once in each frame counts 1, 2, 3, and on the fourth gets unstuck and starts
// again from 0. A frame without trouble halves the count, so occasional bumps do not add up. In a
// network game the count just fades.
void count_retries(Thought& t)
{
    ai_local& local = t.local;
    if (local.retry_count == 0 || is_multiplayer()) {
        local.consecutive_retries /= 2;
        return;
    }
    // Added up as int, since the sum of the two 8-bit counters may not fit in one.
    const int retries = local.consecutive_retries + local.retry_count;
    local.retry_count = 0;
    local.consecutive_retries = static_cast<std::int8_t>(retries > MAX_RETRIES ? 0 : retries);
    if (retries > MAX_RETRIES)
        get_unstuck(t);
}

// Awareness falls one level each time its timer runs out, and each lower level lasts 2 seconds.
// From AWARE_PLAYER_COLLISION it passes through 2 and 1 to 0, and from the next frame on the goal
// is held at rest.
void fade_awareness(Thought& t)
{
    ai_local& local = t.local;
    if (local.player_awareness_type == AWARE_NONE) {
        t.ai.goal_state = AIS_REST;
        return;
    }
    if (local.player_awareness_time > 0)
        local.player_awareness_time -= FrameTime;
    if (local.player_awareness_time <= 0) {
        local.player_awareness_type = static_cast<awareness_type>(local.player_awareness_type - 1);
        local.player_awareness_time = AWARENESS_STEP_TIME;
    }
}

// Idle robots drift toward a dead player, and mill about there.
Flow visit_wreck(Thought& t)
{
    // The roll comes after the cheap tests and scales with FrameTime, so the rate of visits does
    // not depend on the frame rate.
    if (!Player_is_dead || t.local.player_awareness_type != AWARE_NONE || t.dist >= ACTIVE_DIST ||
        d_rand() >= FrameTime / 8 || !may_roam(t))
        return Flow::go_on;
    if (t.is_refused(AGITATION_ROAM))
        return Flow::stop;
    ai_multi_send_robot_position(t.robot);

    // A path that is not yet walked to its end is kept, or the robot would keep starting over.
    if (t.local.mode == AIM_FOLLOW_PATH && t.ai.cur_path_index < t.ai.path_length - 1)
        return Flow::go_on;
    if (t.dist >= GLOATING_DIST)
        create_path_to_player(t.robot, WRECK_PATH_LENGTH, true);
    else
        create_n_segment_path(t.robot, DETOUR_LENGTH);
    return Flow::go_on;
}

bool is_alarmed(const Thought& t)
{
    return t.local.player_awareness_type >= AWARE_PLAYER_COLLISION;
}

void animate(Thought& t)
{
    // The flinch has been reached, so the robot moves on to lock and does not stay stuck in it.
    if (t.ai.goal_state == AIS_FLINCH && t.ai.current_state == AIS_FLINCH)
        t.ai.goal_state = AIS_LOCK;
    // Too far off for its joints to matter: the state jumps straight to the goal, as no animation
    // will bring it there.
    if (t.dist >= ANIMATION_DIST) {
        t.ai.current_state = t.ai.goal_state;
        return;
    }
    t.animates = do_silly_animation(t.robot);
    if (t.animates)
        ai_frame_animation(t.robot);
}

void act_as_boss(Thought& t)
{
    // A boss does not flinch. This has to follow animate(), which may have just brought the
    // current state to a flinch.
    for (ai_state* state : {&t.ai.goal_state, &t.ai.current_state})
        if (*state == AIS_FLINCH)
            *state = AIS_FIRE;

    if (t.type.boss_flag == BOSS_TELEPORTS) {
        do_boss_stuff(t.robot);
        return;
    }
    const Visibility visibility = t.visibility();
    // With a cloaked player t.dist is measured to where the robot believes him to be, so the true
    // distance is taken here, and he is reported as hidden.
    if (local_player_is_cloaked())
        do_super_boss_stuff(t.robot, vm_vec_dist_quick(ConsoleObject->pos, t.robot.pos) / 4, PLAYER_HIDDEN);
    else
        do_super_boss_stuff(t.robot, t.dist / 4, visibility);
}

// The farther from the player a calm robot is, the less often it thinks.
bool is_time_to_think(const Thought& t)
{
    if (is_alarmed(t))
        return true;
    const fix idle = t.local.time_since_processed;
    if (t.dist > 250_fix)
        return idle > 2_fix;
    // A robot on its way back to its station thinks each frame up to 250 units away, so that it
    // does not stall on the path.
    const bool going_home =
        t.ai.behavior == AIB_STATION && t.local.mode == AIM_FOLLOW_PATH && t.robot.segnum != t.ai.hide_segment;
    if (going_home || t.dist <= 100_fix)
        return true;
    // A calm robot at 180 units thinks about once a second, one at 120 units twice.
    return idle > (t.dist > 150_fix ? 1_fix : 0.5_fix);
}

void update_states(Thought& t)
{
    object_ai_info& ai = t.ai;
    ai_local& local = t.local;
    // Seeing the player is enough to alarm a robot that nothing had roused.
    if (t.visibility() == PLAYER_IN_VIEW && local.player_awareness_type == AWARE_NONE)
        local.player_awareness_type = AWARE_PLAYER_COLLISION;
    // Without moving joints nothing else would bring the current state to the goal. Doing it first
    // means the table below is read with the two equal.
    if (!t.animates)
        ai.current_state = ai.goal_state;

    if (local.player_awareness_type != AWARE_NONE) {
        ai.goal_state = next_goal_state(local.player_awareness_type, ai.current_state, ai.goal_state);
        if (local.player_awareness_type == AWARE_WEAPON_HIT) {
            // Stepping down at once makes one hit order one flinch; left as it was, the robot
            // would be sent back into it each time it thinks.
            local.player_awareness_type = AWARE_PLAYER_COLLISION;
            local.player_awareness_time = AWARENESS_TIME;
        }
        if (ai.current_state == AIS_NONE)
            ai.current_state = AIS_REST;
    }

    if (ai.goal_state == AIS_FIRE) {
        // Each gun gets the order to rise. The type's gun count must not exceed AI_GUN_SLOTS, the
        // size of this array.
        std::fill_n(local.goal_state.begin(), t.type.n_guns, AIS_FIRE);
        // Once the wait is over the robot may fire without its joints having finished the move.
        if (local.next_action_time < 0)
            ai.current_state = AIS_FIRE;
    }
}

Flow face_player(Thought& t, Agitation agitation)
{
    if (t.is_refused(agitation))
        return Flow::stop;
    t.turn_to_player();
    ai_multi_send_robot_position(t.robot);
    return Flow::go_on;
}

// In a network game it holds still: its tumbling would differ from machine to machine.
Flow look_around(Thought& t)
{
    if (is_multiplayer())
        advance_current_gun(t.robot);
    else
        t.turn_randomly();
    return Flow::go_on;
}

Flow rest(Thought& t)
{
    if (t.ai.goal_state != AIS_REST || t.local.next_action_time > 0)
        return Flow::go_on;
    if (!t.sees_player()) {
        // Another gun may see more. Stopping here also keeps think() from advancing the gun a
        // second time.
        advance_current_gun(t.robot);
        return Flow::stop;
    }
    t.ai.goal_state = AIS_FIRE;
    return Flow::go_on;
}

Flow aim_and_fire(Thought& t)
{
    if (t.sees_player()) {
        if (face_player(t, AGITATION_AIM) == Flow::stop)
            return Flow::stop;
    } else if (!is_multiplayer()) {
        t.turn_randomly();
    }
    // Reached with or without a sight of the player; just a refused claim to aim skips it.
    t.attack();
    return Flow::go_on;
}

Flow act_by_state(Thought& t)
{
    if (!t.can_act())
        return Flow::go_on;

    switch (t.ai.current_state) {
    case AIS_NONE:
        // A robot without a state starts searching once the player is within 60 degrees of its
        // nose.
        if (t.ai.goal_state == AIS_REST && vm_vec_dotprod(t.robot.orient.fvec, t.to_player()) >= NOTICE_DOT)
            t.ai.goal_state = AIS_SEARCH;
        return Flow::go_on;
    case AIS_REST:
        return rest(t);
    case AIS_SEARCH:
        if (t.sees_player())
            return face_player(t, AGITATION_SEARCH);
        return t.is_refused(AGITATION_SEARCH) ? Flow::stop : look_around(t);
    case AIS_LOCK:
        if (t.sees_player())
            return face_player(t, AGITATION_LOCK);
        return is_multiplayer() ? Flow::go_on : look_around(t);
    case AIS_FLINCH:
        return Flow::go_on;
    case AIS_FIRE:
        return aim_and_fire(t);
    case AIS_RECOIL:
        if (!t.is_my_tick(4, 0))
            return Flow::go_on;
        return t.sees_player() ? face_player(t, AGITATION_RECOIL) : look_around(t);
    default:
        // A state that none of the cases handle would otherwise keep the robot idle, so both
        // states go back to rest.
        t.ai.goal_state = t.ai.current_state = AIS_REST;
        return Flow::go_on;
    }
}

// What happens in every frame, whether the robot then thinks or not.
Flow keep_up(Thought& t)
{
    // The order matters: locate_player needs the new timer to decide on a gun point, and the steps
    // after it use the distance it finds.
    run_timers(t);
    locate_player(t);
    if (feels_like_hunting(t)) {
        hunt_player(t, Difficulty_level);
        // Having just set out on a hunt, the robot skips the rest of its frame, fading and
        // animation included.
        return Flow::stop;
    }
    count_retries(t);
    if (!is_multiplayer() && Segments[t.robot.segnum].special == SEGMENT_IS_ROBOTMAKER) {
        ai_follow_path(t.robot, PLAYER_IN_SIGHT); // makes room for the next one
        return Flow::stop;
    }

    // Must come before visit_wreck, which takes just robots whose awareness has faded to nothing.
    fade_awareness(t);
    if (visit_wreck(t) == Flow::stop)
        return Flow::stop;
    // Repeated in each frame while the alarm lasts, so a hunter is pulled off its path. The door
    // opener has its own plan and is left out.
    if (is_alarmed(t) && is_hunter(t.robot) && t.robot.id != ROBOT_DOOR_OPENER)
        t.local.mode = AIM_CHASE_PLAYER;

    animate(t);
    if (t.type.boss_flag == BOSS_TELEPORTS || t.type.boss_flag == BOSS_GATES_ROBOTS)
        act_as_boss(t);
    return Flow::go_on;
}

void think(Thought& t)
{
    // Starting below zero spreads robots that thought in the same frame over the following ones.
    t.local.time_since_processed = -((object_number(t.robot) & 3) * FrameTime / 2);

    // The mode comes first since it moves the robot and may raise the goal state, which
    // update_states then turns into the state acted on.
    if (act_by_mode(t) == Flow::stop)
        return;
    update_states(t);
    if (act_by_state(t) == Flow::stop)
        return;
    if (!t.sees_player())
        advance_current_gun(t.robot); // another gun may have a clear line
}

} // namespace

void do_ai_frame(object& robot)
{
    if (!is_index_of(robot.id, Robot_info)) // a level can hand any object to the AI
        return;
    // A skipped frame stands still altogether: the timers do not run either.
    if (robot.ai_info.skip_ai_count != 0) {
        --robot.ai_info.skip_ai_count;
        return;
    }
    repair_fields(robot.ai_info);

    Thought thought(robot);
    // keep_up has to run first, since it updates the distance and idle time that the test relies
    // on.
    if (keep_up(thought) == Flow::go_on && is_time_to_think(thought))
        think(thought);
}
