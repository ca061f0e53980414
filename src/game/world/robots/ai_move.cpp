/*
 * Works out a robot's push and turn for one frame from the way to the player, the distance and any
 * shot flying at it. ai_move_relative_to_player makes the choice and hands over to one of the
 * movers. Those add an acceleration scaled by FrameTime to the velocity and then call brake_above,
 * so speed builds up over frames and is trimmed at the end. The turning functions work on the
 * orientation or the spin instead. Only move_towards_segment_center sets the position directly.
 */
#include "game/world/robots/ai_move.h"

#include "engine/fixmath/random.h"
#include "game/assets/robot_ids.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/death.h"
#include "game/world/objects/physics.h"

namespace {

// Units a second, each second.
constexpr int BACKING_ACCELERATION = 16;
constexpr int STEERING_ACCELERATION = 32;
constexpr int CRUISING_ACCELERATION = 64;

// A cosine: up to about 41 degrees between the flight and the nose still counts as on course.
constexpr fix ON_COURSE_DOT = 0.75_fix;
constexpr fix MIN_TURNED_LENGTH = FIX_ONE / 256; // anything shorter has no direction to speak of

// Added whole on each call, not scaled by FrameTime like the accelerations above.
constexpr fix TUMBLE_PUSH = 0x400;
constexpr fix MAX_TUMBLE = 0x2000;

// Of D_RAND_MAX.
constexpr int TUMBLE_CHANCE = 0x7400;
constexpr int CLAWER_CIRCLE_CHANCE = 0x2000;

constexpr fix CLAWER_WAITING_DIST = 30_fix;
constexpr fix DODGE_DIST = 80_fix;
constexpr fix DODGE_DOT = 0.875_fix; // how straight at the robot a shot must fly

fix max_speed_of(const object& robot)
{
    return robot_type_of(robot).max_speed[Difficulty_level];
}

// Takes off a quarter per call instead of clamping, so a robot that is far too fast slows down
// over several frames. With a limit of 40, a speed of 60 becomes 45, and 33.75 on the next call.
void brake_above(object& robot, fix max_speed)
{
    vms_vector& v = robot.physics_info.velocity;
    if (vm_vec_mag_quick(v) > max_speed)
        v = {v.x * 3 / 4, v.y * 3 / 4, v.z * 3 / 4};
}

// One of four ways to sidestep. It changes every 32 ticks, at a different moment for each robot.
int sidestep_choice(const object& robot)
{
    const int objnum = object_number(robot);
    // Robot 5 at tick 100: 3 * 5 + 100 = 115, shifted to 3, and 3 ^ 5 = 6, whose low two bits give
    // way 2.
    return (((3 * objnum + d_tick_count) >> 5) ^ objnum) & 3;
}

// Cuts the rate only once it is past the limit in either direction: 0x2400 drops to 0x900, while
// 0x2000 itself stays. The spin thus swings below the limit instead of sticking to it.
fix damp_tumble(fix rate)
{
    return fix_abs(rate) > MAX_TUMBLE ? rate / 4 : rate;
}

// The renderer marks a robot that is in the line of the player's latest shot.
const object* danger_laser_of(const object& robot)
{
    const object_ai_info& ai = robot.ai_info;
    if (!is_valid_objnum(ai.danger_laser_num))
        return nullptr;
    const object& shot = Objects[ai.danger_laser_num];
    // The slot may hold another object by now, so the number alone proves nothing; type and
    // signature must match too.
    return shot.type == OBJ_WEAPON && shot.signature == ai.danger_laser_signature ? &shot : nullptr;
}

bool sees_shot_coming(const object& robot, const object& shot)
{
    const Bearing to_shot = vm_vec_normalized_dir(shot.pos, robot.pos);
    // The field of view is a cosine, so a smaller value means a wider view. A shot behind the
    // robot goes unnoticed however close it is.
    if (to_shot.dist >= DODGE_DIST ||
        vm_vec_dotprod(to_shot.dir, robot.orient.fvec) <= robot_type_of(robot).field_of_view[Difficulty_level])
        return false;
    // A polygon model points where it flies, so its nose gives the course; other shots have only
    // their velocity to go by.
    const vms_vector course =
        shot.render_type == RT_POLYOBJ ? shot.orient.fvec : vm_vec_normalized(shot.physics_info.velocity);
    return vm_vec_dotprod(course, vm_vec_negated(to_shot.dir)) > DODGE_DOT;
}

void move_around_player(object& robot, const vms_vector& to_player, int fast_flag)
{
    if (fast_flag == 0)
        return;

    const auto [x, y, z] = to_player;
    // Quarter turns of the direction about the y or the z axis; the part along that axis is kept.
    // For a player at (1, 0, 0) they are (0, 0, -1), (0, 0, 1), (0, 1, 0) and (0, -1, 0).
    const std::array<vms_vector, 4> sidesteps{{{z, y, -x}, {-z, y, x}, {-y, x, z}, {y, -x, z}}};
    vms_vector push = vm_vec_copy_scale(sidesteps[sidestep_choice(robot)], FrameTime * STEERING_ACCELERATION);

    const robot_info& type = robot_type_of(robot);
    // Only a dodge is strengthened, and only with the player in view. CIRCLE_STEADILY is negative
    // and keeps the plain push.
    if (fast_flag > 0 && vm_vec_dotprod(to_player, robot.orient.fvec) > type.field_of_view[Difficulty_level]) {
        // Damage makes the dodge weaker: with a fast_flag of 2, full shields scale the push by 3
        // and half shields by 2.5. The clamp holds the share between 0 and 1 even if the shields
        // are below zero or above the type's strength.
        const fix health = std::clamp(fixdiv(robot.shields, type.strength), 0, 1_fix);
        vm_vec_scale(push, health + int_to_fix(fast_flag));
    }
    vm_vec_add2(robot.physics_info.velocity, push);
    brake_above(robot, max_speed_of(robot));
}

// Keeps out of reach between blows.
void move_as_clawer(object& robot, fix dist_to_player, const vms_vector& to_player)
{
    // next_action_time is the wait until the next blow, so the robot closes in again when a
    // quarter of its firing wait is left. A dead player is never approached.
    const bool recovering =
        ai_local_of(robot).next_action_time > robot_type_of(robot).firing_wait[Difficulty_level] / 4;
    if (!Player_is_dead && !(recovering && dist_to_player < CLAWER_WAITING_DIST))
        move_towards_vector(robot, to_player);
    else if (d_rand() < CLAWER_CIRCLE_CHANCE)
        move_around_player(robot, to_player, CIRCLE_STEADILY);
    else
        move_away_from_player(robot, to_player, true);
}

} // namespace

