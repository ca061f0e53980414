// A player's first evening with the real program, from a fresh install.
#include "game/persist/save_game.h"
#include "game/ports/flow.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/object.h"
#include "support/running_game.h"
#include "support/test_world.h"
#include "support/whole_game.h"

#include <gmock/gmock.h>

#include <set>
#include <utility>

using testing::HasSubstr;

namespace {

constexpr const char* THRUST = "a";
constexpr const char* FIRE = "Control_L";

void move_ship_before_first_robot()
{
    const object& robot = *find_object(OBJ_ROBOT);
    const segment& room = Segments[robot.segnum];
    int sidenum = 0;
    while (!(side_doorway(room, sidenum) & WID_FLY_FLAG))
        ++sidenum;
    move_object_to(*ConsoleObject, compute_segment_center(Segments[room.children[sidenum]]));
    vm_vector_2_matrix(ConsoleObject->orient, vm_vec_sub(robot.pos, ConsoleObject->pos));
    reset_player_object();
}

class FirstFlight : public testing::Test {
protected:
    void watch_titles()
    {
        // Each ends by itself, so a key meant for one might reach the next screen instead.
        game.wait_for_log("Running game");
        game.wait_for_frames(1);
    }

    // From the difficulty menu, past the briefing.
    void launch()
    {
        game.press_for_new_screen("Return");
        game.press("Escape");
        game.wait_for_log("Level 1 begins");
        game.wait_for_frames(3);
    }

    // Asks for a slot and a description only the first time.
    void save_game()
    {
        std::filesystem::remove(game.folder.path() / "ace.sg0");
        if (std::exchange(has_saved, true)) {
            game.press("alt+F1");
        } else {
            game.press_for_new_screen("alt+F1");
            game.press("Return");
            game.press_for_new_screen("Return");
        }
        game.wait_for("the saved game", [&] { return game.folder.has("ace.sg0"); });
    }

    // Brings the running program's game into this process, where its state can be read.
    void look_at_game()
    {
        save_game();
        inspector.files.write("copy.sg0", game.folder.read("ace.sg0"));
        ASSERT_TRUE(state_restore_all_sub("copy.sg0"));
    }

    void hold_for_a_while(const char* key)
    {
        game.hold(key);
        game.wait_for_frames(60);
        game.release(key);
    }

    // Keys that are pressed blind cannot aim, so the aiming is done in a saved game, which the program then restores.
    void face_a_robot()
    {
        move_ship_before_first_robot();
        stop_time();
        ASSERT_TRUE(state_save_all_sub("aimed.sg0", "aimed"));
        game.folder.write("ace.sg0", inspector.files.read("aimed.sg0"));

        const int levels_begun = game.count_in_log("Level 1 begins");
        game.press_for_new_screen("alt+F3");
        game.press_for_new_screen("Return");
        game.press("Return");
        game.wait_for_log("Level 1 begins", levels_begun + 1);
        game.wait_for_frames(3);
    }

    void fight_until_a_robot_falls()
    {
        game.wait_for("a kill", [&] {
            face_a_robot();
            hold_for_a_while(FIRE);
            look_at_game();
            return local_player().num_kills_level > 0;
        });
    }

    void abandon_game_and_quit()
    {
        game.press_for_new_screen("Escape");
        game.press_for_new_screen("Return");
        game.press("End");
        game.press("Return");
    }

    static std::size_t count_colors(const ScreenImage& image)
    {
        return std::set(image.pixels.begin(), image.pixels.end()).size();
    }

    WholeGame inspector;
    RunningGame game;
    bool has_saved = false;
};

TEST_F(FirstFlight, ANewPilotFliesShootsARobotQuitsAndIsRemembered)
{
    game.start();
    watch_titles();
    game.type("Ace");
    game.press_for_new_screen("Return");
    game.press_for_new_screen("Return"); // new game
    game.press("Up");                    // the easiest
    launch();
    EXPECT_GT(count_colors(game.screenshot()), 500u) << "a lit, textured mine";

    look_at_game();
    const int start_segment = ConsoleObject->segnum;
    game.wait_for("a flight to another segment", [&] {
        hold_for_a_while(THRUST);
        look_at_game();
        return ConsoleObject->segnum != start_segment;
    });
    fight_until_a_robot_falls();
    EXPECT_GT(local_player().score, 0);

    game.press("alt+F7");
    game.wait_for_log("Alternative HUD #1");
    game.press("Print");
    game.wait_for("the screenshot", [&] { return game.folder.has("screenshots/scrn0000.tga"); });
    abandon_game_and_quit();
    ASSERT_EQ(game.wait_for_exit(), 0) << game.log();
    EXPECT_THAT(game.folder.read_text("keldran.cfg"), HasSubstr("LastPlayer=ace"));

    // The pilot list opens on the last pilot, and the difficulty menu on that pilot's choice.
    game.start({"-notitles"});
    game.press_for_new_screen("Return");
    game.press_for_new_screen("Return");
    launch();
    has_saved = false;
    look_at_game();
    EXPECT_EQ(Difficulty_level, 0);
    game.press("alt+F7");
    game.wait_for_log("Alternative HUD #2");
    abandon_game_and_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
}

} // namespace
