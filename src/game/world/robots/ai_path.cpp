/*
 * Paths are runs of points in a store that all robots share; a robot holds only the start, length,
 * index and direction of its own. The create functions search a path, claim its points and set the
 * mode or submode that tells what it is for. In each frame ai_follow_path makes sure that a path
 * exists, lets a fleeing robot replace it, skips the points already reached and sets the velocity
 * for the next. Any creation can end with the store reset, so the path is looked up again through
 * robot_path and tested for being empty.
 */
#include "game/world/robots/ai_path.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/world/mine/fvi.h"
#include "game/world/robots/ai_move.h"

#include <algorithm>

namespace {

// In segments.
constexpr int SHORT_PATH = 3;
constexpr int FIRST_ESCAPE = 5;
constexpr int ESCAPE = 7;

// Differs from -1, which set_out_for takes for a missing segment and refuses.
constexpr int NO_END_SEGMENT = -2;
constexpr fix ARRIVAL_DIST = 2_fix;
// A cosine: the goal lies within about 20 degrees of straight behind.
constexpr fix WRONG_WAY_DOT = -0.9375_fix;
constexpr fix STEERING_TIME = FIX_ONE / 30; // in this long, half of the way to the goal is added to the course
constexpr int KEEP_STATION_CHANCE = 8192;   // of D_RAND_MAX; otherwise a stuck guard settles where it is

// False when the store had to be reset, which leaves the robot without a path.
bool give_path(object& robot, PathQuery query)
{
    query.start_seg = robot.segnum;
    const int count = create_path_points(robot, query);
    object_ai_info& ai = robot.ai_info;
    ai.cur_path_index = 0;
    // hide_index and path_length are not touched here on failure, though the index is already back
    // at 0.
    if (count == -1)
        return false;
    // The new points start at the free end of the store, so their start has to be noted before
    // claim_path_points takes them out of the free part.
    ai.hide_index = static_cast<std::int16_t>(Point_segs_free_ptr);
    ai.path_length = static_cast<std::int16_t>(count);
    return claim_path_points(count);
}

// Sets out for the segment, and forgets what had roused the robot.
bool set_out_for(object& robot, int segnum, int max_length, bool safety)
{
    ai_local& local = ai_local_of(robot);
    local.time_player_seen = GameTime64;
    // Without a segment no search is made. On failure the mode and the awareness stay as they
    // were, but time_player_seen has already been renewed.
    const bool found =
        segnum != -1 &&
        give_path(robot, {.end_seg = segnum, .max_depth = max_length, .random_order = true, .safety = safety});
    if (found) {
        robot.ai_info.path_dir = 1;
        local.mode = AIM_FOLLOW_PATH;
        local.player_awareness_type = AWARE_NONE;
    }
    maybe_ai_path_garbage_collect();
    return found;
}

bool is_fleeing(const object& robot)
{
    return ai_local_of(robot).mode == AIM_RUN_FROM_PLAYER;
}

void find_escape_from_player(object& robot)
{
    // The path has to start in the robot's own segment, so the player's cannot be avoided when
    // both share it; -1 then avoids none.
    create_escape_path(robot, ESCAPE, robot.segnum == ConsoleObject->segnum ? -1 : ConsoleObject->segnum);
}

// After a turn at an end of the path the index lies just outside it.
int clamped_index(const object& robot)
{
    // The path must have at least one point, or the upper bound falls below the lower. In a path
    // of 5, index -1 gives 0 and index 5 gives 4.
    return std::clamp<int>(robot.ai_info.cur_path_index, 0, robot.ai_info.path_length - 1);
}

vms_vector current_point(const object& robot)
{
    return robot_path(robot)[clamped_index(robot)].point;
}

// Sees to it that the robot has a path worth following, or else returns false.
bool prepare_path(object& robot)
{
    const object_ai_info& ai = robot.ai_info;
    if (robot_path(robot).empty()) {
        if (is_fleeing(robot))
            create_escape_path(robot, FIRST_ESCAPE);
        else
            create_path(robot);
    }
    // A path that reaches past the free end overlaps points that others may claim, so no path in
    // the store can be relied on.
    if (ai.hide_index + ai.path_length > Point_segs_free_ptr)
        ai_reset_all_paths();

    // Catches a failed creation and the reset above as well as a path of one point, which leads
    // nowhere. A fleeing robot gets a new path but flies it only from the next frame; others stop.
    if (robot_path(robot).size() < 2) {
        if (is_fleeing(robot))
            find_escape_from_player(robot);
        else
            ai_local_of(robot).mode = AIM_STILL;
        return false;
    }
    // Odd, and kept: a hiding robot counts as hidden as soon as it has a path to its hiding place.
    return !(ai.submode == PATH_TO_GOAL && ai.behavior == AIB_HIDE);
}

// False for a robot that feels safe, and slows down.
bool keep_fleeing(object& robot, Visibility player_visibility)
{
    ai_local& local = ai_local_of(robot);
    if (player_visibility == PLAYER_HIDDEN && local.player_awareness_type == AWARE_NONE) {
        // Loses speed gradually: a frame of 1/30 keeps about 98 percent, and even a very long one
        // keeps half.
        vm_vec_scale(robot.physics_info.velocity, std::max(0.5_fix, 1_fix - FrameTime / 2));
        return false;
    }

    // An escape path is flown with path_dir 1, so the points still to come are those from the
    // index to the end.
    const auto ahead = robot_path(robot).subspan(clamped_index(robot));
    const bool player_in_the_way = std::ranges::find(ahead, ConsoleObject->segnum, &point_seg::segnum) != ahead.end();
    if (player_in_the_way || robot.ai_info.cur_path_index >= robot.ai_info.path_length)
        find_escape_from_player(robot);
    // Renewed in each frame with the player visible. Losing sight of the player is then not enough
    // to slow the robot down; its awareness must also have returned to AWARE_NONE.
    if (player_visibility != PLAYER_HIDDEN) {
        local.player_awareness_type = AWARE_ROBOT_FIRED;
        local.player_awareness_time = 1_fix;
    }
    // A new escape path may have failed, and travel needs at least one point.
    return !robot_path(robot).empty();
}

// A patrol goes round when it can fly straight to the other end of its route, and else turns back.
void loop_or_turn_back(object& robot)
{
    object_ai_info& ai = robot.ai_info;
    // The index has just left the path, below 0 or at path_length, and its side tells which end
    // was passed.
    const int other_end = ai.cur_path_index < 0 ? ai.path_length - 1 : 0;
    const fvi_query query{.p0 = robot.pos,
                          .p1 = robot_path(robot)[other_end].point,
                          .startseg = robot.segnum,
                          .rad = robot.size,
                          .thisobjnum = object_number(robot)};
    // Only a wall makes it turn back; an object in the way does not. Take a path of 5 flown
    // forward to index 5: with a clear way the index becomes 0, otherwise path_dir becomes -1 and
    // the next travel clamps the index to 4.
    if (find_vector_intersection(query).hit_type == HIT_WALL)
        ai.path_dir = static_cast<std::int8_t>(-ai.path_dir);
    else
        ai.cur_path_index = static_cast<std::int16_t>(other_end);
}

// Decides what comes after the last point. False when the robot does not steer in this frame.
bool pass_end_of_path(object& robot)
{
    const object_ai_info& ai = robot.ai_info;
    // A reference, because the create functions below change the mode, and AIM_STILL has to
    // overrule what they set.
    ai_mode& mode = ai_local_of(robot).mode;
    if (mode == AIM_HIDE) {
        mode = AIM_STILL;
        return false;
    }
    if (ai.behavior == AIB_STATION) {
        create_path_to_station(robot, STATION_PATH_LENGTH);
        // The search is limited in length and may end short of the station; the robot then stays
        // where it is instead of travelling on.
        if (!path_leads_to_station(robot))
            mode = AIM_STILL;
        return false;
    }

    // A robot that follows a path without AIB_FOLLOW_PATH as its behavior is no patrol, so at the
    // end it goes after the player.
    if (mode == AIM_FOLLOW_PATH && ai.behavior != AIB_FOLLOW_PATH)
        create_path_to_player(robot, HUNTING_PATH_LENGTH, true);
    else if (mode == AIM_RUN_FROM_PLAYER)
        find_escape_from_player(robot);
    else
        loop_or_turn_back(robot);
    return true;
}

// Adds half of the goal direction for each STEERING_TIME that the frame lasts. At 1/60 of a
// second, course (1, 0, 0) and goal (0, 1, 0) give (1, 0.25, 0) before normalizing.
vms_vector bend_course(const vms_vector& course, const vms_vector& to_goal)
{
    const auto bend = [](fix from, fix toward) {
        const fix half = toward / 2;
        // Multiplied as double, since the product of two fix values could overflow in a long
        // frame.
        return static_cast<fix>(from + static_cast<double>(half) * FrameTime / STEERING_TIME);
    };
    return vm_vec_normalized_quick({bend(course.x, to_goal.x), bend(course.y, to_goal.y), bend(course.z, to_goal.z)});
}

void ai_path_set_orient_and_vel(object& robot, const vms_vector& goal_point)
{
    const robot_info& type = robot_type_of(robot);
    const fix max_speed = type.max_speed[Difficulty_level];
    const bool fleeing = is_fleeing(robot);

    vms_vector& velocity = robot.physics_info.velocity;
    const vms_vector to_goal = vm_vec_normalized_dir_quick(goal_point, robot.pos).dir;
    const fix dot = vm_vec_dotprod(to_goal, vm_vec_normalized_quick(robot.orient.fvec));
    // The old velocity gives only its direction; its speed is dropped. With the goal almost
    // straight behind, the course is not bent but set to the goal at once.
    const vms_vector course = dot < WRONG_WAY_DOT ? to_goal : bend_course(vm_vec_normalized_quick(velocity), to_goal);

    // Full speed only when facing the goal; backward it creeps.
    const fix throttle = dot < 0 ? -dot / 4 : dot;
    // At a top speed of 40, a dot of 1 gives 40, 0.5 gives 20, 0 stops the robot while it turns,
    // and -1 gives 10. Fleeing raises each by half.
    velocity = vm_vec_copy_scale(course, fixmul(fleeing ? max_speed * 3 / 2 : max_speed, throttle));
    // In flight the difficulty does not count: the last turn_time in the table is used, and
    // halved.
    ai_turn_towards_vector(to_goal, robot, fleeing ? type.turn_time.back() / 2 : type.turn_time[Difficulty_level]);
}

// Passes the points that are as good as reached, and steers for the next.
void travel(object& robot, fix dist)
{
    object_ai_info& ai = robot.ai_info;
    // Stored, not just used, because the loop steps on from this index.
    ai.cur_path_index = static_cast<std::int16_t>(clamped_index(robot));
    vms_vector goal = current_point(robot);

    // Two frames of flight and a little more, so that a fast robot does not overshoot a point and
    // circle back to it. At speed 60 and a frame of 1/30 it is 2 * 2 + 2 = 6.
    const fix reach = 2 * fixmul(vm_vec_mag_quick(robot.physics_info.velocity), FrameTime) + ARRIVAL_DIST;
    while (dist < reach) {
        // Without a direction the index would never move and the loop would not end.
        if (ai.path_dir == 0) {
            create_path_to_player(robot, SHORT_PATH, true);
            break;
        }
        ai.cur_path_index = static_cast<std::int16_t>(ai.cur_path_index + ai.path_dir);
        // Tested before current_point, which would clamp the index and hide that the end was
        // passed. After the break the robot still steers for the last point; a new path takes
        // effect in the next frame.
        if (!in_range(ai.cur_path_index, ai.path_length)) {
            if (!pass_end_of_path(robot))
                return;
            break;
        }
        goal = current_point(robot);
        dist = vm_vec_dist_quick(goal, robot.pos);
    }
    ai_path_set_orient_and_vel(robot, goal);
}

} // namespace

