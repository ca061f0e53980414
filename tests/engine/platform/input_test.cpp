/*
 * Feeds made-up input through SDL's queue and the engine's event loop, and compares what a window
 * receives with the expected lines of text. Most tests script some input, run it, and take the
 * lines from the log, so each check sees only what came since the one before. Requests to quit are
 * counted separately, in the default handler. Signal handlers belong to the whole process, so
 * tests that catch signals in it put the defaults back at their end.
 */
#include "engine/platform/input_log.h"

#include "engine/graphics/gl/window_system.h"
#include "engine/platform/messagebox.h"
#include "engine/util/args.h"
#include "support/scripted_input.h"
#include "support/test_screen.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <thread>
#include <utility>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

// The order of the members matters: the log opens its window on the screen's canvas, so the screen
// is built first and destroyed last.
class Input : public testing::Test {
protected:
    static void send(SDL_Event event)
    {
        SDL_PushEvent(&event);
        event_process();
    }

    TestScreen screen;
    ScriptedInput input;
    InputLog log;
};

TEST(KeyTable, KeepsTheNumbersThatPilotFilesStore)
{
    struct Row {
        int code;
        std::string text;
        int ascii;
        int sym;
    };
    // The numbers are spelled out so that a change of a constant cannot go unnoticed. Code, ascii
    // and sym are separate: 255 in ascii means no character and -1 in sym no key. The rows take
    // both ends of each run: W0 to W51 have codes 98 to 149 and syms 62 higher, while from W52 on,
    // at 212, the two are equal.
    for (const Row& row : {Row{0, "", 255, -1},
                           {1, "ESC", 255, 27},
                           {11, "0", '0', 48},
                           {43, "\\", '\\', 92},
                           {50, "M", 'm', 109},
                           {55, "PAD*", '*', 268},
                           {57, "SPC", ' ', 32},
                           {68, "F10", 255, 291},
                           {79, "PAD1", 255, 257},
                           {84, "", 255, -1},
                           {98, "W0", 255, 160},
                           {149, "W51", 255, 211},
                           {150, "", 255, -1},
                           {156, "PAD", 255, 271},
                           {158, "LCMD", 255, 310},
                           {211, "DEL", 255, 127},
                           {212, "W52", 255, 212},
                           {255, "W95", 255, 255}}) {
        const KeyProperties& key = key_properties[row.code];
        EXPECT_EQ(key.key_text, row.text);
        EXPECT_EQ(key.ascii, row.ascii) << row.code;
        EXPECT_EQ(key.sym, row.sym) << row.code;
    }
}

// Counts the requests to quit that reach the default handler while it lives, and refuses them, as a player may.
struct QuitCounter {
    QuitCounter()
    {
        set_default_handler([this](const d_event& event) {
            quits += event.type == EVENT_QUIT ? 1 : 0;
            return event.type != EVENT_QUIT;
        });
    }
    // Clears the handler instead of restoring an earlier one, so two counters must not live at
    // once.
    ~QuitCounter() { set_default_handler({}); }
    QuitCounter(const QuitCounter&) = delete;
    QuitCounter& operator=(const QuitCounter&) = delete;

    int quits = 0;
};

// On whichever thread it lands, a signal to end is a request to quit at the next pass, as closing the window is, and
// so is one that comes after that pass.
TEST_F(Input, AnEndingSignalIsARequestToQuit)
{
    event_catch_quit_signals();
    const QuitCounter counter;
    // The raised signal is handled on the new thread, and the join makes sure that this is over
    // before the pass looks for it.
    std::thread([] { std::raise(SIGTERM); }).join();
    event_process();
    EXPECT_EQ(counter.quits, 1);
    event_process();
    EXPECT_EQ(counter.quits, 1);
    // The pass has taken the first signal, so this one counts as a new request and does not end
    // the program.
    std::raise(SIGINT);
    event_process();
    EXPECT_EQ(counter.quits, 2);

    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, SIG_DFL);
}

// A program that does not come back to its input, as one that hangs, is ended by a second signal, as that signal
// ends a program that does not catch it.
TEST(QuitSignal, ASecondOneBeforeTheFirstIsTakenEndsTheProgram)
{
    // This style starts the test program afresh for each child, which matters because other tests
    // here start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& [first, second] :
         {std::pair{SIGINT, SIGINT}, std::pair{SIGTERM, SIGINT}, std::pair{SIGINT, SIGTERM}}) {
        // The handlers are installed in the child alone. Reaching the exit means that the second
        // signal did not kill, and fails the test; for SIGINT then SIGTERM the child must die of
        // SIGTERM.
        EXPECT_EXIT(
            {
                event_catch_quit_signals();
                std::raise(first);
                std::raise(second);
                std::exit(0);
            },
            testing::KilledBySignal(second), "")
            << first << " then " << second;
    }
}

TEST_F(Input, AFlushDropsInputButNotARequestToQuit)
{
    const QuitCounter counter;
    // The request stands between a key and a click, so the flush has to drop input on both sides
    // of it.
    for (const Uint8 type : {SDL_KEYDOWN, SDL_QUIT, SDL_MOUSEBUTTONDOWN}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_a;
        event.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&event);
    }
    event_flush();
    event_process();
    EXPECT_EQ(counter.quits, 1);
    EXPECT_THAT(log.take(), IsEmpty());
}

// Made when the message first shows, after the input that was waiting before it has been set aside.
void (*request_when_shown)() = nullptr;

