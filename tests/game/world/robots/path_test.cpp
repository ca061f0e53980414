/*
 * Checks how paths are searched for, stored and followed. All robots share one store, Point_segs,
 * filled up to Point_segs_free_ptr; a robot keeps just the start and length of its own stretch.
 * Every new path uses up more of the store, so it must be compacted now and then, or reset when
 * there is no room, and both change what robots hold. The tests cover the bare search first, then
 * the upkeep of the store, and last a patrol along its path.
 */
#include "game/world/robots/ai_path.h"

#include "game/assets/robot_ids.h"
#include "robot_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Paths : public RobotTest {
protected:
    static std::vector<int> segments_of(std::span<const point_seg> path)
    {
        std::vector<int> segnums;
        for (const point_seg& point : path)
            segnums.push_back(point.segnum);
        return segnums;
    }

    // The search writes its points from Point_segs_free_ptr on but does not move that mark, so the
    // next search overwrites them. The segment numbers are therefore copied out at once.
    static std::vector<int> search(const object& traveller, const PathQuery& query)
    {
        const int count = create_path_points(traveller, query);
        return segments_of(std::span(Point_segs).subspan(Point_segs_free_ptr, count));
    }
};

TEST_F(Paths, TheSearchStopsAtTheEndOrAtTheDepthLimit)
{
    const object& robot = start_with_robot(MineBuilder::corridor(9), TEST_ROBOT_GUNNER, 4, AIB_NORMAL);
    // A path that ends where it starts is one point, even when safety points are asked for.
    EXPECT_THAT(search(robot, {.start_seg = 4, .end_seg = 4, .safety = true}), ElementsAre(4));
    EXPECT_THAT(search(robot, {.start_seg = 4, .end_seg = 2}), ElementsAre(4, 3, 2));
    // The depth counts steps and not segments, so a limit of 3 gives four segments. When the end
    // is not reached, the path leads to the last segment found.
    EXPECT_THAT(search(robot, {.start_seg = 0, .end_seg = 8, .max_depth = 3}), ElementsAre(0, 1, 2, 3));
    // Segment 3 is the sole way to 0, so the path goes as far as it can the other way. If the
    // segment to avoid is itself the end, it is entered all the same.
    EXPECT_THAT(search(robot, {.start_seg = 4, .end_seg = 0, .avoid_seg = 3}), ElementsAre(4, 5, 6, 7, 8));
    EXPECT_THAT(search(robot, {.start_seg = 4, .end_seg = 3, .avoid_seg = 3}), ElementsAre(4, 3));

    // The side ahead is tried first, so segment 7 is found at the limit before the end is taken from the queue.
    EXPECT_THAT(search(robot, {.start_seg = 4, .end_seg = 2, .max_depth = 3}), ElementsAre(4, 3, 2, 1));
    EXPECT_THAT(search(robot, {.start_seg = 4, .end_seg = 6, .max_depth = 3}), ElementsAre(4, 5, 6));
}

TEST_F(Paths, ASafePathHasAPointJustPastEachOpening)
{
    const object& robot = start_with_robot(corner(2), TEST_ROBOT_GUNNER, 1, AIB_NORMAL);
    // Three centres and two openings make five points. The first opening is at z = 10 and its
    // point 0.625 beyond it, already in segment 1.
    ASSERT_EQ(create_path_points(robot, {.start_seg = 0, .end_seg = 2, .safety = true}), 5);
    EXPECT_THAT(std::span(Point_segs).first(5),
                ElementsAre(point_seg{0, {0, 0, 0}}, point_seg{1, {0, 0, 10.625_fix}}, point_seg{1, {0, 0, 20_fix}},
                            point_seg{2, {10.625_fix, 0, 20_fix}}, point_seg{2, {20_fix, 0, 20_fix}}));
}

TEST_F(Paths, EachTravellerPassesTheDoorsThatItCanOpen)
{
    MineBuilder mine = MineBuilder::corridor(6);
    mine.add_door(2, SIDE_AHEAD);
    mine.add_door(3, SIDE_AHEAD, WALL_KEY_RED);
    mine.add_wall(4, SIDE_AHEAD, WALL_CLOSED);
    // The level is not started yet, so these references name slots in Objects that
    // start_with_robot fills two lines below.
    const object& gunner = Objects[mine.add_robot(TEST_ROBOT_GUNNER, 1)];
    const object& opener = Objects[mine.add_robot(ROBOT_DOOR_OPENER, 1)];
    const object& coward = start_with_robot(mine, TEST_ROBOT_GUNNER, 1, AIB_RUN_FROM);

    const PathQuery query{.start_seg = 0, .end_seg = 5};
    // The last segment of the path shows which barrier stopped the traveller: 2 is the plain door,
    // 3 the red one and 4 the closed wall, which nobody passes.
    EXPECT_EQ(search(gunner, query).back(), 2);
    EXPECT_EQ(search(opener, query).back(), 3);
    EXPECT_EQ(search(coward, query).back(), 3);
    EXPECT_EQ(search(ship(), query).back(), 4);

    move_object_to(ship(), mine.center(2));
    EXPECT_EQ(search(coward, query).back(), 1) << "it will not pass the player";
}

