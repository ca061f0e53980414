/*
 * Checks what makes a robot aware of the player and whether it sees the ship. The hearing tests
 * put noises into the event queue, run AI frames to spread them through the mine and then read the
 * awareness out of Ai_local_info. The sight tests bypass the frame: they set Believed_player_pos
 * and ask compute_vis_and_vec directly. Agitation is one global number that noises raise and that
 * widens what a robot sees.
 */
#include "game/world/robots/ai_senses.h"

#include "game/assets/weapon_ids.h"
#include "robot_test.h"
#include "support/heard_sounds.h"

using testing::ElementsAre;

namespace {

// A robot in each of segments 1 to 6, and a door that must not muffle anything.
class Senses : public RobotTest {
protected:
    Senses()
    {
        MineBuilder mine = MineBuilder::corridor(7);
        mine.add_door(2, SIDE_AHEAD);
        // Robots are added in segment order after the ship, so Objects[n] is the robot in segment
        // n and the tests use the two numbers alike.
        for (int segnum = 1; segnum <= 6; ++segnum)
            mine.add_robot(TEST_ROBOT_GUNNER, segnum, AIB_STILL);
        start_test_level(mine.level);
    }

    static std::vector<int> awareness()
    {
        std::vector<int> types;
        // Entry 0 belongs to the ship and is skipped.
        for (const ai_local& local : std::span(Ai_local_info).subspan(1, 6))
            types.push_back(local.player_awareness_type);
        return types;
    }
};

TEST_F(Senses, NoiseCarriesFourSegmentsAndNeverCalmsARobot)
{
    create_awareness_event(ship(), AWARE_WALL_HIT);
    do_ai_frame_all();
    EXPECT_THAT(awareness(), ElementsAre(2, 2, 2, 2, 0, 0));

    create_awareness_event(Objects[6], AWARE_WEAPON_HIT);
    create_awareness_event(Objects[3], AWARE_ROBOT_FIRED);
    do_ai_frame_all();
    // The hit at robot 6 counts 4 in its own segment and 3 up to four segments away, which lifts
    // robots 2 to 5. Robot 1 is five away and keeps its 2, as the shot at robot 3 reaches it but
    // is too weak to change it.
    EXPECT_THAT(awareness(), ElementsAre(2, 3, 3, 3, 3, 4));
}

TEST_F(Senses, AwarenessFadesAStepAtATime)
{
    create_awareness_event(ship(), AWARE_PLAYER_COLLISION);
    do_ai_frame_all();
    run_world(2_fix);
    for (const int type : {3, 2, 1, 0}) { // at 2, 4, 6 and 8 s
        EXPECT_EQ(ai_local_of(Objects[4]).player_awareness_type, type);
        // Only this robot's AI runs here, so the loop adds up FrameTime itself to cover two
        // seconds.
        for (fix time = 0; time < 2_fix; time += FrameTime)
            do_ai_frame(Objects[4]);
    }
}

TEST_F(Senses, TheLouderANoiseTheMoreOftenItAgitates)
{
    object bullet = ship();
    bullet.id = WEAPON_ID_VULCAN;
    struct Case {
        const object& source;
        awareness_type type;
        int in_a_thousand;
    };
    const Case cases[] = {{ship(), AWARE_ROBOT_FIRED, 0},
                          {ship(), AWARE_WALL_HIT, 167},
                          {ship(), AWARE_WEAPON_HIT, 375},
                          {bullet, AWARE_WEAPON_HIT, 38}};
    for (const Case& c : cases) {
        int rises = 0;
        for (int i = 0; i < 10000; ++i) {
            Overall_agitation = 0;
            create_awareness_event(c.source, c.type);
            // Emptying the queue each time keeps it from filling up, so every trial meets the same
            // conditions.
            clear_awareness_events();
            rises += Overall_agitation;
        }
        // Rises in 10000 trials divided by 10 give a rate per thousand, with a fifth allowed
        // either way: 375 passes from 300 to 450. A rate of 0 has no margin and must never rise.
        EXPECT_NEAR(rises / 10.0, c.in_a_thousand, c.in_a_thousand / 5.0);
    }

    for (int i = 0; i < 1000; ++i)
        create_awareness_event(ship(), AWARE_WEAPON_HIT);
    EXPECT_EQ(Overall_agitation, 100) << "a full queue does not stop it, but the cap does";
}

TEST_F(Senses, SightDependsOnWallsOnFacingAndOnAgitation)
{
    Believed_player_pos = ship().pos;
    const auto visibility = [](int objnum, const vms_vector& facing) {
        vm_vector_2_matrix(Objects[objnum].orient, facing);
        return compute_vis_and_vec(Objects[objnum], Objects[objnum].pos).visibility;
    };
    // The door at z = 50 stands between robot 3 at z = 60 and the ship at the origin, so facing
    // the ship does not help.
    EXPECT_EQ(visibility(3, {0, 0, -1_fix}), PLAYER_HIDDEN);
    EXPECT_EQ(visibility(2, {0, 0, -1_fix}), PLAYER_IN_VIEW) << "robots see through each other";
    EXPECT_EQ(visibility(1, {1_fix, 0, 0}), PLAYER_IN_SIGHT);
    Overall_agitation = 65;
    EXPECT_EQ(visibility(1, {1_fix, 0, 0}), PLAYER_IN_VIEW);
}

TEST_F(Senses, ARobotCallsOutOnFirstSightButNotAfterAGlimpse)
{
    constexpr int SEE = 170;
    constexpr int ATTACK = 171;
    Robot_info[TEST_ROBOT_GUNNER].see_sound = SEE;
    Robot_info[TEST_ROBOT_GUNNER].attack_sound = ATTACK;
    HeardSounds heard;
    object& robot = Objects[2];
    vm_vector_2_matrix(robot.orient, {0, 0, -1_fix});
    const auto look_at = [&](fix time, fix player_z) {
        GameTime64 = time;
        Believed_player_pos = {0, 0, player_z};
        compute_vis_and_vec(robot, robot.pos);
        return heard.take();
    };
    constexpr fix AHEAD = 0, AT_ITS_BACK = 46_fix, BEHIND_THE_DOOR = 80_fix;

    EXPECT_THAT(look_at(1_fix, AHEAD), ElementsAre(SEE));
    EXPECT_THAT(look_at(1.1_fix, BEHIND_THE_DOOR), ElementsAre());
    // The player was last seen 0.4 s ago, too short a loss to count as a new first sight. At 1.6 s
    // the robot comes from merely in sight to in view, which earns the attack sound instead.
    EXPECT_THAT(look_at(1.4_fix, AHEAD), ElementsAre());
    EXPECT_THAT(look_at(1.5_fix, AT_ITS_BACK), ElementsAre());
    EXPECT_THAT(look_at(1.6_fix, AHEAD), ElementsAre(ATTACK));
    EXPECT_THAT(look_at(1.9_fix, AHEAD), ElementsAre());
    EXPECT_THAT(look_at(4.1_fix, AHEAD), ElementsAre(ATTACK)) << "and again every so often";
}

TEST_F(Senses, ARobotWhoseGunIsInTheRockLooksFromItsCentreAndMovesOff)
{
    Believed_player_pos = ship().pos;
    object& robot = Objects[1];
    // The wall is at x = 10, so a gun at x = 12 is outside the mine. The robot ends 4 units nearer
    // the middle, at x = 5.
    move_object_to(robot, {9_fix, 0, 20_fix});
    EXPECT_NE(compute_vis_and_vec(robot, {12_fix, 0, 20_fix}).visibility, PLAYER_HIDDEN);
    EXPECT_EQ(robot.pos, vm_vec_make(5_fix, 0, 20_fix));
}

} // namespace
