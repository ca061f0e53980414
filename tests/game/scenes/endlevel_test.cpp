/*
 * Checks the flight out of an exit tunnel: its stages, the search for the tunnel, the files that
 * describe the scene outside and the terrain drawn there. The fixture writes those files, sets up
 * a mission that names them, builds a straight corridor and loads the scene; the tests built on it
 * then step the sequence, damage the corridor or load other files. State passes between the steps
 * in globals such as Endlevel_sequence, Exit_scene, Segments and Viewer. Files and mission must
 * exist before the tunnel is dug, since digging also loads the scene.
 */
#include "game/scenes/endlevel.h"

#include "datagen/formats/iff_writer.h"
#include "datagen/formats/text_writer.h"
#include "game/assets/mission.h"
#include "game/assets/piggy.h"
#include "game/render/render.h"
#include "game/scenes/exit_scene.h"
#include "game/scenes/flythrough.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_config.h"
#include "game/world/objects/death.h"
#include "support/gl_recording.h"
#include "support/temp_folder.h"
#include "support/test_screen.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr int MAP_SIZE = 4;

// A complete scene description with the untidy parts that a reader has to cope with: comments, an
// empty line, a tab, trailing blanks and all three kinds of line end. The exit point is written
// column first, so "2,1" means row 1, column 2.
std::string exit_file(std::string_view exit_point = "2,1", std::string_view rest = "180,0\n100\n90,0\n")
{
    return "p.bbm ; ground\n\n ; nothing\n\thills.bbm \r\n" + std::string(exit_point) + "\r0\np.bbm\n" +
           std::string(rest);
}

// The ship moves along a corridor that opens to the outside at its far end.
class ExitFlight : public WorldTest {
protected:
    ExitFlight()
    {
        Bytes heights(MAP_SIZE * MAP_SIZE, 50);
        heights.back() = 80;
        for (const char* name : {"p.bbm", "hills.bbm"})
            files.write(name, datagen::write_iff({MAP_SIZE, MAP_SIZE, heights, {}}));
        files.write("one.end", exit_file());
        Current_mission.emplace();
        Current_mission->level_names = {"one.rkl", "two.r", "brief.rkl"};
        Current_mission->secret_level_names = {"secret.rkl"};
        Current_mission->briefing_text_filename = "brief.txb";
        dig_tunnel(9);
    }
    ~ExitFlight() override
    {
        Exit_scene.reset();
        Current_mission.reset(); // which a later game would take for its own
    }

    // The corridor has one segment more than the tunnel, as the ship waits in segment 0: length 9
    // gives the tunnel segments 1 to 9. ASSERT_EQ returns from the function around it, which a
    // constructor does not allow, hence a void function.
    static void dig_tunnel(int length)
    {
        MineBuilder mine = MineBuilder::corridor(length + 1);
        mine.level.segments.back().children[SIDE_AHEAD] = CHILD_OUTSIDE;
        start_test_level(mine.level);
        Viewer = &ship();
        // One unit back along z, as if the ship had just flown toward the far end.
        ship().last_pos.z = -1_fix;
        ASSERT_EQ(load_endlevel_data(1), std::nullopt);
    }

    // Returns the seconds that the stage lasted.
    float fly_stage(fix frame_time)
    {
        const int stage = Endlevel_sequence;
        FrameTime = frame_time;
        int frames = 0;
        // Gives up after 1000 frames, so that a stage that never ends shows as a wrong result and
        // not as a hang.
        for (; Endlevel_sequence == stage && frames < 1000; ++frames) {
            do_endlevel_frame();
            // Without this the recording would grow over the whole stage.
            gl.clear();
            render_frame();
        }
        return fix_to_float(frames * frame_time);
    }

    TempFileTree files;
    TestScreen screen;
    GlRecording gl;
};

TEST_F(ExitFlight, TheCameraTakesOverAfterAThirdOfTheTunnelAndWatchesTheMineBlowUp)
{
    start_endlevel_sequence();
    ASSERT_EQ(Endlevel_sequence, ENDLEVEL_FLYTHROUGH);
    EXPECT_EQ(ship().movement_type, MT_NONE);

    // Segment n reaches from z = 20n - 10 to 20n + 10. A third of the tunnel, three segments, ends
    // at 70; from 0 the ship gets there at 50 units a second in 1.4 seconds and so enters segment
    // 4.
    EXPECT_NEAR(fly_stage(TEST_FRAME_TIME), 70 / 50.0, 0.05);
    EXPECT_EQ(ship().segnum, 4);
    ASSERT_EQ(Viewer->type, OBJ_CAMERA);
    EXPECT_EQ(current_cockpit_mode(), CM_LETTERBOX);
    EXPECT_GT(count_objects(OBJ_FIREBALL), 0);

    fly_stage(TEST_FRAME_TIME);
    EXPECT_EQ(Viewer->segnum, 9);
    EXPECT_LT(Viewer->orient.fvec.z, -0.9_fix);
    EXPECT_NEAR(Viewer->pos.x, 4_fix, 0.5_fix); // one unit farther right with each segment
    EXPECT_FALSE(mine_destroyed);

    EXPECT_NEAR(fly_stage(TEST_FRAME_TIME), 2, 0.05);
    ASSERT_EQ(Endlevel_sequence, ENDLEVEL_STOPPED);
    EXPECT_TRUE(mine_destroyed);
    // The mouth is at z = 190, so the camera has come 180 units out of it.
    EXPECT_NEAR(Viewer->pos.z, 370_fix, 4_fix);

    for (int frame = 0; frame < 128; ++frame)
        do_endlevel_frame();
    EXPECT_NEAR(vm_extract_angles_matrix(ship().orient).h, QUARTER_TURN / 2.0, 100);
    EXPECT_EQ(external_explosion(), nullptr);
}

