/*
 * Builds small mines, loads them as levels and checks the geometry worked out from them: centres,
 * normals, the split of sides into triangles, position masks, point searches, connected distances
 * and depths. Unbent rooms are cubes 20 units wide and room 0 is centred on the origin, so the
 * expected numbers can be worked out by hand. A load replaces the shared Segments, so results read
 * afterwards belong to the latest mine. Bent halls add what cubes lack: uneven sides whose faces
 * the neighbours must still agree on.
 */
#include "engine/fixmath/random.h"
#include "game/world/mine/gameseg.h"
#include "support/fatal_error.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using MineGeometry = WorldTest;

// One room whose far side has one corner pushed out along z.
void load_room_with_corner_moved(int corner, fix offset)
{
    MineBuilder mine = MineBuilder::corridor(1);
    mine.level.vertices[mine.level.segments[0].verts[corner]].z += offset;
    load_test_level(mine.level);
}

fix distance_between(int from, int to, int max_depth, int mask = WID_FLY_FLAG)
{
    return find_connected_distance(compute_segment_center(Segments[from]), from, compute_segment_center(Segments[to]),
                                   to, max_depth, mask);
}

TEST_F(MineGeometry, ACubeHasItsCentresOrientationAndInwardNormals)
{
    load_test_level(MineBuilder::corridor(2).level);
    const segment& room = Segments[1];

    EXPECT_EQ(compute_segment_center(room), (vms_vector{0, 0, 20_fix}));
    EXPECT_EQ(compute_center_point_on_side(room, SIDE_LEFT), (vms_vector{-10_fix, 0, 20_fix}));
    EXPECT_EQ(extract_orient_from_segment(room), vmd_identity_matrix);
    EXPECT_EQ(find_connect_side(Segments[0], room), SIDE_BEHIND);
    EXPECT_EQ(find_connect_side(room, room), -1);

    // In side order: SIDE_LEFT comes first and lies at x = -10, so its inward normal is +x. A side
    // keeps one normal for each of its two triangles, and on a flat side both are equal.
    const std::array<vms_vector, 6> inwards{
        {{1_fix, 0, 0}, {0, -1_fix, 0}, {-1_fix, 0, 0}, {0, 1_fix, 0}, {0, 0, -1_fix}, {0, 0, 1_fix}}};
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum)
        EXPECT_THAT(room.sides[sidenum].normals, ElementsAre(inwards[sidenum], inwards[sidenum])) << sidenum;
}

TEST_F(MineGeometry, ASideSplitsOnlyWhenItIsClearlyBent)
{
    // The offsets are raw fix units, so 250 is 250 / 65536, less than 0.004 of a unit, and still
    // counts as flat.
    load_room_with_corner_moved(7, 250);
    EXPECT_EQ(Segments[0].sides[SIDE_AHEAD].type, SIDE_IS_QUAD);

    // A solid side splits so that the room stays convex.
    load_room_with_corner_moved(7, -300);
    EXPECT_EQ(Segments[0].sides[SIDE_AHEAD].type, SIDE_IS_TRI_02);
    // These are vertex numbers of the level: the fold joins 4 and 6 and so leaves the moved corner
    // 7 in a triangle of its own. The list for the other split below holds positions within the
    // side, where 3 and 1 stand for vertices 7 and 5.
    EXPECT_THAT(create_abs_vertex_lists(0, SIDE_AHEAD).verts, ElementsAre(4, 5, 6, 6, 7, 4));
    load_room_with_corner_moved(7, 300);
    EXPECT_EQ(Segments[0].sides[SIDE_AHEAD].type, SIDE_IS_TRI_13);
    EXPECT_THAT(create_all_vertnum_lists(0, SIDE_AHEAD).verts, ElementsAre(3, 0, 1, 1, 2, 3));
}