void create_n_segment_path(object& robot, int length, int avoid_seg)
{
    // The result is not needed: if no path came about, prepare_path finds it empty and tries
    // again.
    give_path(robot, {.end_seg = NO_END_SEGMENT, .max_depth = length, .random_order = true, .avoid_seg = avoid_seg});
    robot.ai_info.path_dir = 1;
    robot.ai_info.submode = PATH_TO_NOWHERE;
    ai_local_of(robot).mode = AIM_FOLLOW_PATH;
    maybe_ai_path_garbage_collect();
}

void create_escape_path(object& robot, int length, int avoid_seg)
{
    create_n_segment_path(robot, length, avoid_seg);
    // Must follow the call, which sets AIM_FOLLOW_PATH.
    ai_local_of(robot).mode = AIM_RUN_FROM_PLAYER;
}

void create_path_to_player(object& robot, int max_length, bool safety)
{
    // Kept even if no path is found, so that create_path can head for this segment later.
    ai_local_of(robot).goal_segment = ConsoleObject->segnum;
    if (set_out_for(robot, ConsoleObject->segnum, max_length, safety))
        robot.ai_info.submode = PATH_TO_PLAYER;
}

void create_path_to_station(object& robot, int max_length)
{
    set_out_for(robot, robot.ai_info.hide_segment, max_length, true);
}

