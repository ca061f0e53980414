/*
 * Checks which pilot the program opens with and how it handles a request to quit. Opening reads
 * the global options and leaves either the menu alone or a question above it. Quitting works
 * through the open windows, and a refusal withdraws the request, so that event_quitting is false
 * again.
 */
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "flow_fixture.h"
#include "game/flow/program.h"
#include "game/state/player_config.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Program : public FlowTest {
protected:
    // Allows ten frames for the windows to close; the limit ends the loop when one of them
    // refuses.
    void request_quit()
    {
        event_queue_quit();
        for (int pass = 0; pass < 10 && window_get_front(); ++pass)
            game.run_frames(1);
    }
};

TEST_F(Program, ThePilotOptionTakesAReadablePilotAndOtherwiseLetsTheMenuAsk)
{
    const Bytes profile = game.files.read("tester.plr");
    for (const char* name : {"bob.plr", "Players/ann.plr", "ninechars.plr"})
        game.files.write(name, profile);
    game.files.write("broken.plr", Bytes(profile.size(), 7));

    struct Case {
        const char* option;
        bool players_dir;
        const char* chosen; // null when the menu has to ask
    };
    // An extension or a second word is dropped from the name. The file ninechars.plr holds a
    // readable profile and is still passed over.
    for (const Case& c : {Case{"bob", false, "bob"},
                          {"bob.plr", false, "bob"},
                          {"bob smith", false, "bob"},
                          {"ann", true, "ann"},
                          {"ann", false, nullptr},
                          {"ninechars", false, nullptr},
                          {"broken", false, nullptr}}) {
        SCOPED_TRACE(c.option);
        // The check below takes the first window for the menu, so windows from the case before
        // have to go.
        while (window_get_front())
            ASSERT_TRUE(window_close(window_get_front()));
        GameArg.pilot = c.option;
        GameArg.use_players_dir = c.players_dir;
        GameCfg.LastPlayer = "tester";
        open_main_menu();

        const bool asks = window_get_front() != window_get_first();
        EXPECT_EQ(asks, c.chosen == nullptr);
        EXPECT_EQ(me().callsign.view(), c.chosen ? c.chosen : "tester");
        EXPECT_GT(PlayerCfg.MaxFPS, 0);
    }
}

TEST_F(Program, AQuitRequestAsksBeforeItEndsAGame)
{
    start_in();
    game.input.press(KEY_PAUSE);
    game.run_script();
    note_screens();
    request_quit();
    EXPECT_THAT(screens, ElementsAre(HasSubstr("Abandonthisgame?")));
    EXPECT_THAT(shown_text(), HasSubstr("Timeonlevel")) << "a game that goes on is left as it was";
    EXPECT_FALSE(event_quitting());

    // Enter accepts the question this time, so the same request leaves no window open.
    game.answer_screen = [this] { game.input.press(KEY_ENTER); };
    request_quit();
    EXPECT_FALSE(window_get_first());
}

// The second half of the test is that the fixture's shut-down returns.
TEST_F(Program, AWindowThatRefusesToCloseEndsAQuitRequestButNotTheShutDown)
{
    // Returning true for the close event is how this window stays open.
    const WindowId stubborn = window_create(grd_curscreen->canvas, 0, 0, 10, 10,
                                            [](WindowId, const d_event& e) { return e.type == EVENT_WINDOW_CLOSE; });
    request_quit();
    EXPECT_EQ(window_get_front(), stubborn);
    EXPECT_FALSE(event_quitting());
}

} // namespace