TEST_F(MineGeometry, NeighboursAgreeOnTheirSharedFacesEvenAtTheHighestVertexNumbers)
{
    MineBuilder mine = MineBuilder::hall(3, 3, 3);
    mine.bend(3_fix, 1);
    // Unused vertices go in front, which moves the hall's last vertex to number MAX_VERTICES - 1.
    // The segments' corner numbers must move by the same amount.
    const int shift = MAX_VERTICES - static_cast<int>(mine.level.vertices.size());
    mine.level.vertices.insert(mine.level.vertices.begin(), shift, vms_vector{});
    for (segment& seg : mine.level.segments) {
        for (int& vertex : seg.verts)
            vertex += shift;
    }
    load_test_level(mine.level);

    for (const segment& seg : level_segments()) {
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
            const auto& normals = seg.sides[sidenum].normals;
            const vms_vector to_center =
                vm_vec_sub(compute_segment_center(seg), compute_center_point_on_side(seg, sidenum));
            // Both triangles must face the room, so even the smaller of the two products has to be
            // positive.
            EXPECT_GT(std::min(vm_vec_dotprod(normals[0], to_center), vm_vec_dotprod(normals[1], to_center)), 0);
            if (seg.children[sidenum] >= 0) {
                // The neighbour sees the same two triangles from behind, so its normals are the
                // same pair negated, in either order.
                EXPECT_THAT(Segments[seg.children[sidenum]].sides[Side_opposite[sidenum]].normals,
                            testing::UnorderedElementsAre(vm_vec_negated(normals[0]), vm_vec_negated(normals[1])));
            }
        }
    }
}

TEST_F(MineGeometry, MasksAllow250BeyondAPlane)
{
    load_test_level(MineBuilder::corridor(1).level);
    constexpr int AHEAD = 1 << SIDE_AHEAD;

    EXPECT_EQ(get_seg_masks({0, 0, 10_fix + 250}, 0, 0).centermask, 0);
    EXPECT_EQ(get_seg_masks({0, 0, 10_fix + 251}, 0, 0).centermask, AHEAD);
    // A radius of 3 around z = 7 reaches the plane at z = 10, so the allowance applies to the edge
    // of the sphere here.
    EXPECT_EQ(get_seg_masks({0, 0, 7_fix + 250}, 0, 3_fix).sidemask, 0);

    const segmasks poking = get_seg_masks({0, 0, 7_fix + 251}, 0, 3_fix);
    // The face mask has two bits for each side, and a flat side uses the first. The centre mask
    // stays empty because only the sphere crosses the plane, not its centre.
    EXPECT_EQ(poking.facemask, 1 << (2 * SIDE_AHEAD));
    EXPECT_EQ(poking.sidemask, AHEAD);
    EXPECT_EQ(poking.centermask, 0);

    // The point lies 2 beyond the left side at x = -10 and 3 beyond the far side at z = 10. Sides
    // that it is within give 0.
    EXPECT_THAT(get_side_dists({-12_fix, 0, 13_fix}, 0).dists, ElementsAre(-2_fix, 0, 0, 0, -3_fix, 0));
    // The only room is number 0, so 1 is out of range. The message names the file of the caller.
    EXPECT_THAT(fatal_message([] { get_seg_masks({}, 1, 0); }),
                testing::AllOf(HasSubstr("segnum == 1 (0) in get_seg_masks()"), HasSubstr("geometry_test.cpp")));
}

TEST_F(MineGeometry, EveryPointOfABentMineLiesInOneSegmentThatIsFoundFromAnywhere)
{
    MineBuilder mine = MineBuilder::hall(4, 4, 4);
    mine.bend(4_fix, 2);
    load_test_level(mine.level);

    // Counts the points that lie in some segment. The hall takes up 0.512 of the sampled space,
    // and 0.512 * 5000 gives the expected 2560.
    int inside = 0;
    for (int i = 0; i < 5000; ++i) {
        const auto coordinate = [] { return d_rand() * 200 - 20_fix; };
        const vms_vector point{coordinate(), coordinate(), coordinate()};
        // The loop counts down, so the last match it keeps is the lowest segment number.
        int lowest = -1;
        for (int segnum = Highest_segment_index; segnum >= 0; --segnum)
            lowest = segment_contains(segnum, point) ? segnum : lowest;

        // Without a starting segment the search settles on the lowest number, even where a point
        // on a shared face belongs to two segments.
        ASSERT_EQ(find_point_seg(point, -1), lowest) << point;
        // A walk from another segment may end in either neighbour of a shared face, so only
        // containment is required of it.
        const int walked = find_point_seg(point, i % Num_segments);
        ASSERT_TRUE(lowest == -1 ? walked == -1 : segment_contains(walked, point)) << point;
        inside += lowest != -1;
    }
    // The hall fills 80^3 of the 100^3 that the points cover, so gaps between segments would show.
    EXPECT_NEAR(inside, 2560, 150);

    for (int segnum = 0; segnum < Num_segments; ++segnum)
        EXPECT_TRUE(segment_contains(segnum, pick_random_point_in_seg(segnum)));
}

