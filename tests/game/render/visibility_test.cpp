/*
 * Draws mines from the ship and reads what the frame leaves behind: Render_list with its windows
 * and depths, first_terminal_seg and the object list of each segment. render_position() leads from
 * a segment to its place in the list, or to -1 if the segment was not reached. Only the ordering
 * of neighbours is tested by a direct call, without a frame. Rooms are 20 units long and the first
 * is centred on the origin, so openings along a corridor lie at 10, 30, 50 and so on.
 */
#include "game/render/visibility.h"

#include "game/render/object_lists.h"
#include "game/render/side_order.h"
#include "game/world/mine/fvi.h"
#include "view_test.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::ElementsAre;
using Visibility = ViewTest;

// Holds for the last frame only, and the segment must be in its list, since the position is used
// unchecked.
std::vector<int> objects_drawn_with(int segnum)
{
    const auto list = segment_object_list(render_position(segnum));
    return {list.begin(), list.end()};
}

TEST_F(Visibility, WindowsNarrowAlongACorridorAndEndAtAClosedDoor)
{
    MineBuilder mine = MineBuilder::corridor(6);
    mine.add_room({0, 0, -1});
    mine.add_wall(1, SIDE_AHEAD, WALL_CLOSED, TEST_TEXTURE_GRATE);
    mine.add_door(3, SIDE_AHEAD);
    start_test_level(mine.level);
    draw();

    ASSERT_EQ(Render_list.size(), 4U);
    EXPECT_EQ(first_terminal_seg, 4);
    // The opening into room 1 is 10 units away, where 10 units aside are 426.7 pixels. That is
    // beyond every screen edge, so the window stays whole.
    EXPECT_EQ(Render_list[1].window, (render_window{0, 0, 639, 479}));
    // 10 units aside at a distance of 30 and a zoom of 9/16 are 142.2 pixels.
    EXPECT_EQ(Render_list[2].window, (render_window{177, 97, 462, 382}));
    EXPECT_EQ(Render_list[3].depth, 2);
    EXPECT_EQ(render_position(4), -1);
}

TEST_F(Visibility, TheDepthAndTheListsSizeEndTheWalk)
{
    start_test_level(MineBuilder::hall(12, 12, 12).level);
    ship().orient = vm_angles_2_matrix({-0x1800, 0, 0x2000});
    draw();
    EXPECT_TRUE(Render_list.full());
    EXPECT_LT(first_terminal_seg, MAX_RENDER_SEGS);

    // At -1 nothing is expanded and only the ship's segment is listed. At 1 that segment alone is
    // expanded, which adds its three neighbours in the corner of the hall.
    for (const auto& [depth, listed, terminal] : {std::tuple{-1, 1U, 0}, {1, 4U, 1}}) {
        Render_depth = depth;
        draw();
        EXPECT_EQ(Render_list.size(), listed);
        EXPECT_EQ(first_terminal_seg, terminal);
    }
}

// Among pillars most segments are reached several times, through openings that differ.
TEST_F(Visibility, WhateverARayFromTheEyeEndsInIsListed)
{
    // A fixed seed gives the same mine and the same views in every run.
    std::minstd_rand random(7);
    MineBuilder mine;
    for (int i = 0; i < 7 * 3 * 9; ++i) {
        // Leaves out about one room in five, which makes the pillars. The first eight are always
        // there.
        if (i < 8 || random() % 5 != 0)
            mine.add_room({i % 7, i / 7 % 3, i / 21});
    }
    mine.bend(1_fix, 3);
    start_test_level(mine.level);

    for (int view = 0; view < 60; ++view) {
        move_object_to(ship(), mine.center(static_cast<int>(random() % Num_segments)));
        // Braced values are evaluated from left to right, so the two random() calls keep their
        // order with every compiler.
        ship().orient = vm_angles_2_matrix({static_cast<fixang>(random() % 0x2000), 0, static_cast<fixang>(random())});
        draw();
        for (int ray = 0; ray < 100; ++ray) {
            // At most 110 aside at 200 ahead is a slope of 0.55. The screen's nearer edge is at
            // 9/16 = 0.5625, so each ray stays within the picture.
            vms_vector end = vm_vec_scale_add(ship().pos, ship().orient.fvec, 200_fix);
            for (const vms_vector& across : {ship().orient.rvec, ship().orient.uvec})
                vm_vec_scale_add2(end, across, static_cast<fix>(random() % 220_fix) - 110_fix);
            const fvi_info hit = find_vector_intersection({.p0 = ship().pos, .p1 = end, .startseg = ship().segnum});
            ASSERT_EQ(hit.hit_type, HIT_WALL);
            ASSERT_NE(render_position(hit.hit_side_seg), -1) << "view " << view << ", ray " << ray;
        }
    }
}

