// The turning half of physics: rotational velocity, banking, levelling and turning impulses.
#include "game/state/game_clock.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/drag.h"
#include "game/world/objects/physics.h"

#include <algorithm>

namespace {

constexpr fix BANK_PER_TURN_RATE = 0x2762;
constexpr fix ROLL_RATE = 0x2000; // fixang a second, for banking and levelling
// A 64th of a full turn, which is 0x10000. Smaller tilts are left alone, so that the object does
// not rock about its level.
constexpr int LEVELLING_DEAD_ZONE = 0x400;
constexpr fix LEVELLING_MAX_PITCH = 0.5_fix; // as the sine of the angle between nose and floor

constexpr fix SMALL_TURN_SPEED = 0x1000;
constexpr fix SMALL_REVERSAL_SPEED = 0x2000;

// Seconds in which an impulse turns its victim.
constexpr fix SLOWEST_IMPULSE_TURN = 4.0_fix;
constexpr fix FASTEST_IMPULSE_TURN = 0.5_fix;
constexpr fix FASTEST_ROBOT_IMPULSE_TURN = 0.25_fix;
constexpr fix FAINT_IMPULSE = 256;
constexpr int FRAMES_STUNNED_BY_IMPULSE = 2;

void roll(object& obj, int angle)
{
    if (angle != 0)
        turn_object(obj, {.b = static_cast<fixang>(angle)});
}

int limit_roll(int angle)
{
    // At 0x2000 a second, a frame of a quarter second allows 0x800 either way.
    const int most = fixmul(ROLL_RATE, FrameTime);
    return std::clamp(angle, -most, most);
}

// The normal of the side that is most nearly under the object.
vms_vector nearest_floor_normal(const object& obj)
{
    const auto& sides = Segments[obj.segnum].sides;
    // The normals face into the segment, so the floor's is the one that points most nearly along
    // the object's own up.
    const side& floor = *std::ranges::max_element(
        sides, {}, [&obj](const side& s) { return vm_vec_dotprod(s.normals[0], obj.orient.uvec); });
    if (get_num_faces(floor) == 1)
        return floor.normals[0];
    return vm_vec_normalized(vm_vec_avg(floor.normals[0], floor.normals[1]));
}

// The rotational velocity about one axis that brings an angle to its goal.
fix turn_speed(fixang goal, fixang current, fix rate, fix current_speed)
{
    constexpr int FULL_TURN = 0x10000;
    int difference = goal - current;
    // Takes the shorter way round: from -0x7000 to 0x7000 is 0xE000, which becomes -0x2000.
    if (difference > FULL_TURN / 2)
        difference -= FULL_TURN;
    else if (difference < -FULL_TURN / 2)
        difference += FULL_TURN;

    fix speed = fixdiv(difference, rate);
    // Small speeds are raised so that the end of a turn does not crawl. A difference of 0x400 over
    // one second gives 0x400, then 0x1000; if that reverses the present turn, the quarter below
    // brings it back to 0x400.
    if (fix_abs(speed) < SMALL_TURN_SPEED)
        speed *= 4;
    // Damps the swinging to and fro around the goal.
    const bool reverses = (speed < 0) != (current_speed < 0);
    return reverses && fix_abs(speed) < SMALL_REVERSAL_SPEED ? speed / 4 : speed;
}

} // namespace

void check_and_fix_matrix(vms_matrix& m)
{
    // A copy, because the matrix is rewritten from its own vectors.
    const vms_matrix drifted = m;
    vm_vector_2_matrix(m, drifted.fvec, &drifted.uvec);
}

vms_angvec turn_of_frame(const vms_vector& rotvel)
{
    // A speed of FIX_ONE is one full turn a second, so 0x4000 over half a second turns by 0x2000.
    const auto angle = [](fix speed) { return static_cast<fixang>(fixmul(speed, FrameTime)); };
    return {.p = angle(rotvel.x), .b = angle(rotvel.z), .h = angle(rotvel.y)};
}

void turn_object(object& obj, const vms_angvec& angles)
{
    obj.orient = vm_matrix_x_matrix(obj.orient, vm_angles_2_matrix(angles));
}