void create_path(object& robot)
{
    const int goal = ai_local_of(robot).goal_segment;
    if (goal == -1) {
        create_n_segment_path(robot, SHORT_PATH);
        return;
    }
    // Unlike the other creators this leaves the mode alone, so a robot keeps doing what it did
    // when its path ran out.
    give_path(robot, {.end_seg = goal});
    robot.ai_info.path_dir = 1;
    robot.ai_info.submode = PATH_TO_GOAL;
    maybe_ai_path_garbage_collect();
}

bool path_leads_to_station(const object& robot)
{
    const std::span<const point_seg> path = robot_path(robot);
    // The search may stop short of its goal, so the last point is what tells; an empty path has
    // none to look at.
    return !path.empty() && path.back().segnum == robot.ai_info.hide_segment;
}

void ai_follow_path(object& robot, Visibility player_visibility)
{
    if (!prepare_path(robot))
        return;
    const fix dist = vm_vec_dist_quick(current_point(robot), robot.pos);
    if (!is_fleeing(robot) || keep_fleeing(robot, player_visibility))
        travel(robot, dist);
}

void attempt_to_resume_path(object& robot)
{
    object_ai_info& ai = robot.ai_info;
    // Settling makes the current segment the new station, so a guard that keeps getting stuck
    // gives up the old one.
    if (ai.behavior == AIB_STATION && d_rand() > KEEP_STATION_CHANCE) {
        ai.hide_segment = robot.segnum;
        ai_local_of(robot).mode = AIM_STILL;
    }

    // One point back against the direction of travel: index 3 with path_dir 1 gives 2. From index
    // 0 it would be -1, so the robot is moved off the wall and gets a new path to its station.
    const int previous = ai.cur_path_index - ai.path_dir;
    if (in_range(previous, ai.path_length)) {
        ai.cur_path_index = static_cast<std::int16_t>(previous);
    } else {
        move_towards_segment_center(robot);
        create_path_to_station(robot, STATION_PATH_LENGTH);
    }
}
