/*
 * Holds the robot and joint tables and builds the runs of joints for each robot. robot_set_angles
 * lets joint_owners assign the submodels to the guns or the body, then appends one run per owner
 * and animation state to the joint table, and notes its start and length in the robot.
 */
#include "game/assets/robot_info.h"

std::array<robot_info, MAX_ROBOT_TYPES> Robot_info;
int N_robot_types = 0;
std::array<jointpos, MAX_ROBOT_JOINTS> Robot_joints;
int N_robot_joints = 0;

namespace {

// The gun whose arm each submodel is part of, or n_guns for the body. The root belongs to neither.
PerSubmodel<int> joint_owners(const robot_info& robot, const polymodel& model)
{
    PerSubmodel<int> owners;
    owners.fill(robot.n_guns);
    // Matches no slot, so the root never gets a joint entry.
    owners[0] = -1;
    // Climbs from each gun's submodel to the root. Where two arms share a submodel, the later gun
    // keeps it, so that no joint is listed twice.
    for (int gun = 0; gun < robot.n_guns; ++gun)
        for (int joint = robot.gun_submodels[gun]; joint != 0; joint = model.submodel_parents[joint])
            owners[joint] = gun;
    return owners;
}

} // namespace

bool robot_set_angles(robot_info& robot, const polymodel& model, const ModelPoses& poses, std::span<jointpos> joints,
                      int& joints_used)
{
    // Each submodel but the root takes one entry per state: a model of 6 needs 5 * 5 = 25. Testing
    // this first means that a refusal leaves the robot and the table unchanged.
    if (joints_used + (model.n_models - 1) * N_ANIM_STATES > std::ssize(joints))
        return false;

    const PerSubmodel<int> owners = joint_owners(robot, model);
    for (int slot = 0; slot <= robot.n_guns; ++slot) {
        for (int state = 0; state < N_ANIM_STATES; ++state) {
            jointlist& list = robot.anim_states[slot][state];
            list = {0, static_cast<std::int16_t>(joints_used)};
            for (std::int16_t joint = 0; joint < model.n_models; ++joint) {
                if (owners[joint] == slot) {
                    joints[joints_used++] = {joint, poses[state][joint]};
                    ++list.n_joints;
                }
            }
        }
    }
    return true;
}