TEST_F(ExitFlight, NeitherLongFramesNorAShortTunnelKeepItFromGettingOutside)
{
    // At 50 units a second a frame of 1.5 seconds covers 75 units, more than three segments. The
    // limit of 5 seconds leaves a stage 3 such frames, or 9 of half a second.
    for (const auto& [length, frame_time] : {std::pair{9, 1.5_fix}, {1, 0.5_fix}, {2, TEST_FRAME_TIME}}) {
        dig_tunnel(length);
        start_endlevel_sequence();
        while (Endlevel_sequence < ENDLEVEL_STOPPED)
            ASSERT_LT(fly_stage(frame_time), 5) << "stage " << Endlevel_sequence << " of tunnel " << length;
    }
}

TEST_F(ExitFlight, ADeadShipDoesNotLeaveButTheDemoStillPauses)
{
    Newdemo_state = ND_STATE_RECORDING;
    Player_is_dead = true;
    start_endlevel_sequence();
    EXPECT_EQ(Endlevel_sequence, ENDLEVEL_OFF);
    EXPECT_EQ(Newdemo_state, ND_STATE_PAUSED);
}

TEST_F(ExitFlight, OnlyAWayThatEndsOutsideIsATunnel)
{
    struct Damage {
        int segnum, sidenum, child;
    };
    // In turn: a dead end, no way in, outside with no tunnel between, a link that does not lead
    // back, and a ring that returns to the ship's segment, where a search without a check for it
    // would go round forever.
    const std::vector<Damage> cases[] = {
        {{3, SIDE_AHEAD, CHILD_NONE}},
        {{0, SIDE_AHEAD, CHILD_NONE}},
        {{0, SIDE_AHEAD, CHILD_OUTSIDE}},
        {{2, SIDE_BEHIND, CHILD_NONE}},
        {{3, SIDE_AHEAD, 0}, {0, SIDE_BEHIND, 3}},
    };
    for (const auto& damages : cases) {
        dig_tunnel(3);
        // The whole corridor has to pass first, or an empty result below would prove nothing.
        EXPECT_THAT(find_exit_tunnel(ship()), ElementsAre(1, 2, 3));
        for (const Damage& damage : damages)
            Segments[damage.segnum].children[damage.sidenum] = static_cast<std::int16_t>(damage.child);
        EXPECT_THAT(find_exit_tunnel(ship()), ElementsAre());
    }
}

TEST(ChaseAngles, TakesTheShorterWayEvenOverTheTop)
{
    // A whole turn is 0x10000, and half a second allows a step of 0x800. The first angle is nearer
    // than that and lands on its goal. The last goes up from 0x7f00 to 0x8700, which reads as
    // -0x7900, because the way past the half turn is only 0x1100 long.
    vms_angvec angles{100, 0, 0x7f00};
    chase_angles(angles, {0, -0x2000, -0x7000}, 0.5_fix);
    EXPECT_EQ(angles, (vms_angvec{0, -0x800, -0x7900}));

    // {0x3000, 0, 0} is the same direction as {0x5000, HALF_TURN, HALF_TURN}. Seen so, only the
    // first angle is 0x1100 off, and one step of 0x800 takes it to 0x4800.
    angles = {0x3000, 0, 0};
    chase_angles(angles, {0x3f00, HALF_TURN, HALF_TURN}, 0.5_fix);
    EXPECT_EQ(angles, (vms_angvec{0x4800, HALF_TURN, HALF_TURN}));
}

using ExitFile = ExitFlight;

TEST_F(ExitFile, PlacesGroundPlanetAndStationAroundTheExit)
{
    ASSERT_TRUE(Exit_scene);
    const auto is_near = [](const vms_vector& a, const vms_vector& b) { return vm_vec_dist(a, b) < 1_fix; };
    EXPECT_EQ(Exit_scene->exit.mouth, (vms_vector{0, 0, 190_fix}));
    EXPECT_EQ(Exit_scene->ground.anchor, (GridPoint{1, 2}));
    EXPECT_TRUE(is_near(Exit_scene->ground.origin, {0, -20_fix, 180_fix}));
    // Heading 90 in the file puts the station 1024 units to the right. Heading 180 puts the planet
    // as far behind: 1024 times the sine and cosine of 14.06 degrees gives 248.8 and 993.3.
    EXPECT_TRUE(is_near(Exit_scene->station_pos, {1024_fix, 0, 180_fix}));
    // The tunnel climbs by 14.06 degrees, so the ground rises behind it.
    EXPECT_TRUE(is_near(Exit_scene->satellite.foot, {0, 248.8_fix, 180_fix - 993.3_fix}));
    EXPECT_NEAR(vm_vec_mag(Exit_scene->satellite.height), 225_fix, 1_fix);
}

