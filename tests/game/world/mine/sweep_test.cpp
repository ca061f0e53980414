/*
 * Moves spheres of various radii through small mines and checks where find_vector_intersection
 * stops them, what it says they hit and which segments they passed. Most tests go through
 * sweep_to, which starts at the origin; the others call the face, edge and boundary checks
 * directly. In a corridor, segment n is centred on z = 20n and reaches 10 to every side, from
 * which the expected positions follow.
 */
#include "game/assets/weapon_ids.h"
#include "game/state/cheats.h"
#include "game/state/game_mode.h"
#include "game/world/mine/contact.h"
#include "game/world/mine/fvi.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Tolerance in raw fixed-point units, 65536 to the whole, so about 0.005.
constexpr fix ROUNDING = 300;

using Sweep = WorldTest;

// From the origin, in segment 0.
fvi_info sweep_to(const vms_vector& end, fix radius, int flags = 0, int objnum = -1)
{
    // The start point is left at its default, the origin. An object number of -1 stands for no
    // moving object, which matters where the ship has rights of its own.
    return find_vector_intersection({.p1 = end, .startseg = 0, .rad = radius, .thisobjnum = objnum, .flags = flags});
}

std::vector<int> passed(const fvi_info& hit)
{
    return {hit.seglist.begin(), hit.seglist.end()};
}

object& put(object_type type, int id, fix z, fix size)
{
    // Segment 0 is passed for every z, even for objects placed as far off as z = 50. Without
    // control, movement or rendering they stay where they are put.
    return Objects[obj_create(type, id, 0, {0, 0, z}, nullptr, size, CT_NONE, MT_NONE, RT_NONE)];
}

TEST_F(Sweep, AClearWayEndsAtItsGoalAndListsTheSegmentsPassed)
{
    load_test_level(MineBuilder::corridor(5).level);

    // The sphere ends up reaching into segment 4, but its centre does not.
    const fvi_info hit = sweep_to({1_fix, 2_fix, 68_fix}, 4_fix, FQ_GET_SEGLIST);
    EXPECT_EQ(hit.hit_type, HIT_NONE);
    EXPECT_EQ(hit.hit_pnt, (vms_vector{1_fix, 2_fix, 68_fix}));
    EXPECT_EQ(hit.hit_seg, 3);
    EXPECT_THAT(passed(hit), ElementsAre(0, 1, 2, 3));
}

TEST_F(Sweep, ASphereStopsItsRadiusShortOfTheNearestWall)
{
    MineBuilder mine = MineBuilder::corridor(3);
    // An exit out of the mine stops a sphere like a wall does. It lies at z = 50, so with a radius
    // of 2 the centre stops at 48.
    mine.level.segments[2].children[SIDE_AHEAD] = CHILD_OUTSIDE;
    load_test_level(mine.level);

    const fvi_info at_exit = sweep_to({0, 0, 64_fix}, 2_fix, FQ_GET_SEGLIST);
    EXPECT_EQ(at_exit.hit_type, HIT_WALL);
    EXPECT_EQ(at_exit.hit_pnt, (vms_vector{0, 0, 48_fix}));
    EXPECT_EQ(at_exit.hit_seg, 2);
    EXPECT_EQ(at_exit.hit_side, SIDE_AHEAD);
    EXPECT_EQ(at_exit.hit_wallnorm, (vms_vector{0, 0, -1_fix}));
    EXPECT_THAT(passed(at_exit), ElementsAre(0, 1, 2));

    // The next segment's right wall is touched too, but later; it must not be the one reported.
    const fvi_info glancing = sweep_to({16_fix, 0, 16_fix}, 2_fix);
    // The path runs diagonally towards the wall at x = 10. The sphere touches it with its centre
    // at x = 8, where z is also 8 and so still within segment 0.
    EXPECT_EQ(glancing.hit_pnt, (vms_vector{8_fix, 0, 8_fix}));
    EXPECT_EQ(glancing.hit_side_seg, 0);
    EXPECT_EQ(glancing.hit_side, SIDE_RIGHT);
}