TEST_F(Visibility, OfTwoNeighboursTheOneWhoseWallFacesTheEyeComesFirst)
{
    MineBuilder mine = MineBuilder::corridor(2);
    mine.add_room({1, 0, 0});
    start_test_level(mine.level);

    // Sorted in place, so each call starts from the last result. From the room's centre neither
    // side goes first and the order stays; the other two eyes are past one opening, at 10, and
    // each forces an exchange.
    std::array<int, 2> sides{SIDE_RIGHT, SIDE_AHEAD};
    sort_seg_children(Segments[0], sides, {0, 0, 0});
    EXPECT_THAT(sides, ElementsAre(SIDE_RIGHT, SIDE_AHEAD));
    sort_seg_children(Segments[0], sides, {0, 0, 15_fix});
    EXPECT_THAT(sides, ElementsAre(SIDE_AHEAD, SIDE_RIGHT));
    sort_seg_children(Segments[0], sides, {15_fix, 0, 0});
    EXPECT_THAT(sides, ElementsAre(SIDE_RIGHT, SIDE_AHEAD));
}

TEST_F(Visibility, ObjectsGoWithTheNearestSegmentThatTheyReachIntoFarthestFirst)
{
    MineBuilder mine = MineBuilder::corridor(5);
    mine.add_wall(2, SIDE_AHEAD, WALL_CLOSED, TEST_TEXTURE_GRATE);
    const int inside = mine.add_powerup(0, 1);
    const int reaching = mine.add_powerup(0, 2);
    const int near = mine.add_powerup(0, 1);
    const int behind_grate = mine.add_powerup(0, 3);
    const int reactor = mine.add_reactor(4);
    start_test_level(mine.level);
    // Openings are at 30, 50 and 70, so three of these are 1 unit past one. The first joins the
    // list of room 1, the second is held back by the grate, and the reactor stays with its own
    // segment.
    for (const auto& [objnum, z] :
         {std::pair{reaching, 31_fix}, {near, 15_fix}, {behind_grate, 51_fix}, {reactor, 71_fix}})
        move_object_to(Objects[objnum], {0, 0, z});
    draw();

    EXPECT_THAT(objects_drawn_with(1), ElementsAre(reaching, inside, near));
    EXPECT_THAT(objects_drawn_with(3), ElementsAre(behind_grate));
    EXPECT_THAT(objects_drawn_with(4), ElementsAre(reactor));
}

TEST_F(Visibility, CrowdedSegmentsShareFiftyMoreRowsOfFour)
{
    MineBuilder mine = MineBuilder::corridor(7);
    for (int i = 0; i < 6 * 52; ++i)
        mine.add_powerup(0, 1 + i / 52);
    start_test_level(mine.level);
    draw();

    // Four segments take twelve rows each, which leaves two.
    EXPECT_EQ(objects_drawn_with(4).size(), 49U);
    // Its own row and the two that are left hold 3 x 4 = 12. The last segment has just its own
    // row.
    EXPECT_EQ(objects_drawn_with(5).size(), 12U);
    EXPECT_EQ(objects_drawn_with(6).size(), 4U);
}

} // namespace
