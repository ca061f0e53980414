/*
 * Checks the bosses: where they may appear, how they cloak and teleport, how they die, and how one
 * kind brings in further robots. The state under test is mostly global, such as Boss_gate_segs,
 * Last_teleport_time and Last_gate_time, and starting a level sets it up anew. Most tests start a
 * level and then step the world to just before and just after a moment that matters.
 */
#include "game/world/robots/boss.h"

#include "game/assets/clip_ids.h"
#include "game/assets/clips.h"
#include "game/state/cheats.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/damage.h"
#include "robot_test.h"

using testing::ElementsAre;

namespace {

class Boss : public RobotTest {
protected:
    // Keeps the ship alive and the sky free of shots. The test that needs a shot turns the cheat
    // off again.
    Boss() { cheats.robots_dont_fire = true; }

    static std::vector<int> listed(const BossSegments& segments) { return {segments.begin(), segments.end()}; }
};

TEST_F(Boss, ListsTheSegmentsThatItReachesAndThoseThatItFitsIn)
{
    MineBuilder mine = MineBuilder::corridor(6);
    mine.add_door(0, SIDE_AHEAD);
    object& boss = start_with_robot(mine, TEST_ROBOT_BOSS, 2, AIB_STILL);
    // The search runs outwards from segment 2 and tries the side ahead first. Segment 2 comes up
    // again when a neighbour leads back to it, and segment 0 is missing because the door is
    // closed.
    EXPECT_THAT(listed(Boss_gate_segs), ElementsAre(2, 3, 1, 4, 2, 5));
    EXPECT_EQ(listed(Boss_teleport_segs), listed(Boss_gate_segs));

    // A room reaches 10 units from its centre. Three quarters of 13 is 9.75 and fits; three
    // quarters of 14 is 10.5, which leaves just the segment where the boss already is.
    boss.size = 13_fix; // three quarters of it still fit a room
    EXPECT_EQ(init_boss_segments(true).size(), 6U);
    boss.size = 14_fix;
    EXPECT_THAT(listed(init_boss_segments(true)), ElementsAre(2));
    // Trying the rooms must leave no trace: size, place and the segment's object list are as
    // before.
    EXPECT_EQ(boss.size, 14_fix);
    EXPECT_EQ(boss.pos, mine.center(2));
    EXPECT_EQ(Segments[2].objects, object_number(boss));

    // A thousand rooms are within reach, but the list holds no more than 100.
    start_with_robot(MineBuilder::hall(10, 10, 10), TEST_ROBOT_BOSS, 555, AIB_STILL);
    EXPECT_EQ(Boss_gate_segs.size(), 100U);
    // A level without a boss must also empty the list of the level before.
    start_with_robot(mine, TEST_ROBOT_GUNNER, 2, AIB_STILL);
    EXPECT_TRUE(Boss_gate_segs.empty());
}

TEST_F(Boss, CloaksOnItsTimerAndTeleportsOnceInTheMiddleOfTheCloak)
{
    Last_teleport_time = Boss_cloak_end_time = 500_fix; // left over from an earlier level
    const object& boss = start_with_robot(MineBuilder::hall(5, 1, 5), TEST_ROBOT_BOSS, 12, AIB_STILL);

    ASSERT_TRUE(run_until(11_fix, [&] { return boss.ai_info.cloaked; }));
    EXPECT_EQ(GameTime64, 10_fix + TEST_FRAME_TIME);
    ASSERT_TRUE(run_until(8_fix, [&] { return !boss.ai_info.cloaked; }));
    // The cloak began one frame after 10 seconds and lasts 7, and its end is noticed a frame
    // later.
    EXPECT_EQ(GameTime64, 17_fix + 2 * TEST_FRAME_TIME);
    // The jump comes a third of the way through the cloak, at about 12.33 seconds.
    EXPECT_NEAR(Last_teleport_time, 10_fix + 7_fix / 3, 2 * TEST_FRAME_TIME);
    EXPECT_NE(boss.segnum, 12);
    EXPECT_EQ(boss.segnum, find_object_seg(boss));
}

TEST_F(Boss, HitsAndItsOwnShotsHurryIt)
{
    const object& boss = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_BOSS, 3, AIB_STILL);
    Boss_hit_this_frame = true;
    step_world();
    EXPECT_TRUE(boss.ai_info.cloaked);
    // A hit on a visible boss cloaks it at once and leaves the teleport time alone. A hit while it
    // is cloaked moves that time back by 2 seconds, which brings the next jump nearer, and the
    // frame of its own shot takes off 4 more.
    EXPECT_EQ(Last_teleport_time, 0);