// Adds a share of the goal to the nose direction, so the turn slows as it nears the goal. With a
// turn_time of half a second and a frame of 1/30, that share is 1/15. ROBOT_PHYSICS_TURNER leaves
// the turning to the physics.
void ai_turn_towards_vector(const vms_vector& goal, object& robot, fix turn_time)
{
    if (robot.id == ROBOT_PHYSICS_TURNER) {
        physics_turn_towards_vector(goal, robot, turn_time);
        return;
    }

    vms_vector forward = goal;
    // Close enough to the goal, the robot snaps onto it; the longer the frame, the wider this
    // margin.
    if (vm_vec_dotprod(goal, robot.orient.fvec) < 1_fix - FrameTime / 2) {
        vms_vector turned = vm_vec_scale_add(robot.orient.fvec, goal, fixdiv(FrameTime, turn_time));
        // Opposite vectors can cancel each other out. No direction is left then, and the robot
        // takes the goal at once.
        if (vm_vec_normalize_quick(turned) >= MIN_TURNED_LENGTH)
            forward = turned;
    }
    // Copied first, because the call overwrites the matrix that holds it. The old right vector
    // keeps the robot from rolling as it turns.
    const vms_vector right = robot.orient.rvec;
    vm_vector_2_matrix(robot.orient, forward, nullptr, &right);
}

void ai_turn_randomly(const vms_vector& goal, object& robot, fix turn_time, Visibility previous_visibility)
{
    if (previous_visibility != PLAYER_HIDDEN && d_rand() > TUMBLE_CHANCE) {
        ai_turn_towards_vector(goal, robot, turn_time);
        return;
    }

    vms_vector& rate = robot.physics_info.rotvel;
    // The order matters, as each axis feeds on the values just changed. From rest, y becomes 1024,
    // x 1024 / 6 = 170, and z 170 / 10 = 17.
    rate.y += TUMBLE_PUSH;
    rate.x += rate.y / 6;
    rate.y += rate.z / 4;
    rate.z += rate.x / 10;
    rate = {damp_tumble(rate.x), damp_tumble(rate.y), damp_tumble(rate.z)};
}