TEST_F(Paths, CompactionKeepsEveryPathIncludingThatOfAMaterialisingRobot)
{
    MineBuilder mine = MineBuilder::corridor(6);
    object& first = Objects[mine.add_robot(TEST_ROBOT_GUNNER, 2)];
    object& second = start_with_robot(mine, TEST_ROBOT_GUNNER, 3, AIB_NORMAL);
    // The first robot gets a path twice, so its earlier three points belong to nobody. Of 3 + 4 +
    // 3 points, compaction keeps 7, and the second robot's path moves from index 3 to the front.
    for (object* robot : {&first, &second, &first})
        create_path_to_player(*robot, 10, false);
    second.control_type = CT_MORPH;

    ai_path_garbage_collect();
    EXPECT_EQ(second.ai_info.hide_index, 0);
    EXPECT_EQ(Point_segs_free_ptr, 7);
    EXPECT_THAT(segments_of(robot_path(first)), ElementsAre(2, 1, 0));
    EXPECT_THAT(segments_of(robot_path(second)), ElementsAre(3, 2, 1, 0));

    ai_reset_all_paths();
    EXPECT_THAT(robot_path(second), IsEmpty());
}

TEST_F(Paths, AStoreWithoutRoomIsResetInsteadOfOverrun)
{
    object& robot = start_with_robot(MineBuilder::corridor(110), TEST_ROBOT_GUNNER, 3, AIB_NORMAL);
    create_path_to_player(robot, 10, false);
    Point_segs_free_ptr = 2440;
    // A depth of 100 can give 101 points, more than are left beyond 2440. The search then reports
    // -1 and empties the whole store, which costs the other robot its path too.
    EXPECT_EQ(create_path_points(ship(), {.start_seg = 0, .end_seg = 109, .max_depth = 100}), -1);
    EXPECT_EQ(Point_segs_free_ptr, 0);
    EXPECT_THAT(robot_path(robot), IsEmpty());

    // Its new path is lost at once to the next reset, so it has none to follow in this frame.
    Point_segs_free_ptr = 2440;
    ai_local_of(robot).mode = AIM_RUN_FROM_PLAYER;
    ai_follow_path(robot, PLAYER_IN_VIEW);
    EXPECT_EQ(robot.physics_info.velocity, vmd_zero_vector);
    EXPECT_EQ(ai_local_of(robot).mode, AIM_RUN_FROM_PLAYER);
}

TEST_F(Paths, TheFullerTheStoreTheSoonerItIsCompacted)
{
    object& robot = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_GUNNER, 3, AIB_NORMAL);
    struct Case {
        int used, ticks_since, used_after;
    };
    // Up to 1250 points nothing happens. From 1251 compaction waits for more than 256 ticks, from
    // 1876 for more than 16. At 2471 one tick is too soon to compact again, so everything is reset
    // to 0; after two ticks the robot's 4 points are kept.
    const Case cases[] = {{1250, 1000, 1250}, {1251, 256, 1251}, {1251, 257, 4}, {1876, 16, 1876},
                          {1876, 17, 4},      {2471, 1, 0},      {2471, 2, 4}};
    for (const Case& c : cases) {
        // Starts the tick count afresh. Otherwise the 1000 ticks of the first case would add to
        // the 256 of the second and set off a compaction there.
        ai_reset_all_paths();
        create_path_to_player(robot, 10, false);
        Point_segs_free_ptr = c.used;
        d_tick_count += c.ticks_since;
        maybe_ai_path_garbage_collect();
        EXPECT_EQ(Point_segs_free_ptr, c.used_after) << c.used << " after " << c.ticks_since;
    }
}

TEST_F(Paths, APatrolWhoseEndsSeeEachOtherStartsOver)
{
    object& robot = start_with_robot(MineBuilder::corridor(5), TEST_ROBOT_GUNNER, 1, AIB_FOLLOW_PATH, 4);
    create_path(robot);
    // Puts the robot in segment 4, the far end of its route, from where it can see straight back
    // to the start.
    move_object_to(robot, {0, 0, 80_fix});
    robot.ai_info.cur_path_index = 3;
    ai_follow_path(robot, PLAYER_HIDDEN);
    // Since the way is straight, it heads for the first point and goes forward along the path
    // again, where a robot on a bent route would walk back point by point.
    EXPECT_EQ(robot.ai_info.cur_path_index, 0);
    EXPECT_EQ(robot.ai_info.path_dir, 1);
}

} // namespace
