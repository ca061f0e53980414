// The menus' way into a game and back, in the whole program.
#include "support/whole_game.h"

#include "engine/graphics/canvas.h"
#include "game/assets/mission.h"
#include "game/controls/binding_screen.h"
#include "game/hud/cockpit.h"
#include "game/persist/pilot.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"

#include <gtest/gtest.h>

namespace {

TEST(MenusInTheGame, ANewGameTakesTheChosenLevelAndRemembersTheDifficulty)
{
    WholeGame game;
    ASSERT_TRUE(load_mission_by_name(""));
    // Without a level beyond the first there would be no level question, and the "2" typed below
    // would go astray.
    set_highest_level(3);

    // The second Enter accepts the level. The difficulty starts on 1 for a fresh pilot, so two
    // steps down give 3.
    game.input.press(KEY_ENTER).type("2").press(KEY_ENTER).press(KEY_DOWN, 2).press(KEY_ENTER);
    ASSERT_TRUE(game.run_until(WholeGame::is_playing));
    EXPECT_EQ(Current_level_num, 2);
    EXPECT_EQ(Difficulty_level, 3);

    // Cleared so that the 3 must come from the pilot's file.
    PlayerCfg = {};
    ASSERT_EQ(read_player_file(), PilotRead::ok);
    EXPECT_EQ(PlayerCfg.DefaultDifficulty, 3);
}

TEST(MenusInTheGame, ARunningGameFillsTheScreenAfterTheResolutionHasChanged)
{
    WholeGame game;
    ASSERT_TRUE(game.start_level(1));
    // The options open over the running game, and Escape closes them. The 3D view, not just the
    // screen, has to follow to 1024.
    game.input.press(KEY_F2).press(KEY_DOWN, 2).press(KEY_ENTER).press(KEY_SPC).press(KEY_ENTER).press(KEY_ESC);
    game.run_script();
    game.run_frames(2);

    ASSERT_TRUE(WholeGame::is_playing());
    EXPECT_EQ(grd_curscreen->w, 1024);
    EXPECT_EQ(Screen_3d_window.bitmap.w, 1024);
}

TEST(MenusInTheGame, TheWindowManagerCanEndTheProgramFromABindingScreen)
{
    WholeGame game;
    // The quit is queued while the binding screen is in front, so that screen must let it pass.
    kconfig(TABLE_MOUSE, "MOUSE");
    event_queue_quit();
    EXPECT_TRUE(game.run_until([] { return !window_get_front(); }, 1));
}

} // namespace