TEST_F(ExitFile, ALevelHasItsOwnPlainOrScrambledOrElseTheFirstLevels)
{
    const auto exit_column = [](int level) {
        EXPECT_EQ(load_endlevel_data(level), std::nullopt);
        return Exit_scene ? Exit_scene->ground.anchor.column : -1;
    };
    // Neither level has a file yet, so both get column 2 from one.end.
    EXPECT_EQ(exit_column(2), 2);
    EXPECT_EQ(exit_column(-1), 2);
    EXPECT_EQ(exit_column(3), -1); // its scrambled file would be the briefing
    files.write("secret.end", exit_file("3,1"));
    files.write("two.txb", datagen::scramble_text("p.bbm\nhills.bbm\n1,1\n0\np.bbm\n"));
    EXPECT_EQ(exit_column(-1), 3);
    EXPECT_EQ(exit_column(2), 1);
}

TEST_F(ExitFile, NeedsItsThreePicturesAndAWayOutButNothingElse)
{
    std::optional<std::string> problem;
    const auto loads = [&](std::string_view text) {
        files.write("one.end", text);
        problem = load_endlevel_data(1);
        return Exit_scene.has_value();
    };
    ASSERT_TRUE(loads(exit_file("2,1", "180,0\n100"))); // a last line without its end does not count
    // The width used when the file gives none, as the 100 is ignored.
    EXPECT_EQ(Exit_scene->satellite.half_width, 400_fix);
    EXPECT_FALSE(loads("p.bbm\nhills.bbm\n1,1\n0\n"));
    EXPECT_FALSE(loads("none.bbm\nhills.bbm\n1,1\n0\np.bbm\n"));
    EXPECT_FALSE(loads("p.bbm\nhills.bbm\n1,1\n0\nnone.bbm\n"));
    EXPECT_EQ(problem, std::nullopt) << "the pictures are not needed to play";
    // A height map that cannot be read stops the level from being played.
    EXPECT_FALSE(loads("p.bbm\nnone.bbm\n1,1\n0\np.bbm\n"));
    EXPECT_THAT(problem.value_or(""), testing::StartsWith("File none.bbm - IFF error: Cannot open file.\nIt is the "
                                                          "height map that one.end names, for the mission "));
    // Closes the far end of the last segment: without a way out even a complete file gives no
    // scene.
    Segments[9].children[SIDE_AHEAD] = CHILD_NONE;
    EXPECT_FALSE(loads(exit_file()));
}

using Ground = ExitFlight;

TEST_F(Ground, IsLoweredToZeroAndShadedOverTheWholeRange)
{
    const Terrain& terrain = Exit_scene->terrain;
    // The lowest height, 50, is taken off everywhere, which leaves 30 of the corner's 80.
    EXPECT_EQ(terrain.height({0, 0}), 0);
    EXPECT_EQ(terrain.height({3, 3}), 30);
    EXPECT_EQ(terrain.brightness({0, 1}), 0);
    EXPECT_EQ(terrain.brightness({1, 0}), 0);
    EXPECT_EQ(terrain.brightness({1, 1}), 255); // level; the one hill turns its slopes from the light
    EXPECT_LT(terrain.brightness({3, 2}), 200);
}

TEST_F(Ground, IsDrawnTowardTheViewerWithTheMineAfterTheCellsAroundIt)
{
    static const GlRecording* recording = &gl;
    // Static, so that the callback can reach both names without a capture.
    static std::vector<std::size_t> triangles_before_mine;
    Terrain flat(gr_create_bitmap(MAP_SIZE, MAP_SIZE));
    const auto draw_from = [&](const vms_vector& viewer, GridPoint anchor) {
        gl.clear();
        g3_start_frame();
        g3_set_view_matrix({0, 500_fix, 0}, vm_angles_2_matrix({QUARTER_TURN, 0, 0}), Render_zoom);
        flat.render({anchor, {}, vmd_identity_matrix}, viewer, GameBitmaps[1],
                    [] { triangles_before_mine.push_back(recording->draws().size()); });
        g3_end_frame();
        // 4 x 4 points bound 9 cells of two triangles, each drawn on its own.
        EXPECT_EQ(gl.draws().size(), 18U);
    };
    // From far beyond either corner of the grid; and with the exit on its edge, where no mine is drawn.
    draw_from({5000_fix, 0, 5000_fix}, {1, 1});
    draw_from({-5000_fix, 0, -5000_fix}, {1, 1});
    draw_from({}, {0, 1});
    // The mine waits for the last of the four cells that meet at point {1, 1}. Row by row from the
    // low corner that is the fifth cell, after 10 triangles; in the opposite order it is the
    // ninth, after 18. The third call adds no entry.
    EXPECT_THAT(triangles_before_mine, ElementsAre(10, 18));
}

} // namespace
