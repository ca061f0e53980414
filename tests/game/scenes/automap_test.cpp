/*
 * Opens the map over a small explored corridor, feeds it scripted keys and counts the lines or
 * triangle fans that one frame draws in 3D. The edge list and the camera are tested by direct
 * calls, without the scene. Automap_visited decides what counts as explored, so it is set after
 * the level has started and before the map opens. do_automap() returns at once; the map then lives
 * in its window while the input script runs.
 */
#include "game/scenes/automap.h"

#include "game/assets/clips.h"
#include "game/assets/powerup_ids.h"
#include "game/controls/bindings.h"
#include "game/render/render.h"
#include "game/scenes/automap_camera.h"
#include "game/scenes/automap_edges.h"
#include "game/state/cheats.h"
#include "game/state/controls.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/state/netgame.h"
#include "game/state/player_config.h"
#include "game/world/mine/gameseg.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace {

class Automap : public WorldTest, protected MenuScreen {
protected:
    Automap()
    {
        add_picture("map.pcx");
        // Binds the map's control to a known key, since the tests press, hold and release TAB.
        std::ranges::find(kc_keyboard, &Controls.automap_state, &kc_item::state_ptr)->value = KEY_TAB;
        // Takes the place of the game's window, which the map hides and later brings back to the
        // front. It handles no event itself.
        Game_wind = window_create(grd_curscreen->canvas, 0, 0, 1, 1, [](WindowId, const d_event&) { return false; });
    }

    // The player began in none of the segments.
    static void explore(const MineBuilder& mine, int segments_seen)
    {
        start_test_level(mine.level);
        // Set after the level has started, which fills in the real start.
        Player_init[0].segnum = -1;
        automap_clear_visited();
        std::fill_n(Automap_visited.begin(), segments_seen, 1);
    }

    // One of those around the far end of a corridor's segment.
    static automap_edge rim_of(int segnum)
    {
        const auto corners = get_side_verts(segnum, SIDE_AHEAD);
        // An edge holds its lower vertex number first, so the pair is ordered before the search.
        const std::array verts{std::min(corners[0], corners[1]), std::max(corners[0], corners[1])};
        // Built anew for each call, so that changes to walls, clips or player flags between two
        // calls take effect. An edge that is not found gives an empty one, with no faces.
        const AutomapEdges edges = automap_build_edge_list();
        const auto edge = std::ranges::find(edges, verts, &automap_edge::verts);
        return edge == edges.end() ? automap_edge{} : *edge;
    }

    int count_in_next_frame(GLenum primitive)
    {
        // Handles the keys queued so far before the recording is cleared, so that only the single
        // frame after them is counted.
        input.run();
        gl.clear();
        input.wait(1).run();
        return static_cast<int>(std::ranges::count_if(
            gl.draws(), [primitive](const RecordedDraw& draw) { return draw.in_3d && draw.primitive == primitive; }));
    }

    GlRecording gl;
};

TEST_F(Automap, EdgesTellDoorsGratesAndTheUnexplored)
{
    MineBuilder mine = MineBuilder::corridor(8);
    // Only the wall on the near side loses its key. The blue then has to come from the wall on the
    // other side.
    mine.level.walls[mine.add_door(1, SIDE_AHEAD, WALL_KEY_BLUE)].keys = WALL_KEY_NONE; // locked from behind
    mine.add_door(2, SIDE_AHEAD);
    mine.add_wall(3, SIDE_AHEAD, WALL_CLOSED, TEST_TEXTURE_GRATE);
    mine.add_wall(4, SIDE_AHEAD, WALL_CLOSED);
    explore(mine, 6);
    const int door_green = gr_find_closest_color(10, 54, 10);

    EXPECT_EQ(rim_of(0).flags, EF_USED); // a seam
    EXPECT_EQ(rim_of(1).color, TEST_BLUE);
    EXPECT_TRUE(rim_of(1).flags & EF_NO_FADE);
    EXPECT_EQ(rim_of(2).color, door_green);
    // One grate gives two such edges in the whole list, fewer than the four around its side.
    EXPECT_EQ(std::ranges::count_if(automap_build_edge_list(), [](auto& edge) { return edge.flags & EF_GRATE; }), 2);
    EXPECT_FALSE(rim_of(3).flags & EF_SECRET);
    EXPECT_TRUE(rim_of(4).flags & EF_SECRET);
    // Rooms 0 to 5 are explored, so the far rim of 5 borders on the unknown and that of 6 is not
    // listed at all.
    EXPECT_TRUE(rim_of(5).flags & EF_FRONTIER);
    EXPECT_EQ(rim_of(6).num_faces, 0);

    // A door whose clip is hidden must not give itself away, so it takes the colour of a wall.
    WallAnims[TEST_ANIM_DOOR].flags |= WCF_HIDDEN;
    EXPECT_EQ(rim_of(2).color, automap_wall_color());

    Segments[0].special = SEGMENT_IS_FUELCEN;
    EXPECT_EQ(rim_of(0).color, gr_find_closest_color(58, 54, 26));

    local_player().flags |= PLAYER_FLAGS_MAP_ALL;
    EXPECT_EQ(rim_of(6).color, gr_find_closest_color(0, 0, 50));
}

TEST_F(Automap, KeysChangeHowMuchIsDrawn)
{
    explore(MineBuilder::corridor(4), 3);
    do_automap();
    const int all_seen = count_in_next_frame(GL_LINES);

    // F10 has nothing to add while all is shown. Nine times F9 is more than needed and stops at
    // one segment; the next F10 brings one back.
    input.press(KEY_F10).press(KEY_F9, 9);
    EXPECT_EQ(count_in_next_frame(GL_LINES), all_seen - 8); // the long edges of two segments
    input.press(KEY_F10);
    EXPECT_EQ(count_in_next_frame(GL_LINES), all_seen - 4);

    input.press(KEY_MOD_ALT | KEY_F);
    EXPECT_EQ(count_in_next_frame(GL_LINES), all_seen - 4);
    // Now 12 more lines than before: 4 for the segment that the depth still hid, and 8 for the
    // unexplored one.
    cheats.enabled = true;
    input.press(KEY_MOD_ALT | KEY_F);
    EXPECT_EQ(count_in_next_frame(GL_LINES), all_seen + 8); // the last segment, and its end wall
}

