/*
 * Checks the parts of a robot's model: where its gun is, how its joints turn from pose to pose,
 * and how it grows into being. The fixture overwrites the shared test model and robot type with a
 * small jointed figure and three simple poses, so the results can be worked out by hand. The
 * animation and morph functions are then called directly, one frame at a time, without stepping
 * the world.
 */
#include "datagen/formats/model_code_writer.h"
#include "game/world/robots/animation.h"
#include "game/world/robots/morph.h"
#include "robot_test.h"

namespace {

// A body with an arm at x = 3, and on the arm a hand that holds the gun. The robot sits at z = 20.
class RobotModel : public RobotTest {
protected:
    // The members below are initialised before this body runs, so the level has already been
    // started when the model and type are overwritten.
    RobotModel()
    {
        datagen::ModelCode hand, arm, body;
        // Points are numbered across the whole model: 0 and 1 belong to the body, 2 to the arm and
        // 3 to the hand. The morph test relies on these numbers.
        hand.points_at(3, {{0, 0, 0}});
        arm.points_at(2, {{0, 0, 3_fix}}).submodel(2, {0, 0, 2_fix}, hand);
        body.points({{6_fix, 0, 0}, {0, -3_fix, 0}}).submodel(1, {3_fix, 0, 0}, arm);
        datagen::AssembledModel code = body.assemble();

        model.model_data = code.code;
        model.submodel_ptrs = {0, static_cast<int>(code.submodel_offsets[1]),
                               static_cast<int>(code.submodel_offsets[2])};
        model.submodel_parents = {NO_PARENT_SUBMODEL, 0, 1};
        model.submodel_offsets = {{{}, {3_fix, 0, 0}, {0, 0, 2_fix}}};
        type.gun_points[0] = {0, 0, 1_fix};
        type.gun_submodels[0] = 2;

        ModelPoses poses{};
        // Only the arm's heading differs between poses; whatever is not set here, the rest pose
        // included, stays at zero.
        poses[AS_FIRE][1].h = 0x1000;
        poses[AS_RECOIL][1].h = -0x1000;
        EXPECT_TRUE(robot_set_angles(type, model, poses, Robot_joints, N_robot_joints));
        // Undoes the half turn of start_with_robot, so that model and world axes agree.
        robot.orient = vmd_identity_matrix;
    }

    // How many frames it takes to reach the state's pose.
    int frames_to_reach(ai_state state)
    {
        robot.ai_info.goal_state = ai_local_of(robot).goal_state[0] = state;
        int frames = 0;
        // do_silly_animation sets the goal angles and notices when they are reached, and
        // ai_frame_animation does the turning, so the former has to come first. The limit of 1000
        // ends the loop if the pose is never reached.
        for (do_silly_animation(robot); robot.ai_info.current_state != state && frames < 1000; ++frames) {
            ai_frame_animation(robot);
            do_silly_animation(robot);
        }
        return frames;
    }

    void grow_for(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            do_morph_frame(robot);
    }