TEST_F(MineGeometry, APointInAnUnconnectedRoomIsFoundByTheFullSearch)
{
    MineBuilder mine = MineBuilder::corridor(2);
    // Five cells along x put the centre of this room at x = 5 * 20 = 100.
    const int apart = mine.add_room({5, 0, 0});
    load_test_level(mine.level);

    EXPECT_EQ(trace_segs({100_fix, 0, 0}, 0), -1);
    EXPECT_EQ(find_point_seg({100_fix, 0, 0}, 0), apart);
}

TEST_F(MineGeometry, ConnectedDistanceFollowsOpenSidesWithinTheDepthLimit)
{
    MineBuilder mine = MineBuilder::corridor(100);
    const int round_the_corner = mine.add_room({1, 0, 2});
    mine.add_door(89, SIDE_AHEAD);
    load_test_level(mine.level);

    EXPECT_EQ(distance_between(0, round_the_corner, 10), 60_fix);
    // Five steps of 20 units need a limit of 6: the limit has to be greater than the number of
    // steps.
    EXPECT_EQ(distance_between(0, 5, 6), 100_fix);
    EXPECT_EQ(distance_between(0, 5, 5), -1);
    EXPECT_EQ(distance_between(0, 62, 1000), -1) << "a limit is at most 62";
    EXPECT_EQ(distance_between(0, 89, NO_DEPTH_LIMIT), 89 * 20_fix);

    EXPECT_EQ(distance_between(88, 90, NO_DEPTH_LIMIT), -1);
    // The door sits between 89 and 90. With the render flag in the mask its side counts as
    // passable, which gives two steps of 20.
    EXPECT_EQ(distance_between(88, 90, NO_DEPTH_LIMIT, WID_FLY_FLAG | WID_RENDER_FLAG), 40_fix);
    EXPECT_EQ(distance_between(89, 90, 1), 20_fix) << "neighbours ignore the door between them";
}

TEST_F(MineGeometry, DepthsCountOnlyMarkedSegmentsAndStopAt255)
{
    MineBuilder mine = MineBuilder::corridor(300);
    // An exit has a negative child number, which must not be followed as if it were a segment.
    mine.level.segments[0].children[SIDE_BEHIND] = CHILD_OUTSIDE;
    load_test_level(mine.level);

    std::vector<std::uint8_t> depths(Num_segments, 1);
    depths[4] = 0;
    // A non-zero entry marks a segment that may be visited. Segment 4 is unmarked, so nothing is
    // numbered from there and the result is 1.
    EXPECT_EQ(set_segment_depths(4, depths), 1);
    // The start gets depth 1 and the deepest segment reached, number 3, gets 3; the result is one
    // more than that. Segment 5 lies behind the unmarked 4 and keeps its old value.
    EXPECT_EQ(set_segment_depths(1, depths), 4);
    EXPECT_THAT(std::vector(depths.begin(), depths.begin() + 6), ElementsAre(2, 1, 2, 3, 0, 1));

    depths[4] = 1;
    // The depths left by the last call serve as marks here, since any non-zero value will do.
    EXPECT_EQ(set_segment_depths(0, depths), 256);
    EXPECT_EQ(depths[253], 254);
    EXPECT_EQ(depths[255], 255);
    EXPECT_EQ(depths[299], 255);
}

} // namespace