TEST_F(Sweep, AStartOutsideItsSegmentIsReported)
{
    load_test_level(MineBuilder::corridor(2).level);
    // The start point is next to the origin, in segment 0. Segment 1 exists but does not contain
    // it and is reported as given; 2 and -1 do not exist, and 0 is reported so that the result is
    // still a usable index.
    for (const auto& [startseg, reported] : {std::pair{1, 1}, {2, 0}, {-1, 0}}) {
        const fvi_info hit = find_vector_intersection({.p0 = {1, 2, 3}, .p1 = {0, 0, 5_fix}, .startseg = startseg});
        EXPECT_EQ(hit.hit_type, HIT_BAD_P0);
        EXPECT_EQ(hit.hit_pnt, (vms_vector{1, 2, 3}));
        EXPECT_EQ(hit.hit_seg, reported);
    }
}

TEST_F(Sweep, AFaceIsHitAtItsEdgeButNotAtItsCorner)
{
    load_test_level(MineBuilder::corridor(1).level);
    const Face far_wall = get_face(0, SIDE_AHEAD, 0);

    EXPECT_EQ(check_sphere_to_face({9_fix, 0, 10_fix}, far_wall, 2_fix), IT_FACE);
    // The wall ends at x = 10. At 12 the edge is exactly one radius away, which still counts; five
    // raw units more do not.
    EXPECT_EQ(check_sphere_to_face({12_fix, 0, 10_fix}, far_wall, 2_fix), IT_EDGE);
    EXPECT_EQ(check_sphere_to_face({12_fix + 5, 0, 10_fix}, far_wall, 2_fix), IT_NONE);
    // The corner at (10, 10) is only about 1.41 away, well within the radius, and yet this is no
    // contact.
    EXPECT_EQ(check_sphere_to_face({11_fix, 11_fix, 10_fix}, far_wall, 2_fix), IT_NONE);
}

TEST_F(Sweep, ASphereThatStartsInAWallsPlaneRunsIntoItsEdge)
{
    // Segment 1 has a room on its right, so the right wall of segment 0 ends in an edge at x = 10, z = 10.
    MineBuilder mine = MineBuilder::corridor(2);
    mine.add_room({1, 0, 1});
    load_test_level(mine.level);
    const auto fly_back_at = [](fix x) {
        return find_vector_intersection({.p0 = {x, 0, 20_fix}, .p1 = {x, 0, 12_fix}, .startseg = 1, .rad = 4_fix});
    };

    const fvi_info close = fly_back_at(9_fix);
    EXPECT_EQ(close.hit_type, HIT_WALL);
    // The sphere stops a whole radius before the edge: 10 + 4 = 14.
    EXPECT_NEAR(close.hit_pnt.z, 14_fix, ROUNDING);
    // The centre is still in segment 1, but the wall it met belongs to segment 0, hence two
    // different numbers.
    EXPECT_EQ(close.hit_seg, 1);
    EXPECT_EQ(close.hit_side_seg, 0);
    // At the end of the path the edge is 2.5 to the side and 2 ahead, about 3.2 away. That is less
    // than the radius of 4 but more than the 3 that count. At x = 9 the distance was about 2.24.
    EXPECT_EQ(fly_back_at(7.5_fix).hit_type, HIT_NONE) << "only three quarters of the radius count";
}

TEST_F(Sweep, AnEdgeTooLongToMeasureIsMissed)
{
    MineBuilder mine = MineBuilder::corridor(1);
    // All corners land on one of two points, (12000, 12000) or (-12000, -12000), apart from z. An
    // edge between the two is about 33941 long, more than the 32767 a 16.16 number can hold.
    for (vms_vector& vertex : mine.level.vertices)
        vertex.x = vertex.y = vertex.y > 0 ? 12000_fix : -12000_fix;
    load_test_level(mine.level);
    for (const unsigned edge : {1, 2})
        EXPECT_FALSE(check_line_to_edge({}, {0, 0, 1_fix}, get_face(0, SIDE_AHEAD, 0), edge, 1_fix));
}

TEST_F(Sweep, AContactOutsideTheMineIsRetriedWithTheBareCentre)
{
    // Wider than the room, the sphere "meets" the wall ahead 15 behind its start, which is in the rock.
    load_test_level(MineBuilder::corridor(1).level);
    const fvi_info hit = sweep_to({0, 0, 1_fix}, 25_fix);
    EXPECT_EQ(hit.hit_type, HIT_WALL);
    // The bare centre reaches its goal, so the goal is the point returned, while the type still
    // tells of the wall.
    EXPECT_EQ(hit.hit_pnt, (vms_vector{0, 0, 1_fix}));
    EXPECT_EQ(hit.hit_seg, 0);
}