// Closing the window or a signal to end answers a message, and still ends the game.
TEST_F(Input, ARequestToQuitAnswersAMessageAndStaysForTheGame)
{
    event_catch_quit_signals();
    ASSERT_TRUE(SDL_SetVideoMode(640, 480, 0, SDL_SWSURFACE)) << SDL_GetError(); // the game's window
    // A plain function pointer cannot capture, hence the global. It is cleared before the call, so
    // that later frames of the message ask no more: a second SIGTERM before the first is taken
    // would end the program.
    gr_window_system.swap_buffers = [] {
        if (const auto request = std::exchange(request_when_shown, nullptr))
            request();
    };
    const std::pair<std::string, void (*)()> requests[] = {
        {"closing the window", [] { event_queue_quit(); }},
        {"a signal", [] { std::raise(SIGTERM); }},
    };
    for (const auto& [name, request] : requests) {
        const QuitCounter counter;
        request_when_shown = request;
        msgbox_warning("Mind the gap");
        // Still set, it would mean that the message was never shown.
        EXPECT_FALSE(request_when_shown) << name;
        event_process();
        EXPECT_EQ(counter.quits, 1) << name;
    }

    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, SIG_DFL);
}

// As when a message in a window of its own was answered so, before the game has started SDL.
TEST(QuitRequest, MadeWithoutSdlWaitsForIt)
{
    // No fixture here, since it would build the screen and the input before this request could be
    // made.
    event_queue_quit();
    const TestScreen screen;
    const ScriptedInput input;
    const QuitCounter counter;
    event_process();
    EXPECT_EQ(counter.quits, 1);
}

TEST_F(Input, OnlyOrdinaryKeysRepeatAndOnlyWithRepeatOn)
{
    input.hold(KEY_LSHFT).hold(KEY_LSHFT).hold(KEY_F1).hold(KEY_F1).run();
    // Shift adds 0x100 to its own code 0x2a and to F1's 0x3b. Its second press leaves no line,
    // while F1's does.
    EXPECT_THAT(log.take(), ElementsAre("key 0x12a", "key 0x13b", "key 0x13b"));

    key_toggle_repeat(false);
    input.hold(KEY_A).hold(KEY_A).release(KEY_A).press(KEY_DEL).run();
    EXPECT_THAT(log.take(), ElementsAre("key 0x1e 'a'", "key up 0x1e", "key 0x8d3", "key up 0xd3"));
}

TEST_F(Input, TypedTextLastsForOnePassAndNeedsNoKnownKey)
{
    const SDL_Event unknown_key{.key = {SDL_KEYDOWN, 0, SDL_PRESSED, {0, SDLK_UNKNOWN, KMOD_NONE, 0xE9}}};
    send(unknown_key);
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_EQ(key_ascii(), 0xE9);
    EXPECT_EQ(key_ascii(), NO_CHARACTER);

    // This time nobody reads the character. The next pass must drop it, or it could turn up in
    // place of the 'b'.
    send(unknown_key);
    input.hold(KEY_B).run();
    EXPECT_THAT(log.take(), ElementsAre("key 0x30 'b'"));
}

TEST_F(Input, AFlushLeavesLockKeysOnUnlessTheyAreNotSticky)
{
    Uint8* const held = SDL_GetKeyState(nullptr);
    // Written straight into SDL's own table of held keys. No event presses caps lock here, so
    // after the flush its state can only come from this table, while A is let go although the
    // table has it held.
    held[SDLK_CAPSLOCK] = held[SDLK_a] = 1;
    input.hold(KEY_A).run();
    key_flush();
    EXPECT_TRUE(keyd_pressed[KEY_CPSLK]);
    EXPECT_FALSE(keyd_pressed[KEY_A] || keyd_pressed[KEY_NMLCK]);

    GameArg.nostickykeys = true;
    key_flush();
    EXPECT_FALSE(keyd_pressed[KEY_CPSLK]);
}

TEST_F(Input, TheWheelMovesBeforeItClicks)
{
    input.click(3, 4, MBTN_WHEEL_DOWN).click(3, 4, NUM_MOUSE_BUTTONS).run();
    // The last line is the second click's: its move goes nowhere, and a button number past the end
    // gives neither press nor release.
    EXPECT_THAT(log.take(), ElementsAre("move 3,4,0", "move 0,0,-100", "press 4 at 3,4", "release 4", "move 0,0,0"));
    EXPECT_EQ(mouse_get_delta().dz, -100);
    EXPECT_EQ(mouse_get_delta().dz, 0);

    GameArg.nomouse = true;
    input.click(9, 9).run();
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(Input, ADoubleClickIsTwoPressesOfOneButtonWithinAFifthOfASecond)
{
    input.click(0, 0).wait(1, 200).click(0, 0).run();
    EXPECT_THAT(log.take(), Contains("double 0").Times(1));
    // The left click comes 10 milliseconds too late for the one before it, and the right click,
    // though at once, is another button.
    input.wait(1, 210).click(0, 0).click(0, 0, MBTN_RIGHT).run();
    EXPECT_THAT(log.take(), Not(Contains(testing::StartsWith("double"))));
}

TEST_F(Input, TheCursorShowsOnlyWhileTheMouseIsInUseOutsidePlay)
{
    const auto shown_after = [](ScriptedInput& script) {
        script.run();
        return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    };
    event_toggle_focus(false);
    // Each step builds on the time of those before. The cursor lasts through 2000 milliseconds
    // without input and is gone 10 later; the click at 2,2 then shows it only after the half
    // second, with no further movement needed.
    EXPECT_TRUE(shown_after(input.click(1, 1).wait(1, 2000)));
    EXPECT_FALSE(shown_after(input.wait(1, 10)));
    EXPECT_FALSE(shown_after(input.click(2, 2))) << "it stays away for half a second";
    EXPECT_TRUE(shown_after(input.wait(1, 510)));
    event_toggle_focus(true);
    EXPECT_FALSE(shown_after(input.click(3, 3)));
}

} // namespace