void move_towards_vector(object& robot, const vms_vector& direction)
{
    vms_vector& v = robot.physics_info.velocity;
    // Flying well off its nose, the robot first loses half its old velocity, so that the sideways
    // drift dies out quickly.
    if (vm_vec_dotprod(vm_vec_normalized(v), robot.orient.fvec) < ON_COURSE_DOT) {
        v = vm_vec_scale_add({v.x / 2, v.y / 2, v.z / 2}, direction, FrameTime * STEERING_ACCELERATION);
    } else {
        const vms_vector push = vm_vec_copy_scale(direction, FrameTime * CRUISING_ACCELERATION);
        // The factor grows with the difficulty, from 1.25 at level 0 to 2.25 at level 4.
        vm_vec_scale_add2(v, push, int_to_fix(Difficulty_level + 5) / 4);
    }
    // A robot with an attack_type has to reach the player to strike, so it may close in at twice
    // its top speed.
    brake_above(robot, max_speed_of(robot) * (robot_type_of(robot).attack_type ? 2 : 1));
}

void move_away_from_player(object& robot, const vms_vector& to_player, bool sideways)
{
    vms_vector& v = robot.physics_info.velocity;
    vm_vec_scale_add2(v, to_player, -FrameTime * BACKING_ACCELERATION);
    if (sideways) {
        const int choice = sidestep_choice(robot);
        const fix push = FrameTime * STEERING_ACCELERATION;
        // Choice 0 is up, 1 down, 2 right and 3 left, as seen from the robot itself.
        vm_vec_scale_add2(v, choice < 2 ? robot.orient.uvec : robot.orient.rvec, choice % 2 == 0 ? push : -push);
    }
    brake_above(robot, max_speed_of(robot));
}

bool ai_move_relative_to_player(object& robot, fix dist_to_player, const vms_vector& to_player, fix circle_distance,
                                bool evade_only)
{
    const robot_info& type = robot_type_of(robot);
    if (const object* shot = danger_laser_of(robot)) {
        // While the marked shot exists, the robot either dodges it or makes no move here at all;
        // the distance rules below wait until it is gone.
        if (!sees_shot_coming(robot, *shot))
            return false;
        move_around_player(robot, to_player, type.evade_speed[Difficulty_level]);
        return true;
    }
    if (evade_only && !type.attack_type)
        return false;

    // The marked shot no longer exists, so its number is forgotten before the ordinary movement.
    // With a circle_distance of 40, the robot backs off below 40, circles from 40 up to 80 and
    // closes in from 80.
    robot.ai_info.danger_laser_num = -1;
    if (type.attack_type)
        move_as_clawer(robot, dist_to_player, to_player);
    else if (dist_to_player < circle_distance)
        move_away_from_player(robot, to_player, false);
    else if (dist_to_player < 2 * circle_distance)
        move_around_player(robot, to_player, CIRCLE_STEADILY);
    else
        move_towards_vector(robot, to_player);
    return false;
}

// By its own radius at most, which is as deep as it can be in a wall.
void move_towards_segment_center(object& robot)
{
    const vms_vector center = compute_segment_center(Segments[robot.segnum]);
    const Bearing bearing = vm_vec_normalized_dir(center, robot.pos);
    const vms_vector step = vm_vec_scale_add(robot.pos, bearing.dir, robot.size);
    // The step is taken only if it ends inside the segment, so that segnum stays true. With a
    // radius of 4, a robot 10 away from the center moves by 4, and one 3 away lands on it.
    robot.pos = bearing.dist > robot.size && segment_contains(robot.segnum, step) ? step : center;
}

int openable_doors_in_segment(const object& robot)
{
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        const wall* w = wall_on_side(Segments[robot.segnum], sidenum);
        // A side without a wall yields null, and a door that is already opening is not in the
        // closed state, so both are passed over.
        if (w && is_plain_door(*w) && w->state == WALL_DOOR_CLOSED)
            return sidenum;
    }
    return -1;
}

bool is_plain_door(const wall& w)
{
    return w.type == WALL_DOOR && w.keys == WALL_KEY_NONE && !(w.flags & WALL_DOOR_LOCKED);
}