    Boss_hit_this_frame = true;
    step_world();
    EXPECT_EQ(Last_teleport_time, -2_fix);

    cheats.robots_dont_fire = false;
    ASSERT_TRUE(run_until(2_fix, [] { return find_object(OBJ_WEAPON); }));
    EXPECT_EQ(Last_teleport_time, -6_fix);
}

TEST_F(Boss, DiesForSixSecondsAndThenStartsTheCountdown)
{
    object& boss = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_BOSS, 3, AIB_STILL);
    step_world();
    apply_damage_to_robot(boss, 1000_fix, 0);
    run_world(3.25_fix);
    EXPECT_FALSE(Boss_dying_sound_playing);
    EXPECT_GT(count_objects(OBJ_FIREBALL), 0);
    // This brings the total to exactly six seconds; the countdown must wait for the next step.
    run_world(2.75_fix);
    EXPECT_TRUE(Boss_dying_sound_playing);
    EXPECT_FALSE(Control_center_destroyed);

    step_world();
    EXPECT_TRUE(Control_center_destroyed);
    run_world(2_fix);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 0);
}

TEST_F(Boss, TheSecondBossGatesRobotsInAfterAWarningUpToALimit)
{
    Difficulty_level = 0;
    start_with_robot(MineBuilder::hall(5, 2, 5), TEST_ROBOT_GATING_BOSS, 22, AIB_STILL);
    const auto effect_runs = [] { return !(Effects[ECLIP_BOSS].flags & EF_STOPPED); };

    // The first robot is due after 5 seconds at this difficulty. The effect is still off at 2.4,
    // warns at 4.9, and has stopped again at 5.1 when the robot is there.
    run_world(2.4_fix);
    EXPECT_FALSE(effect_runs());
    run_world(2.5_fix);
    EXPECT_TRUE(effect_runs());
    EXPECT_EQ(count_objects(OBJ_ROBOT), 1);

    run_world(0.2_fix);
    EXPECT_FALSE(effect_runs());
    ASSERT_EQ(count_objects(OBJ_ROBOT), 2);
    const object& robot = Objects[Net_create_objnums[0]];
    EXPECT_THAT(super_boss_gate_type_list, testing::Contains(robot.id));
    EXPECT_EQ(robot.shields, TEST_ROBOT_STRENGTH);

    run_world(60_fix);
    // The boss itself is the one; it has at most four gated robots around it, however long it goes
    // on.
    EXPECT_EQ(count_objects(OBJ_ROBOT), 1 + 4);
    EXPECT_EQ(local_player().num_robots_level, 1 + 4);
}

TEST_F(Boss, AGatingThatCannotBeDoneIsRefusedAndTriedAgainSoon)
{
    start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_GATING_BOSS, 3, AIB_STILL);
    ship().size = 10_fix;
    GameTime64 = 100_fix;
    EXPECT_FALSE(gate_in_robot(0, 0)) << "the ship fills that room";
    // The type one past the table, a negative type and a segment beyond the four of this mine are
    // turned down as well.
    EXPECT_FALSE(gate_in_robot(N_robot_types, 1));
    EXPECT_FALSE(gate_in_robot(-1, 1));
    EXPECT_FALSE(gate_in_robot(0, 4));
    // A refusal puts the last gating 2.25 seconds before the present 100, so a part of the next
    // wait is already over.
    EXPECT_EQ(Last_gate_time, 97.75_fix);

    EXPECT_TRUE(gate_in_robot(10, 1));
    EXPECT_EQ(Objects[Net_create_objnums[0]].ai_info.behavior, AIB_RUN_FROM);
}

} // namespace