TEST_F(Sweep, GratingsLetThroughWhatTheFlagsAllow)
{
    MineBuilder mine = MineBuilder::corridor(2);
    mine.add_wall(0, SIDE_AHEAD, WALL_CLOSED, TEST_TEXTURE_GRATE);
    load_test_level(mine.level);

    // On this side u runs from 0 at the right to 1 at the left, and v from the top down.
    const uvl at = find_hitpoint_uv({5_fix, -5_fix, 10_fix}, Segments[0], SIDE_AHEAD, 0);
    // u = (10 - 5) / 20 = 0.25 and v = (10 + 5) / 20 = 0.75.
    EXPECT_EQ(at.u, 0.25_fix);
    EXPECT_EQ(at.v, 0.75_fix);

    // Both paths cross the grating halfway, at z = 10. This one does so at x = 2.5, where u =
    // 0.375 falls in a hole; the other at x = -2.5, where u = 0.625 falls on a bar.
    const vms_vector through_hole{5_fix, 0, 20_fix};
    const vms_vector through_bar{-5_fix, 0, 20_fix};
    EXPECT_EQ(sweep_to(through_hole, 0).hit_type, HIT_WALL);
    // FQ_TRANSPOINT looks at the very point that is hit, while FQ_TRANSWALL lets everything
    // through a wall with a see-through texture, bars included.
    EXPECT_EQ(sweep_to(through_hole, 0, FQ_TRANSPOINT).hit_type, HIT_NONE);
    EXPECT_EQ(sweep_to(through_bar, 0, FQ_TRANSPOINT).hit_type, HIT_WALL);
    EXPECT_EQ(sweep_to(through_bar, 0, FQ_TRANSWALL).hit_type, HIT_NONE);
}

TEST_F(Sweep, OnlyTheCheatingShipPassesAClosedDoorAndNotEvenItPassesRock)
{
    MineBuilder mine = MineBuilder::corridor(2);
    mine.add_door(0, SIDE_AHEAD);
    load_test_level(mine.level);
    const vms_vector beyond{0, 0, 64_fix};

    // The door is not see-through, so the flag does not help and the sphere stops at 10 - 2 = 8.
    EXPECT_EQ(sweep_to(beyond, 2_fix, FQ_TRANSWALL, 0).hit_pnt.z, 8_fix);
    cheats.ghosty = true;
    // Object 0 is the ship. It passes the door, but the end of the mine at z = 30 holds it at 28.
    EXPECT_EQ(sweep_to(beyond, 2_fix, 0, 0).hit_pnt.z, 28_fix);
    // With the cheat still on, a sweep for no object is stopped by the door.
    EXPECT_EQ(sweep_to(beyond, 2_fix).hit_pnt.z, 8_fix);
}

TEST_F(Sweep, EachPairOfKindsTouchesAtItsOwnDistance)
{
    struct Case {
        object_type mover;
        int mover_id;
        object_type other;
        int other_id;
        bool coop;
        fix reach; // between the centres, for two radii of 4; 0 when they pass through each other
    };
    // Two radii of 4 add up to 8. Some pairs may come closer, and a player's shot gets closer to
    // another player in a cooperative game (6) than otherwise (8).
    const Case cases[] = {
        {OBJ_PLAYER, 1, OBJ_ROBOT, TEST_ROBOT_GUNNER, false, 8_fix},
        {OBJ_PLAYER, 1, OBJ_ROBOT, TEST_ROBOT_CLAWER, false, 7_fix},
        {OBJ_PLAYER, 1, OBJ_PLAYER, 2, false, 4_fix},
        {OBJ_PLAYER, 1, OBJ_DEBRIS, 0, false, 0},
        {OBJ_ROBOT, TEST_ROBOT_CLAWER, OBJ_ROBOT, TEST_ROBOT_CLAWER, false, 6_fix},
        {OBJ_ROBOT, TEST_ROBOT_CLAWER, OBJ_ROBOT, TEST_ROBOT_GUNNER, false, 0},
        {OBJ_WEAPON, WEAPON_ID_PLASMA, OBJ_PLAYER, 2, false, 8_fix},
        {OBJ_WEAPON, WEAPON_ID_PLASMA, OBJ_PLAYER, 2, true, 6_fix},
        {OBJ_PLAYER, 1, OBJ_WEAPON, WEAPON_ID_PLASMA, true, 6_fix},
    };
    for (const Case& c : cases) {
        // The index of the case; it works because c refers to the array element itself and is not
        // a copy.
        SCOPED_TRACE(&c - cases);
        load_test_level(MineBuilder::corridor(4).level);
        // The ship is moved beyond the end of the sweep at z = 32, so that it cannot be what is
        // hit.
        move_object_to(ship(), {0, 0, 60_fix});
        Game_mode = c.coop ? GM_NETWORK | GM_MULTI_COOP : GM_SINGLE_PLAYER;
        object& mover = put(c.mover, c.mover_id, 0, 4_fix);
        object& other = put(c.other, c.other_id, 25_fix, 4_fix);
        mover.laser_info.parent_type = other.laser_info.parent_type = OBJ_PLAYER;

        const fvi_info hit = sweep_to({0, 0, 32_fix}, 4_fix, FQ_CHECK_OBJS, object_number(mover));
        EXPECT_EQ(hit.hit_object, c.reach ? object_number(other) : -1);
        // A reach of 8 stops the mover at 25 - 8 = 17; a reach of 0 lets it go on to its goal at
        // 32.
        EXPECT_NEAR(hit.hit_pnt.z, c.reach ? 25_fix - c.reach : 32_fix, ROUNDING);
    }
}

