/*
 * Drives the main menu and the lists and questions around it: pilots, demos, the start of a new
 * game, and the hiding of menus while something else is in front. Pilots and demos are files in a
 * scratch folder, so a test prepares them, plays keys, then checks both the front window's text
 * and what is left on disk. Some calls keep running until their question is answered, and their
 * keys must be queued beforehand. Others return with a window open, and the script is then run
 * explicitly.
 */
#include "game/ports/menus.h"

#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/menus/file_lists.h"
#include "game/menus/new_game.h"
#include "game/persist/pilot.h"
#include "game/state/game_window.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/ui/newmenu.h"
#include "menus_fixture.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class MainMenu : public MenusFixture {
protected:
    // The tests compare whole screens, so the texts are fixed here. The callsign is cleared
    // because an empty one makes the menu ask for a pilot.
    MainMenu()
    {
        local_player().callsign.clear();
        Text_string[TXT_QUIT] = "Quit";
        Text_string[TXT_CLOSING_PICTURE] = "Picture";
        Text_string[TXT_NEW_PILOT] = "(new)";
        Text_string[TXT_SELECT_PILOT] = "Pilots";
        Text_string[TXT_NAME_IN_USE] = "is taken";
        Text_string[TXT_NO_DEMOS] = "No demos";
        Text_string[TXT_HIGHEST_START_LEVEL] = "Up to";
        Text_string[TXT_INVALID_START_LEVEL] = "Not 100%s that";
        Text_string[TXT_DIFFICULTY_TITLE] = "How hard";
    }

    // Saves by way of the current player, so the pilot made last stays current until the callsign
    // is cleared. The difficulty is set after new_player_config, which would otherwise replace it.
    static void make_pilot(std::string_view name, int difficulty = 1)
    {
        local_player().callsign = name;
        new_player_config();
        PlayerCfg.DefaultDifficulty = difficulty;
        ASSERT_TRUE(write_player_file());
    }
};

TEST_F(MainMenu, AFreshInstallInsistsOnANameAndOnlyQuitClosesTheMenu)
{
    // Neither Escape nor an emptied name gets past the question. The name accepted at last is
    // lowered, its blank becomes an underscore, the slash and dot drop out, and it is cut to eight
    // characters: "Top Gun/.123" gives "top_gun1".
    expect_shown("player").press(KEY_ESC);
    input.type("x").press(KEY_BSPC).press(KEY_ENTER);
    input.type("Top Gun/.123").press(KEY_ENTER);
    DoMenu();
    EXPECT_EQ(local_player().callsign.view(), "top_gun1");
    EXPECT_TRUE(files.has("top_gun1.plr"));

    input.press(KEY_ESC).click(1, 1, MBTN_RIGHT);
    expect_shown("Picture");
    expect_shown("KRX Zorva 1.0").press(KEY_END).press(KEY_ENTER).run();
    EXPECT_FALSE(window_get_front());

    // An empty file is enough here: with it present the menu no longer shows this text.
    files.write("warning.pcx", "");
    DoMenu();
    EXPECT_THAT(front_text(), Not(HasSubstr("Picture")));
}

// The program agrees to end, as it does outside a game, and the event loop closes the windows.
void request_quit()
{
    // The handler stays installed after the quit, so a test that calls this has to clear it again.
    set_default_handler([](const d_event& event) { return event.type == EVENT_QUIT; });
    event_queue_quit();
}

TEST_F(MainMenu, QuittingTheProgramEndsTheFirstQuestionWithoutAPilot)
{
    // With no pilot on disk DoMenu does not return before its name question ends, so the quit has
    // to come from the script.
    input.then(request_quit);
    DoMenu();
    input.wait(3).run();
    set_default_handler({});
    EXPECT_FALSE(files.has("player.plr"));
    EXPECT_FALSE(window_get_front());
}

// Without a last pilot the main menu asks for one whenever it comes to the front, but not while the program ends.
TEST_F(MainMenu, QuittingTheProgramClosesThePilotListWithoutALastPilot)
{
    make_pilot("bob");
    local_player().callsign.clear();
    GameCfg.LastPlayer = "";
    DoMenu();
    ASSERT_EQ(front_text(), "Pilots\n(new)\nbob\n");

    request_quit();
    // After two frames the list has closed and the main menu is in front. It must not ask for a
    // pilot again, though there still is none, or the windows would never run out.
    input.wait(2).then([] { EXPECT_THAT(front_text(), HasSubstr("Quit")); }).wait(3).run();
    set_default_handler({});
    EXPECT_FALSE(window_get_front());
}

TEST_F(MainMenu, ThePilotListStartsOnTheLastPilotAndLoadsTheChosenOne)
{
    make_pilot("zed", 4);
    make_pilot("bob", 3);
    make_pilot("a");
    // Nine letters are one more than a callsign may have, so this file must not be listed.
    files.write("abcdefghi.plr", "");
    local_player().callsign.clear();
    GameCfg.LastPlayer = "BOB";
    DoMenu();
    EXPECT_EQ(front_text(), "Pilots\n(new)\na\nbob\nzed\n");

    // One step down reaches zed only if the list opened on bob, which also shows that "BOB"
    // matched whatever its case. The difficulty 4 then comes from zed's file.
    input.press(KEY_DOWN).press(KEY_ENTER).run();
    EXPECT_THAT(front_text(), HasSubstr("Quit"));
    EXPECT_EQ(PlayerCfg.DefaultDifficulty, 4);
    EXPECT_THAT(files.read_text("keldran.cfg"), HasSubstr("LastPlayer=zed"));
}

