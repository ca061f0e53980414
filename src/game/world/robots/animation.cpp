/*
 * Animation works in two steps that share the goal and delta angles in ai_local.
 * do_silly_animation looks up the pose for the robot's goal state, writes a target and a signed
 * rate for the joints that are off, and moves the states on once the first gun's joints have
 * arrived. ai_frame_animation then turns the joints by those rates, scaled by the frame time.
 * calc_gun_point reads the resulting angles, so a gun's position follows the animation.
 */
#include "game/world/robots/animation.h"

#include "engine/util/bounds.h"
#include "game/state/game_clock.h"
#include "game/world/robots/ai.h"

namespace {

// The pose of each ai_state.
constexpr std::array<robot_anim_state, 8> Vask_to_quen_xlate{AS_REST,   AS_REST, AS_ALERT,  AS_ALERT,
                                                             AS_FLINCH, AS_FIRE, AS_RECOIL, AS_REST};

constexpr std::array ANGLE_AXES{&vms_angvec::p, &vms_angvec::b, &vms_angvec::h};

// With 65536 units to a turn this is a sixteenth of a turn a second. The claw rate, 4096 * 24 =
// 98304, would not fit 16 bits, but divided by DELTA_SCALE it is 6144.
constexpr int JOINT_RATE = 0x1000; // fixang units a second
constexpr int DELTA_SCALE = 16;    // ai_local::delta_angles are this much smaller, to fit 16 bits
constexpr int CLAW_SPEEDUP = 24;
constexpr int JERK_SPEEDUP = 4;

// A list that is empty or reaches outside Robot_joints gives an empty span. The pose then has no
// joints to wait for and counts as reached.
std::span<const jointpos> robot_get_anim_state(const robot_info& type, int gun_slot, robot_anim_state pose)
{
    const jointlist& list = type.anim_states[gun_slot][pose];
    if (list.n_joints <= 0 || list.offset < 0 || list.offset + list.n_joints > MAX_ROBOT_JOINTS)
        return {};
    return std::span(Robot_joints).subspan(list.offset, list.n_joints);
}

// A nonzero attack_type decides alone; the pose matters only for the other robots.
int joint_rate(const robot_info& type, robot_anim_state pose)
{
    if (type.attack_type)
        return JOINT_RATE * CLAW_SPEEDUP;
    return pose == AS_RECOIL || pose == AS_FLINCH ? JOINT_RATE * JERK_SPEEDUP : JOINT_RATE;
}

// The shorter way round; half a turn counts as negative.
int angle_between(fixang from, fixang to)
{
    // The cast to 16 bits wraps the difference. From 0x7000 to -0x7000 it is -0xE000, which wraps
    // to 0x2000: a short turn forward across the seam instead of a long one back.
    return static_cast<fixang>(to - from);
}

// True when the joint is there already.
bool aim_joint(object& robot, const jointpos& goal, int rate)
{
    ai_local& local = ai_local_of(robot);
    const vms_angvec& current = robot.polyobj_info.anim_angles[goal.jointnum];
    for (const auto axis : ANGLE_AXES) {
        const int way = angle_between(current.*axis, goal.angles.*axis);
        if (way != 0) {
            local.goal_angles[goal.jointnum].*axis = goal.angles.*axis;
            local.delta_angles[goal.jointnum].*axis = static_cast<fixang>((way > 0 ? rate : -rate) / DELTA_SCALE);
        }
    }
    return current == goal.angles;
}

void achieve_gun_state(ai_local& local, int gun_slot)
{
    // A reference, so the goal itself moves on. A gun that reaches its recoil pose records
    // AIS_RECOIL as achieved and then heads for AIS_FIRE.
    ai_state& goal = local.goal_state[gun_slot];
    local.achieved_state[gun_slot] = goal;
    if (goal == AIS_RECOIL)
        goal = AIS_FIRE;
    else if (goal == AIS_FLINCH)
        goal = AIS_LOCK;
}

int joint_count(const object& robot)
{
    return Polygon_models[robot.polyobj_info.model_num].n_models;
}

} // namespace

vms_vector calc_gun_point(const object& robot, int gun)
{
    const robot_info& type = robot_type_of(robot);
    if (!in_range(gun, type.n_guns))
        gun = 0;

    // The point starts in the frame of the gun's submodel. Each pass turns it by that joint's
    // angles and adds the joint's offset, which puts it in the parent's frame, until joint 0, the
    // body, is reached. The robot's own orientation and position come last.
    vms_vector point = type.gun_points[gun];
    int joint = type.gun_submodels[gun];
    // The count bounds the walk in a model whose parents go round in a circle.
    for (int count = 0; count < MAX_SUBMODELS && joint != 0 && joint < MAX_SUBMODELS; ++count) {
        const polymodel& model = Polygon_models[type.model_num];
        const vms_matrix turn = vm_angles_2_matrix(robot.polyobj_info.anim_angles[joint]);
        point = vm_vec_add(vm_vec_rotate(point, vm_copy_transpose_matrix(turn)), model.submodel_offsets[joint]);
        joint = model.submodel_parents[joint];
    }
    return vm_vec_add(vm_vec_rotate(point, vm_copy_transpose_matrix(robot.orient)), robot.pos);
}

bool do_silly_animation(object& robot)
{
    const robot_info& type = robot_type_of(robot);
    if (type.n_guns == 0)
        return false;

    object_ai_info& ai = robot.ai_info;
    const robot_anim_state pose =
        is_index_of(ai.goal_state, Vask_to_quen_xlate) ? Vask_to_quen_xlate[ai.goal_state] : AS_REST;
    const int rate = joint_rate(type, pose);

    bool at_goal = true; // only the joints of the first gun have a say
    // There is one slot more than there are guns: a robot with two guns has slots 0, 1 and 2. Slot
    // 0 must come first, because its result decides whether the states of all slots advance.
    for (int gun_slot = 0; gun_slot <= type.n_guns; ++gun_slot) {
        // aim_joint stands before the test of the slot so that the joints of the other guns get
        // their targets too.
        for (const jointpos& goal : robot_get_anim_state(type, gun_slot, pose))
            if (in_range(goal.jointnum, joint_count(robot)) && !aim_joint(robot, goal, rate) && gun_slot == 0)
                at_goal = false;
        if (at_goal)
            achieve_gun_state(ai_local_of(robot), gun_slot);
    }
    if (at_goal)
        ai.current_state = ai.goal_state;
    return true;
}

void ai_frame_animation(object& robot)
{
    const ai_local& local = ai_local_of(robot);
    // Joint 0 is skipped: it is the body, which turns with the object's orientation.
    for (int joint = 1; joint < joint_count(robot); ++joint) {
        for (const auto axis : ANGLE_AXES) {
            fixang& angle = robot.polyobj_info.anim_angles[joint].*axis;
            const fixang goal = local.goal_angles[joint].*axis;
            if (angle == goal)
                continue;
            // Undoes the division by DELTA_SCALE. A stored 256 in a frame of 1/64 second gives 4 *
            // 16 = 64 units.
            const int step = fixmul(local.delta_angles[joint].*axis, FrameTime) * DELTA_SCALE;
            // Landing on the goal when less than a step is left keeps the joint from swinging back
            // and forth around it.
            angle = fix_abs(angle_between(angle, goal)) < fix_abs(step) ? goal : static_cast<fixang>(angle + step);
        }
    }
}