TEST_F(Automap, DeepSegmentsStaySeen)
{
    // More segments than a byte can count. Depths stop at 255; a depth of 256 kept in a byte would
    // be 0, the mark of the unexplored.
    explore(MineBuilder::corridor(300), 300);
    do_automap();
    EXPECT_EQ(Automap_visited[255], 255);
    EXPECT_EQ(Automap_visited[299], 255);
}

TEST_F(Automap, ATapLeavesItOpenAndAHeldKeyClosesItOnRelease)
{
    explore(MineBuilder::corridor(2), 2);
    for (const int key : {KEY_TAB, KEY_ESC}) {
        do_automap();
        input.wait(5, 100).run();
        EXPECT_TRUE(Automap_active);
        EXPECT_FALSE(window_is_visible(Game_wind));
        input.press(key).run();
        EXPECT_FALSE(Automap_active);
        EXPECT_EQ(window_get_front(), Game_wind);
    }

    // Makes SDL report the key as held when the map opens. From then on ESC does not close it,
    // only the release does.
    SDL_GetKeyState(nullptr)[SDLK_TAB] = 1;
    do_automap();
    input.wait(3, 100).press(KEY_ESC).run();
    EXPECT_TRUE(Automap_active);
    input.release(KEY_TAB).run();
    EXPECT_FALSE(Automap_active);
}

// Closing the program's window while the map is open, which swallows every event of its own.
TEST_F(Automap, GivesWayToTheProgramEnding)
{
    explore(MineBuilder::corridor(2), 2);
    do_automap();
    input.wait(3, 100).run();
    // Accepts the quit event in place of the program's own handler. It is taken out again below so
    // that it does not outlast the test.
    set_default_handler([](const d_event& event) { return event.type == EVENT_QUIT; });
    event_queue_quit();
    input.wait(3, 100).run();
    set_default_handler(nullptr);
    EXPECT_FALSE(Automap_active);
    EXPECT_FALSE(window_get_front());
}

TEST_F(Automap, ShowsHostagesSeenKeysAndFriends)
{
    MineBuilder mine = MineBuilder::corridor(4);
    mine.add_hostage(3);
    mine.add_powerup(POW_KEY_RED, 1);
    mine.add_powerup(POW_KEY_BLUE, 3);
    mine.add_powerup(POW_ENERGY, 1);
    explore(mine, 2);
    N_players = 3; // all in the same ship
    Netgame.team_vector = 0b100;
    Game_mode = GM_NETWORK;
    ship().physics_info.flags |= PF_WIGGLE;
    do_automap();
    // In a network game the game's window stays visible behind the map. The ship's wiggle is
    // stopped meanwhile and returns when the map closes.
    EXPECT_TRUE(window_is_visible(Game_wind));
    EXPECT_FALSE(ship().physics_info.flags & PF_WIGGLE);

    // The ship, the hostage, though unseen, and the red key. The blue key lies in an unexplored
    // room, and energy is not marked.
    EXPECT_EQ(count_in_next_frame(GL_TRIANGLE_FAN), 3);
    // Bit 2 of team_vector puts player 2 in the other team, so only player 1 is added here. The
    // flag below adds player 2.
    Game_mode = GM_NETWORK | GM_TEAM;
    EXPECT_EQ(count_in_next_frame(GL_TRIANGLE_FAN), 4);
    Netgame.game_flags = NETGAME_FLAG_SHOW_MAP;
    EXPECT_EQ(count_in_next_frame(GL_TRIANGLE_FAN), 5);

    input.press(KEY_ESC).run();
    EXPECT_TRUE(ship().physics_info.flags & PF_WIGGLE);
}

TEST_F(Automap, TheCameraKeepsWithinItsLimitsAndFireBringsItBack)
{
    explore(MineBuilder::corridor(2), 2);
    AutomapCamera camera = automap_start_camera(ship());
    control_state controls;
    const auto fly = [&](int seconds) {
        for (int i = 0; i < seconds; ++i)
            automap_move_camera(camera, controls, ship());
    };

    controls.forward_thrust_time = -1_fix;
    controls.sideways_thrust_time = 1_fix;
    fly(9);
    EXPECT_EQ(camera.view_dist, 2000_fix);
    EXPECT_NEAR(camera.view_target.x, 700_fix, 1_fix);

    // Assigning the whole struct also sets the thrusts back to zero.
    controls = {.fire_primary_count = 1};
    fly(1);
    EXPECT_NEAR(vm_vec_dist(camera.view_position, ship().pos), 200_fix, 1_fix);
    EXPECT_GT(camera.view_position.y, 100_fix);

    PlayerCfg.AutomapFreeFlight = 1;
    // The shot brings the camera back and the thrust of the same step still applies. The step also
    // takes the shot out of controls: otherwise each of the next hundred would begin at the ship
    // again and never reach the limit of 32000.
    controls = {.vertical_thrust_time = 1_fix, .forward_thrust_time = 1_fix, .fire_primary_count = 1};
    fly(1);
    EXPECT_EQ(camera.view_position, (vms_vector{0, 350_fix, 300_fix}));
    fly(100);
    EXPECT_EQ(camera.view_position, (vms_vector{0, 32000_fix, 32000_fix}));
}

} // namespace