TEST_F(MainMenu, ANewPilotCannotTakeAnothersName)
{
    make_pilot("bob", 3);
    const Bytes profile = files.read("bob.plr");
    RegisterPlayer();
    // The typed name is lowered before it is compared, so BOB meets bob's file. After the message,
    // Escape leaves the question but not the list, which still stands on its first line.
    choose(0).type("BOB").press(KEY_ENTER);
    expect_shown("'bob' is taken").press(KEY_ENTER).press(KEY_ESC);
    expect_shown("Pilots").press(KEY_ENTER).type("eve").press(KEY_ENTER).run();

    EXPECT_FALSE(window_get_front());
    EXPECT_EQ(files.read("bob.plr"), profile);
    EXPECT_EQ(local_player().callsign.view(), "eve");
    // bob was saved with 3 and was current until now. A new pilot starts from the defaults
    // instead.
    EXPECT_EQ(PlayerCfg.DefaultDifficulty, 1);
}

TEST_F(MainMenu, DeletingAPilotTakesAllItsFilesAndTheListThenNeedsAnother)
{
    GameArg.use_players_dir = true;
    make_pilot("bobby");
    // bob is the beginning of bobby, so a deletion that matched by prefix would take bobby's files
    // too. Made last, bob is also the current pilot.
    make_pilot("bob");
    const std::array others = {"Players/bob.sg0", "Players/BOB.MG9", "Players/bob.eff", "Players/bob.ngp"};
    for (const char* name : others)
        files.write(name, "");
    files.write("Players/bobby.sg0", "");

    RegisterPlayer();
    go_to(0).press(KEY_D | KEY_MOD_CTRL);
    go_to(1).press(KEY_D | KEY_MOD_CTRL);
    choose(1).run(); // no
    EXPECT_TRUE(files.has("Players/bob.plr"));

    // Enter takes yes. Escape then leaves the list open, since the current pilot is gone and
    // another has to be chosen.
    input.press(KEY_D | KEY_MOD_CTRL).press(KEY_ENTER).press(KEY_ESC).run();
    EXPECT_EQ(front_text(), "Pilots\n(new)\nbobby\n");
    for (const char* name : others)
        EXPECT_FALSE(files.has(name)) << name;
    EXPECT_FALSE(files.has("Players/bob.plr"));
    EXPECT_FALSE(files.has("Players/bob.plx"));
    EXPECT_TRUE(files.has("Players/bobby.sg0"));

    choose(1).run();
    EXPECT_FALSE(window_get_front());
    // The arguments are global and would send the pilots of later tests to the other folder.
    GameArg.use_players_dir = false;
}

TEST_F(MainMenu, TheDemoListOutlivesItsLastDemo)
{
    files.write("demos/only.dem", "");
    select_demo();
    input.press(KEY_D | KEY_MOD_CTRL).press(KEY_ENTER);
    // The list is empty by now, so these keys meet no selected demo and must still be harmless.
    input.press(KEY_D | KEY_MOD_CTRL).press(KEY_C | KEY_MOD_CTRL).press(KEY_ENTER).run();
    EXPECT_FALSE(files.has("demos/only.dem"));
    EXPECT_FALSE(window_get_front());

    expect_shown("No demos").press(KEY_ENTER);
    select_demo();
}

TEST_F(MainMenu, ANewGameStartsOnlyOnALevelThatThePilotHasReached)
{
    make_pilot("bob");
    Current_mission.emplace().last_level = 5;
    // No level is asked for yet, as the pilot has not got beyond the first, and the difficulty
    // comes at once.
    expect_shown("How hard").press(KEY_ESC);
    EXPECT_FALSE(do_new_game_menu());

    // The pilot's 7 is cut to the mission's last level, 5, so 6 is refused below and 5 accepted.
    // The message holds a percent sign to show that it is not used as a format.
    set_highest_level(7);
    expect_shown("Up to 5");
    for (const char* typed : {"0", "-3", "abc", "6"}) {
        input.type(typed).press(KEY_ENTER);
        expect_shown("Not 100%s that").press(KEY_ENTER);
    }
    input.type("5").press(KEY_ENTER);
    expect_shown("How hard").press(KEY_ESC);
    EXPECT_FALSE(do_new_game_menu());

    // Emptying the field and pressing Enter gives up without a message.
    input.press(KEY_BSPC).press(KEY_ENTER);
    EXPECT_FALSE(do_new_game_menu());
    EXPECT_TRUE(input.finished());
    Current_mission.reset(); // a mission of no levels, which a later test would try to fly
}

TEST_F(MainMenu, HidingDoesNotNestAndShowingSkipsWhatHasClosed)
{
    const auto open = [] { return newmenu_do3(NO_TITLE, NO_TITLE, {nm_item_menu("x")}, {}); };
    const WindowId back = open();
    const WindowId front = open();
    EXPECT_TRUE(hide_menus());
    EXPECT_FALSE(window_get_front());

    const WindowId game = open();
    // A second hide while the first is in force does nothing and says so, leaving the window
    // opened since in front.
    EXPECT_FALSE(hide_menus());
    EXPECT_EQ(window_get_front(), game);

    window_close(game);
    window_close(front);
    show_menus();
    EXPECT_EQ(window_get_front(), back);
    // Showing ends the hidden state, so hiding works again. The last call leaves nothing hidden
    // for later tests.
    EXPECT_TRUE(hide_menus());
    show_menus();
}

} // namespace
