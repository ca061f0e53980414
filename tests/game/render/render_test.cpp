/*
 * Builds small mines, draws them through the fixture's draw() and checks the draw calls that the
 * recording keeps, as well as globals that a frame leaves behind. A surface is recognised by its
 * bitmap, so tests give it a texture number of its own and then ask for the draws that use it. The
 * level has to be started before Segments, Objects or Vclip are changed, and the changes have to
 * be in place before the frame is drawn. draw() clears the recording first, so each check sees one
 * frame only.
 */
#include "game/render/render.h"

#include "engine/util/args.h"
#include "game/assets/clip_ids.h"
#include "game/assets/game_tables.h"
#include "game/assets/piggy.h"
#include "game/render/lighting.h"
#include "game/state/player_config.h"
#include "game/state/player_view.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/explosion.h"
#include "game/world/weapons/firing.h"
#include "support/fatal_error.h"
#include "view_test.h"

#include <gmock/gmock.h>

namespace {

constexpr int MARKED = TEST_TEXTURE_COUNT - 1;
constexpr int SIGN = TEST_TEXTURE_COUNT - 2;

class Render : public ViewTest {
protected:
    // The ship faces it across a single room.
    static side& marked_wall()
    {
        // The level comes first: the returned reference points into Segments, and tests go on
        // changing the side through it between frames.
        start_test_level(MineBuilder::corridor(1).level);
        Segments[0].sides[SIDE_AHEAD].tmap_num = MARKED;
        return Segments[0].sides[SIDE_AHEAD];
    }
};

TEST_F(Render, AGrateIsDrawnBeforeTheObjectsWithoutItsSoftEdgesAndAgainAfterThem)
{
    // Four walls each of rooms 1 and 2 make the eight w. The far end of room 2 leads outside and
    // so adds no ninth.
    MineBuilder mine = MineBuilder::corridor(3);
    mine.add_wall(1, SIDE_AHEAD, WALL_CLOSED, TEST_TEXTURE_GRATE);
    mine.add_powerup(0, 2);
    mine.level.segments[2].children[SIDE_AHEAD] = CHILD_OUTSIDE;
    start_test_level(mine.level);
    // With the same bitmap in all frames the powerup is recognised whatever moment its clip has
    // reached.
    Vclip[TEST_VCLIP_POWERUP].frames.fill(SIGN);
    draw();

    std::string order;
    for (const RecordedDraw& d : gl.draws()) {
        if (d.uses(GameBitmaps[TEST_TEXTURE_GRATE]))
            order += d.alpha_threshold > 0.5F ? 'G' : 'g';
        else
            order += d.uses(GameBitmaps[SIGN]) ? 'o' : 'w';
    }
    // Nothing of the ship's own room is in view.
    EXPECT_EQ(order, "wwwwwwwwGog");
}

TEST_F(Render, OnlyWhatThePlayerSeesGoesOnTheMap)
{
    MineBuilder mine = MineBuilder::corridor(3);
    const int robot = mine.add_robot(TEST_ROBOT_GUNNER, 0);
    start_test_level(mine.level);
    // The robot stays in room 0 while the ship moves to room 1. Looking back from there the ship
    // sees rooms 1 and 0 but not 2, hence 1, 1, 0.
    move_object_to(ship(), mine.center(1));

    Viewer = &Objects[robot];
    draw();
    EXPECT_THAT(std::span(Automap_visited).first(3), testing::ElementsAre(0, 0, 0));
    Viewer = &ship();
    Rear_view = true;
    draw();
    EXPECT_THAT(std::span(Automap_visited).first(3), testing::ElementsAre(1, 1, 0));
}

TEST_F(Render, EachTriangleOfASideFacesTheEyeOrNotByItself)
{
    side& wall = marked_wall();
    wall.type = SIDE_IS_TRI_13;
    // Turns only the first triangle away from the eye. The second is still drawn, as one face of
    // three vertices.
    wall.normals[0] = vm_vec_negated(wall.normals[0]);
    draw();
    const auto faces = draws_with(GameBitmaps[MARKED]);
    ASSERT_EQ(faces.size(), 1U);
    ASSERT_EQ(faces[0].vertices.size(), 3U);
    EXPECT_EQ(faces[0].vertices[0].v, 1); // it begins with corner 1

    wall.type = side_type{9};
    // The message has to identify the side: the marked wall is side 4 of segment 0.
    EXPECT_THAT(fatal_message([&] { draw(); }), testing::HasSubstr("type = 9, segment # = 0, side # = 4"));
}

TEST_F(Render, CornersAreLitByTheirOwnLightTheDynamicLightAndTheAlarm)
{
    // The dynamic light is added to the corner's own: red 0.5 + 0.625 is cut to 1, green is 0.5 +
    // 0.125 = 0.625. Alpha effects then scale the result by 0.93, after the cut, so red becomes
    // 0.93. In the alarm the corner's share falls to 0.25, which gives red 0.25 + 0.625 = 0.875;
    // with coloured light only red rises further.
    struct Case {
        bool alarm, colored, alpha_effects;
        GlColor expected;
    };
    // In the alarm the brightness is 0.5 x 0.5 + 0.25.
    const Case cases[] = {{false, false, false, {1, 0.625F, 0.5F}},
                          {false, false, true, {0.93F, 0.58125F, 0.465F}},
                          {true, false, false, {0.875F, 0.375F, 0.25F}},
                          {true, true, false, {1, 0.375F, 0.25F}}};
    for (uvl& corner : marked_wall().uvls)
        corner.l = 0.5_fix;
    // Keeps draw() from replacing the values that are put into Dynamic_light by hand.
    Do_dynamic_light = false;
    Dynamic_light.fill({0.625_fix, 0.125_fix, 0});
    flash_scale = 0.5_fix;
    for (const Case& c : cases) {
        Control_center_destroyed = c.alarm;
        PlayerCfg.DynLightColor = c.colored;
        PlayerCfg.AlphaEffects = c.alpha_effects;
        draw();
        const GlColor color = draws_with(GameBitmaps[MARKED]).at(0).vertices[0].color;
        EXPECT_NEAR(color.r, c.expected.r, 0.001);
        EXPECT_NEAR(color.g, c.expected.g, 0.001);
        EXPECT_NEAR(color.b, c.expected.b, 0.001);
    }

    PlayerCfg.AlphaEffects = 1;
    // With alpha effects on, a face with this clip is added to what is behind it, hence the
    // destination factor GL_ONE.
    TmapInfo[MARKED].eclip_num = ECLIP_FUEL_CENTER;
    draw();
    EXPECT_EQ(draws_with(GameBitmaps[MARKED]).at(0).blend_destination, GLenum{GL_ONE});
}

TEST_F(Render, TheAlarmPulsesOnceASecondUnlessTheScreenIsBlue)
{
    FrameTime = 0.25_fix;
    Control_center_destroyed = true;
    // Each frame is a quarter of the period: the scale peaks at 1, passes 0.5, reaches 0 and is
    // back at 0.5.
    for (const fix expected : {1_fix, 0.5_fix, 0, 0.5_fix}) {
        flash_frame();
        EXPECT_EQ(flash_scale, expected);
    }
    // A fifth quarter would bring the scale to 1 again, but with this much blue it stays at 0.5.
    PaletteBlueAdd = 11;
    flash_frame();
    EXPECT_EQ(flash_scale, 0.5_fix);
}

TEST_F(Render, AnOverlayIsASecondLayerUnlessItMustBeMerged)
{
    side& wall = marked_wall();
    wall.tmap_num2 = SIGN | 1 << OVERLAY_ROTATION_SHIFT;
    draw();
    EXPECT_EQ(draws_with(GameBitmaps[MARKED]).size(), 1U);
    EXPECT_EQ(draws_with(GameBitmaps[SIGN]).at(0).vertices[0].u, 1);

    // Either reason is enough by itself. The first pass turns gl_newtexmerge off for a plain
    // overlay, the second turns it on but flags the overlay as super transparent.
    for (const bool cuts_holes : {false, true}) {
        GameArg.gl_newtexmerge = cuts_holes;
        GameBitmaps[SIGN].flags = cuts_holes ? BMF_SUPER_TRANSPARENT : 0;
        draw();
        EXPECT_TRUE(draws_with(GameBitmaps[MARKED]).empty());
        EXPECT_EQ(draws_with(texmerge_get_cached_bitmap(MARKED, wall.tmap_num2)).size(), 1U);
    }
}

TEST_F(Render, TextureNumbersOutsideTheTableAreSurvived)
{
    side& wall = marked_wall();
    for (const std::int16_t base : {-3, 900}) {
        // Has to be set anew in each pass, since drawing puts the side's number back to 0. The
        // overlay number is outside the table too and adds no draw.
        wall.tmap_num = base;
        wall.tmap_num2 = OVERLAY_TEXTURE_MASK;
        draw();
        ASSERT_EQ(gl.draws().size(), 1U);
        EXPECT_TRUE(gl.draws()[0].uses(GameBitmaps[0]));
        EXPECT_EQ(wall.tmap_num, 0);
    }
}

TEST_F(Render, TheListOfHomingTargetsKeepsTheFirstHalfAndTheLatest)
{
    // Objects are listed from the farthest on, and the powerup is left out. Robots 52 to 3 fill
    // fifty places; robot 2 then takes the place of the second half, 27 to 3. What remains is 52
    // to 28, which are 25, followed by 2, 1 and the ship's 0: 28 in all.
    MineBuilder mine = MineBuilder::corridor(53);
    for (int segnum = 1; segnum <= 52; ++segnum)
        mine.add_robot(TEST_ROBOT_GUNNER, segnum);
    mine.add_powerup(0, 1);
    start_test_level(mine.level);
    draw();

    const auto& targets = Ordered_rendered_object_list;
    ASSERT_EQ(targets.size(), 28U);
    EXPECT_THAT(std::span(targets).last(4), testing::ElementsAre(28, 2, 1, 0));
}

TEST_F(Render, ARobotInTheLineOfFireLearnsOfTheShot)
{
    MineBuilder mine = MineBuilder::corridor(3);
    const int ahead = mine.add_robot(TEST_ROBOT_GUNNER, 1);
    const int aside = mine.add_robot(TEST_ROBOT_GUNNER, 2);
    const int shot = mine.add_powerup(0, 1);
    start_test_level(mine.level);
    // Only 4 units off the axis at a distance of 40, yet no longer in the line of fire.
    move_object_to(Objects[aside], {0, 4_fix, 40_fix});
    Player_fired_laser_this_frame = shot;
    draw();

    EXPECT_EQ(Objects[ahead].ai_info.danger_laser_num, shot);
    EXPECT_EQ(Objects[ahead].ai_info.danger_laser_signature, Objects[shot].signature);
    EXPECT_NE(Objects[aside].ai_info.danger_laser_num, shot);
}

TEST_F(Render, AttachedFireballsAreDrawnOnceAndAnObjectThatFollowsItselfIsCutLoose)
{
    MineBuilder mine = MineBuilder::corridor(2);
    const int burning = mine.add_robot(TEST_ROBOT_GUNNER, 1);
    start_test_level(mine.level);
    Vclip[VCLIP_SMALL_EXPLOSION].frames.fill(SIGN);
    create_small_fireball_on_object(Objects[burning], 1_fix, false);
    create_small_fireball_on_object(Objects[burning], 1_fix, false);

    // A list that leads back to itself would never end. The frame that finds this cuts the robot
    // loose and shows none of its fireballs; the next shows each of the two once.
    Objects[burning].next = static_cast<std::int16_t>(burning);
    draw();
    EXPECT_TRUE(draws_with(GameBitmaps[SIGN]).empty());
    draw();
    EXPECT_EQ(draws_with(GameBitmaps[SIGN]).size(), 2U);
}

} // namespace