TEST_F(Sweep, TheNearestObjectThatCountsIsHitAndWinsATieWithAWall)
{
    load_test_level(MineBuilder::corridor(3).level);
    // Three things in the way must not stop the ship: an object already marked as dead, one on the
    // ignore list and the ship's own shot.
    put(OBJ_CLUTTER, 0, 8_fix, 1_fix).flags |= OF_SHOULD_BE_DEAD;
    const std::array ignored{object_number(put(OBJ_CLUTTER, 0, 16_fix, 1_fix))};
    object& own_shot = put(OBJ_WEAPON, WEAPON_ID_PLASMA, 24_fix, 1_fix);
    own_shot.laser_info.parent_signature = ship().signature;
    // This object has no size and lies in the end wall, so both would stop the ship at 50 - 2 =
    // 48. The object must win.
    const object& at_the_wall = put(OBJ_CLUTTER, 0, 50_fix, 0);

    fvi_query query{.p1 = {0, 0, 64_fix}, .startseg = 0, .rad = 2_fix, .thisobjnum = 0, .flags = FQ_CHECK_OBJS};
    // Without the list the object at z = 16 is the first that counts, although the dead one is
    // nearer.
    EXPECT_EQ(find_vector_intersection(query).hit_object, ignored[0]);
    query.ignore_obj_list = ignored;
    const fvi_info hit = find_vector_intersection(query);
    EXPECT_EQ(hit.hit_object, object_number(at_the_wall));
    EXPECT_EQ(hit.hit_pnt.z, 48_fix);
}

TEST_F(Sweep, SearchesThroughMoreThanAHundredSegmentsStayInTheirLists)
{
    load_test_level(MineBuilder::corridor(150).level);
    const fvi_info hit = sweep_to({0, 0, 2800_fix}, 0, FQ_GET_SEGLIST);
    EXPECT_EQ(hit.hit_type, HIT_NONE);
    // 2800 / 20 = 140: the last segment is right even though more than a hundred were passed.
    EXPECT_EQ(hit.hit_seg, 140);

    load_test_level(MineBuilder::hall(9, 9, 9).level);
    const vms_vector middle{80_fix, 80_fix, 80_fix};
    // The middle is in room (4, 4, 4), number 364, which is 729 / 2 rounded down. The outer walls
    // are 90 away, so a radius of 85 searches many rooms without touching one.
    EXPECT_FALSE(sphere_intersects_wall(middle, 9 * 9 * 9 / 2, 85_fix));
}

TEST_F(Sweep, OnlyTheOuterBoundaryCountsAsIntersected)
{
    MineBuilder mine = MineBuilder::corridor(2);
    mine.add_door(0, SIDE_AHEAD);
    load_test_level(mine.level);

    // The sphere reaches through the closed door at z = 10, but a side with a neighbour behind it
    // is not part of the boundary.
    EXPECT_FALSE(sphere_intersects_wall({0, 0, 9_fix}, 0, 4_fix));
    // From y = -7 a radius of 4 reaches -11, past the floor at -10.
    const auto face = sphere_intersects_wall({0, -7_fix, 20_fix}, 1, 4_fix);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->segnum, 1);
    EXPECT_EQ(face->sidenum, SIDE_BOTTOM);
}

} // namespace