namespace {

void set_object_turnroll(object& obj)
{
    physics_info& physics = obj.physics_info;
    const int wanted = -fixmul(physics.rotvel.y, BANK_PER_TURN_RATE);
    // The cast wraps the difference, so the bank takes the shorter way to the wanted one.
    const auto difference = static_cast<fixang>(wanted - physics.turnroll);
    physics.turnroll = static_cast<fixang>(physics.turnroll + limit_roll(difference));
}

} // namespace

void do_physics_sim_rot(object& obj)
{
    physics_info& physics = obj.physics_info;
    if (physics.rotvel == vmd_zero_vector && physics.rotthrust == vmd_zero_vector)
        return;
    // Turning is braked with two and a half times the drag of flight: 0.02 becomes 0.05.
    physics.rotvel = apply_drag_and_thrust(physics, physics.rotvel, physics.rotthrust, physics.drag * 5 / 2);

    // The bank is only for show: the turn happens about the unbanked axes.
    roll(obj, -physics.turnroll);
    turn_object(obj, turn_of_frame(physics.rotvel));
    // Must come between the two rolls: the old bank has been taken out, and the new value is what
    // the second roll puts in.
    if (physics.flags & PF_TURNROLL)
        set_object_turnroll(obj);
    roll(obj, physics.turnroll);
    // Each matrix product adds rounding errors, which would otherwise build up from frame to
    // frame.
    check_and_fix_matrix(obj.orient);
}

void do_physics_align_object(object& obj)
{
    const vms_vector up = nearest_floor_normal(obj);
    // With the nose 30 degrees or more out of the floor's plane, the object is left as it is.
    if (fix_abs(vm_vec_dotprod(up, obj.orient.fvec)) >= LEVELLING_MAX_PITCH)
        return;

    vms_matrix level;
    vm_vector_2_matrix(level, obj.orient.fvec, &up);
    // A turning ship is tilted by its turnroll on purpose. Adding it cancels that part, so the
    // levelling does not fight the bank.
    const auto angle = static_cast<fixang>(vm_vec_delta_ang(obj.orient.uvec, level.uvec, &obj.orient.fvec) +
                                           obj.physics_info.turnroll);
    if (fix_abs(angle) > LEVELLING_DEAD_ZONE)
        roll(obj, limit_roll(angle));
}

void physics_turn_towards_vector(const vms_vector& goal, object& obj, fix rate)
{
    if (goal == vmd_zero_vector)
        return;
    // The rate is a time, so doubling it halves the speed of the turn.
    if (obj.control_type == CT_MORPH)
        rate *= 2;

    vms_angvec wanted;
    vms_angvec facing;
    vm_extract_angles_vector(wanted, goal);
    vm_extract_angles_vector(facing, obj.orient.fvec);
    vms_vector& rotvel = obj.physics_info.rotvel;
    rotvel = {turn_speed(wanted.p, facing.p, rate, rotvel.x), turn_speed(wanted.h, facing.h, rate, rotvel.y), 0};
}

void phys_apply_rot(object& obj, const vms_vector& force)
{
    if (obj.movement_type != MT_PHYSICS)
        return;

    const fix strength = vm_vec_mag(force) / 8;
    const fix mass = obj.physics_info.mass;
    fix rate = SLOWEST_IMPULSE_TURN;
    // The second test keeps mass / strength within a fix.
    if (strength >= FAINT_IMPULSE && strength >= mass >> 14) {
        const bool is_robot = obj.type == OBJ_ROBOT;
        // Heavy objects turn slowly: mass 4 and strength 2 take 2 seconds. Strength 16 would give
        // 0.25, which a robot keeps and any other object has raised to 0.5.
        rate = std::max(fixdiv(mass, strength), is_robot ? FASTEST_ROBOT_IMPULSE_TURN : FASTEST_IMPULSE_TURN);
        if (is_robot)
            obj.ai_info.skip_ai_count = FRAMES_STUNNED_BY_IMPULSE;
    }
    // The force serves as the direction to face, and a zero force changes nothing.
    physics_turn_towards_vector(force, obj, rate);
}
