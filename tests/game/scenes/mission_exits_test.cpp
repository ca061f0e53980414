/*
 * Flies out of the levels of real game data, and checks where ship and camera end up and when the
 * next level begins. cross_exit_trigger stands in for the player: it puts the ship just beyond the
 * exit door and starts the sequence, which the tests then step directly or through a whole running
 * game. The level, its scene and its walls must be loaded before that.
 */
#include "game/assets/mission.h"
#include "game/scenes/endlevel.h"
#include "game/scenes/exit_scene.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_config.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/level_file.h"
#include "game/world/mine/trigger.h"
#include "game/world/mine/wall.h"
#include "support/generated_data.h"
#include "support/test_screen.h"
#include "support/test_world.h"
#include "support/whole_game.h"

namespace {

// Uses the first wall whose trigger is an exit. Side normals point into the segment, so the
// negated one leads out through the door; the ship lands one unit beyond it, with the door as its
// last position. Without such a wall nothing starts, which the callers' checks then notice.
void cross_exit_trigger(object& ship)
{
    for (const wall& w : level_walls()) {
        if (w.trigger == -1 || !(Triggers[w.trigger].flags & TRIGGER_EXIT))
            continue;
        const segment& seg = Segments[w.segnum];
        const vms_vector door = compute_center_point_on_side(seg, w.sidenum);
        const vms_vector onward = vm_vec_negated(seg.sides[w.sidenum].normals[0]);
        move_object_to(ship, vm_vec_add(door, onward));
        ship.last_pos = door;
        vm_vector_2_matrix(ship.orient, onward);
        start_endlevel_sequence();
        return;
    }
}

// Over the nearest point of the height map.
int height_above_ground(const vms_vector& pos)
{
    const TerrainPlacement& ground = Exit_scene->ground;
    const vms_vector local = vm_vec_rotate(vm_vec_sub(pos, ground.origin), ground.orient);
    // Grid points are 40 units apart, x counting rows and z columns: a local x of 50 is 1.25 steps
    // and rounds to one row on.
    const GridPoint below{ground.anchor.row + fix_round(local.x / 40), ground.anchor.column + fix_round(local.z / 40)};
    return fix_to_int(local.y) - Exit_scene->terrain.height(below);
}

TEST(MissionExits, InEveryLevelShipAndCameraComeOutOfTheTunnelLevelAndAboveTheGround)
{
    const TestScreen screen;
    reset_test_world();
    const LoadedGameData data;
    ASSERT_TRUE(load_mission_by_name(""));
    FrameTime = FIX_ONE / 30;
    // Secret levels count down from -1 and there is no level 0; level -2 is entry 1 of the secret
    // names.
    for (int level = Current_mission->last_secret_level; level <= Current_mission->last_level; ++level) {
        if (level == 0)
            continue;
        SCOPED_TRACE(level);
        const auto& names = level < 0 ? Current_mission->secret_level_names : Current_mission->level_names;
        ASSERT_TRUE(load_level(names[std::abs(level) - 1]).ok());
        ASSERT_EQ(load_endlevel_data(level), std::nullopt);
        ASSERT_TRUE(Exit_scene);
        // The flight before this one left the camera as the viewer.
        Viewer = ConsoleObject;
        cross_exit_trigger(*ConsoleObject);
        ASSERT_EQ(Endlevel_sequence, ENDLEVEL_FLYTHROUGH);

        // 300 frames of a thirtieth make 10 seconds.
        for (int frame = 0; frame < 300 && Endlevel_sequence != ENDLEVEL_STOPPED; ++frame)
            do_endlevel_frame();
        ASSERT_EQ(Endlevel_sequence, ENDLEVEL_STOPPED);
        EXPECT_TRUE(mine_destroyed);
        EXPECT_EQ(Viewer->segnum, Exit_scene->exit.segnum);
        // The camera's up axis may lean about 25 degrees from that of the ground.
        EXPECT_GT(vm_vec_dotprod(Viewer->orient.uvec, Exit_scene->ground.orient.uvec), 0.9_fix);
        EXPECT_GT(height_above_ground(Viewer->pos), 20);
        EXPECT_GT(height_above_ground(ConsoleObject->pos), 20);
    }
}

TEST(MissionExits, TheNextLevelFollowsTheFlightOrAtOnceWhenThereIsNoScene)
{
    WholeGame game;
    ASSERT_TRUE(game.start_level(1));
    WholeGame::call([] { cross_exit_trigger(*ConsoleObject); });
    ASSERT_TRUE(game.run_until([] { return Endlevel_sequence == ENDLEVEL_STOPPED; }));
    // The stopped scene stays for about 3 seconds: at 2.9 the level is still the old one, and
    // within one more second it changes.
    game.run_seconds(2.9);
    EXPECT_EQ(Current_level_num, 1);
    ASSERT_TRUE(game.run_until([] { return Current_level_num == 2; }, 1));
    EXPECT_EQ(Endlevel_sequence, ENDLEVEL_OFF);
    EXPECT_EQ(Viewer, ConsoleObject);
    EXPECT_EQ(current_cockpit_mode(), CM_FULL_COCKPIT);

    // With the scene gone there is nothing to fly through, so the level changes before the call
    // returns.
    free_endlevel_data();
    WholeGame::call([] { cross_exit_trigger(*ConsoleObject); });
    EXPECT_EQ(Current_level_num, 3);
}

} // namespace