    object& robot = start_with_robot(MineBuilder::corridor(3), TEST_ROBOT_GUNNER, 1, AIB_STILL);
    polymodel& model = Polygon_models[TEST_MODEL_ROBOT];
    robot_info& type = Robot_info[TEST_ROBOT_GUNNER];
};

TEST_F(RobotModel, TheGunFollowsItsJointsAndTheRobot)
{
    // The offsets add up to (3, 0, 2 + 1) from the robot at z = 20. Gun numbers outside the range
    // give the same point as gun 0.
    for (const int gun : {0, 1, -2})
        EXPECT_EQ(calc_gun_point(robot, gun), vm_vec_make(3_fix, 0, 23_fix));

    // The arm's turn carries (0, 0, 3) to (3, 0, 0), so the gun is at x = 6. Turning the robot as
    // well carries (6, 0, 0) to (0, 0, -6), hence z = 14.
    robot.polyobj_info.anim_angles[1].h = QUARTER_TURN;
    EXPECT_EQ(calc_gun_point(robot, 0), vm_vec_make(6_fix, 0, 20_fix));
    robot.orient = vm_angles_2_matrix({0, 0, QUARTER_TURN});
    EXPECT_EQ(calc_gun_point(robot, 0), vm_vec_make(0, 0, 14_fix));
}

TEST_F(RobotModel, JointsTurnToEachPoseAtItsSpeed)
{
    // 0x1000 is 4096 angle units, so 64 frames mean 64 units a frame; the recoil covers 8192 in 32
    // frames, 256 a frame.
    EXPECT_EQ(frames_to_reach(AIS_FIRE), 64);
    EXPECT_EQ(robot.polyobj_info.anim_angles[1].h, 0x1000);
    EXPECT_EQ(frames_to_reach(AIS_RECOIL), 32) << "twice as far, four times as fast";
    EXPECT_EQ(ai_local_of(robot).achieved_state[0], AIS_RECOIL);
    // Once the recoil is reached, the gun is sent back to the firing pose without being asked.
    EXPECT_EQ(ai_local_of(robot).goal_state[0], AIS_FIRE);

    type.attack_type = 1;
    EXPECT_EQ(frames_to_reach(AIS_REST), 3);
    EXPECT_EQ(robot.polyobj_info.anim_angles[1].h, 0) << "the last step does not overshoot";

    type.n_guns = 0;
    EXPECT_FALSE(do_silly_animation(robot));
}

TEST_F(RobotModel, TheBodyGrowsOutOfABoxAndThenEachLimbOutOfItsJoint)
{
    morph_start(robot);
    ASSERT_EQ(robot.control_type, CT_MORPH);
    EXPECT_EQ(robot.render_type, RT_MORPH);
    const morph_data& morph = *find_morph_data(robot);
    // The body's points start half way out, at 3 of 6 and 1.5 of 3, and move at the same speed.
    // After 32 frames each has gone 1.5 further, which completes the second but not the first.
    EXPECT_EQ(morph.points[0], vm_vec_make(3_fix, 0, 0));
    EXPECT_EQ(morph.points[1], vm_vec_make(0, -1.5_fix, 0));

    grow_for(32);
    EXPECT_EQ(morph.points[0], vm_vec_make(4.5_fix, 0, 0));
    EXPECT_EQ(morph.points[1], vm_vec_make(0, -3_fix, 0));
    EXPECT_EQ(morph.submodels[1].state, morph_data::Growth::WAITING);

    // The body is done in frame 64 and the arm grows in that frame too, so after frame 95 it has
    // had 32 frames and gone 1.5 of its 3 units. It needs 64, which puts the end in frame 127.
    grow_for(32 + 31); // the arm starts in the frame in which the body is done
    EXPECT_EQ(morph.points[2], vm_vec_make(0, 0, 1.5_fix));
    grow_for(31);
    EXPECT_EQ(robot.control_type, CT_MORPH);

    grow_for(1); // the hand has no way to go
    EXPECT_EQ(robot.control_type, CT_AI);
    EXPECT_EQ(robot.render_type, RT_POLYOBJ);
    EXPECT_EQ(robot.physics_info.rotvel, vmd_zero_vector);
    EXPECT_EQ(find_morph_data(robot), nullptr);
}

TEST_F(RobotModel, OnlyFiveMaterialiseAtOnceAndOneWithoutItsSlotDies)
{
    const auto make_robot = [this]() -> object& {
        object& made = Objects[obj_create(OBJ_ROBOT, 0, 1, robot.pos, nullptr, 1_fix, CT_AI, MT_PHYSICS, RT_POLYOBJ)];
        made.polyobj_info.model_num = TEST_MODEL_ROBOT;
        morph_start(made);
        return made;
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(make_robot().control_type, CT_MORPH);
    EXPECT_EQ(make_robot().control_type, CT_AI);

    // Object 0 is the ship and 1 the fixture's robot, so 3 is one of the five that are growing.
    // Its deletion makes room for another.
    obj_delete(3);
    object& last = make_robot();
    EXPECT_EQ(last.control_type, CT_MORPH);

    // Drops the growth data while the robot is still under CT_MORPH. Such a robot could never
    // finish, so the next frame marks it for removal.
    init_morphs();
    do_morph_frame(last);
    EXPECT_TRUE(last.flags & OF_SHOULD_BE_DEAD);
}

TEST_F(RobotModel, AModelWithTooManyPointsIsThereAtOnce)
{
    // The two points get the numbers MAX_MORPH_POINTS - 1 and MAX_MORPH_POINTS, and the second is
    // one too many.
    model.model_data = datagen::ModelCode().points_at(MAX_MORPH_POINTS - 1, {{}, {}}).assemble().code;
    model.n_models = 1;
    morph_start(robot);
    EXPECT_EQ(robot.control_type, CT_AI);
}

} // namespace
