/*
 * Checks which window gets which event, and in what order, while windows open, hide, draw, refuse
 * to close or go away in the middle of a pass. The fixture gives each window a handler that first
 * notes the event in a shared trace and then runs the behaviour the test passed in. A test
 * performs one action or one event_process pass through trace_of and compares the text that comes
 * out. The default handler writes to the same trace, so the order between it and the windows shows
 * too.
 */
#include "engine/platform/window.h"

#include "engine/graphics/video.h"
#include "engine/platform/key.h"
#include "engine/platform/messagebox.h"
#include "support/gl_recording.h"
#include "support/scripted_input.h"
#include "support/test_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

const std::map<event_type, std::string> EVENT_NAMES = {
    {EVENT_IDLE, "idle"},
    {EVENT_QUIT, "quit"},
    {EVENT_KEY_COMMAND, "key"},
    {EVENT_WINDOW_ACTIVATED, "on"},
    {EVENT_WINDOW_DEACTIVATED, "off"},
    {EVENT_WINDOW_DRAW, "draw"},
    {EVENT_WINDOW_CLOSE, "close"},
    {EVENT_WINDOW_CLOSED, "closed"},
};

// Every window writes what it is sent into one trace, as "name:event ".
class Windows : public testing::Test {
protected:
    Windows()
    {
        set_default_handler([this](const d_event& event) {
            note("default", event);
            return true;
        });
    }
    // The windows that are still open go with the test, while the trace that their handlers write to is still there.
    ~Windows() override
    {
        // From here on the handlers return false without running their behaviour. A window that
        // refused to close in the test no longer does, and no behaviour touches the locals of the
        // test body that it captured by reference, which are gone by now.
        closing_down_ = true;
        // The list still holds the ids of windows that the test has closed. An id is not given out
        // twice, so none of them can stand for a later window.
        for (auto id = opened_.rbegin(); id != opened_.rend(); ++id) {
            try {
                window_close(*id);
            } catch (const LeaveEvents&) {
                // as the game window's closing throws
            }
        }
        // The default handler holds this fixture's address and must not outlive it.
        set_default_handler({});
        close_windows_left_open(); // those that the windows themselves opened
    }

    WindowId open(const std::string& name, const window_handler& behaviour = {})
    {
        // The handler copies name and behaviour, since both parameters may be temporaries that end
        // with the call.
        const WindowId id =
            window_create(grd_curscreen->canvas, 0, 0, 10, 10, [=, this](WindowId id, const d_event& event) {
                if (closing_down_)
                    return false;
                note(name, event);
                return behaviour && behaviour(id, event);
            });
        opened_.push_back(id);
        return id;
    }

    // The action runs before the result is given. With handled set, the event counts as taken: for
    // EVENT_WINDOW_CLOSE that is a refusal, and for a key or an idle event it keeps the default
    // handler from seeing it.
    static window_handler on(event_type type, const std::function<void(WindowId)>& action, bool handled = false)
    {
        return [=](WindowId id, const d_event& event) {
            if (event.type == type)
                action(id);
            return event.type == type && handled;
        };
    }

    std::string take_trace() { return std::exchange(trace_, {}); }

    std::string trace_of(const std::function<void()>& action)
    {
        // Whatever came before, such as the activations from opening windows, is dropped here.
        trace_.clear();
        action();
        return take_trace();
    }

    TestScreen screen;
    ScriptedInput input;

private:
    bool closing_down_ = false;
    std::vector<WindowId> opened_;

    void note(const std::string& name, const d_event& event)
    {
        // An event without an entry in EVENT_NAMES leaves no trace, so the tests need not list it.
        if (EVENT_NAMES.contains(event.type))
            trace_ += name + ':' + EVENT_NAMES.at(event.type) + ' ';
    }

    std::string trace_;
};

TEST_F(Windows, AreToldWhenTheyGainAndLoseTheFront)
{
    const WindowId a = open("a");
    const WindowId b = open("b");
    EXPECT_EQ(take_trace(), "a:on a:off b:on ");
    // Here a is behind b, so hiding it and showing it again changes nothing at the front and sends
    // nothing.
    EXPECT_EQ(trace_of([&] { window_set_visible(a, false); }), "");
    EXPECT_EQ(trace_of([&] { window_set_visible(a, true); }), "");
    EXPECT_EQ(trace_of([&] { window_set_visible(b, false); }), "b:off a:on ");
    EXPECT_EQ(trace_of([&] { msgbox_warning("Mind the gap"); }), "a:off a:on ");
    // b is hidden and not at the front, so it gets no "off". a is told "on" between b's two
    // closing events, although it was in front already.
    EXPECT_EQ(trace_of([&] { window_close(b); }), "b:close a:on b:closed ");
    EXPECT_EQ(trace_of([&] { window_close(a); }), "a:off a:close a:closed ");

    open("c");
    EXPECT_FALSE(window_exists(a) || window_exists(b)) << "an id never names a later window";
}

TEST_F(Windows, AnAlertLeavesFullScreenAndOnlyAWarningReturnsToIt)
{
    if (!gr_check_fullscreen())
        gr_toggle_fullscreen();
    bool fullscreen_when_activated = false;
    // Opening the window activates it in full screen and sets the flag to true. The false expected
    // below can therefore only come from the activation after the alert, which happens before full
    // screen is restored.
    open("a", on(EVENT_WINDOW_ACTIVATED, [&](WindowId) { fullscreen_when_activated = gr_check_fullscreen(); }));

    msgbox_warning("Mind the gap");
    EXPECT_FALSE(fullscreen_when_activated);
    EXPECT_TRUE(gr_check_fullscreen());
    msgbox_error("Too late");
    EXPECT_FALSE(gr_check_fullscreen());
}

TEST_F(Windows, MayRefuseToClose)
{
    bool refuse = true;
    const WindowId a =
        open("a", [&](WindowId, const d_event& event) { return event.type == EVENT_WINDOW_CLOSE && refuse; });
    // The front is given up before the window is asked, so a refusal has to give it back: hence
    // the second "on".
    EXPECT_EQ(trace_of([&] { EXPECT_FALSE(window_close(a)); }), "a:off a:close a:on ");
    EXPECT_EQ(window_get_front(), a);
    refuse = false;
    EXPECT_TRUE(window_close(a));
}

TEST_F(Windows, CloseOnceWhenAskedAgainWhileClosing)
{
    open("a");
    // The handler calls window_close again from inside the close event. The trace must show a
    // single close and closed, or the inner call would recurse.
    const WindowId b = open("b", on(EVENT_WINDOW_CLOSE, window_close));
    EXPECT_EQ(trace_of([&] { EXPECT_TRUE(window_close(b)); }), "b:off b:close a:on b:closed ");
}

TEST_F(Windows, InputGoesToTheFrontAndThenTheDefaultWhileAllVisibleOnesDraw)
{
    open("a");
    open("b");
    // Opening this window put it in front. Hiding it hands the front back to b, and it then gets
    // neither input nor draws.
    window_set_visible(open("hidden"), false);
    EXPECT_EQ(trace_of(event_process), "b:idle default:idle a:draw b:draw ");
    EXPECT_EQ(trace_of([&] { input.press(KEY_A).run(); }), "b:key default:key a:draw b:draw ");

    // A quit goes straight to the default handler, past the windows. That handler returns true,
    // which agrees to it, and the passes that follow close the windows.
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    EXPECT_EQ(trace_of(event_process), "default:quit a:draw b:draw ");
    input.wait(3).run();
    EXPECT_FALSE(window_get_front());
}

// While the program ends, each pass closes the front window, one that takes every event for itself too, until one
// refuses. That ends the quit, and input goes to the windows again.
TEST_F(Windows, AQuitClosesTheFrontWindowAtEachPassUntilOneRefuses)
{
    open("stubborn", on(
                         EVENT_WINDOW_CLOSE, [](WindowId) {}, true));
    open("a");
    // It takes every event but the close. The quit must reach the default handler all the same,
    // and the window must still go.
    open("greedy", [](WindowId, const d_event& event) { return event.type != EVENT_WINDOW_CLOSE; });
    take_trace();
    event_queue_quit();
    EXPECT_EQ(trace_of(event_process), "default:quit stubborn:draw a:draw greedy:draw ");
    EXPECT_TRUE(event_quitting());
    // A pass that closes a window draws nothing. Drawing resumes in the pass where stubborn
    // refuses.
    EXPECT_EQ(trace_of(event_process), "greedy:off greedy:close a:on greedy:closed ");
    EXPECT_EQ(trace_of(event_process), "a:off a:close stubborn:on a:closed ");
    EXPECT_EQ(trace_of(event_process), "stubborn:off stubborn:close stubborn:on stubborn:draw ");
    EXPECT_FALSE(event_quitting());
    EXPECT_EQ(trace_of(event_process), "stubborn:idle default:idle stubborn:draw ");
}

// The default handler may ask the player before it agrees. A second request meanwhile is not asked about: it closes the
// question, and the program ends whatever the answer was.
TEST_F(Windows, ASecondQuitWhileTheFirstIsAskedAboutEndsTheProgram)
{
    open("a");
    int questions = 0;
    set_default_handler([&](const d_event& event) {
        if (event.type != EVENT_QUIT)
            return true;
        ++questions;
        const WindowId question = open("question");
        // Queued before the nested loop starts, so that window_run meets the second request while
        // the question is open. The question closes, window_run returns, and the false below, a
        // "no" to the first request, no longer counts.
        event_queue_quit();
        window_run(question);
        return false;
    });
    event_queue_quit();
    input.wait(6).run();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(window_get_front());
    EXPECT_TRUE(event_quitting()) << "for the windows that may still open";
}

TEST_F(Windows, AHandlerOutlivesItsOwnCloseAndThatPassDrawsNothing)
{
    open("a");
    auto record = std::make_shared<int>();
    const std::weak_ptr watch = record;
    // Once this statement is over, the only owner of record is the handler kept with the window,
    // so watch tells whether that handler still exists. It must survive window_close, as it is
    // still running, and be gone after the pass.
    open("b", on(
                  EVENT_KEY_COMMAND,
                  [record = std::move(record), watch](WindowId id) {
                      // The current canvas now belongs to the window about to close. The last
                      // check of the test wants it back on the screen's canvas, not left on one
                      // that is gone.
                      gr_set_current_canvas(&window_get_canvas(id));
                      window_close(id);
                      EXPECT_FALSE(watch.expired());
                  },
                  true));

    GlRecording gl;
    EXPECT_EQ(trace_of([&] { input.press(KEY_A).run(); }), "b:key b:off b:close a:on b:closed ");
    EXPECT_EQ(gl.calls()["glClear"], 0) << "no flip";
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(grd_curcanv, &grd_curscreen->canvas);
}

TEST_F(Windows, DrawingGoesOnPastAClosedWindowUnlessItsPredecessorWentToo)
{
    open("a");
    open("b", on(EVENT_WINDOW_DRAW, window_close));
    const WindowId c = open("c");
    // b closes only itself, and drawing goes on with c. d closes c, the window before it, and then
    // itself, which leaves no place to go on from: e gets no draw in this pass, though the flip
    // still comes.
    open("d", on(EVENT_WINDOW_DRAW, [c](WindowId id) {
             window_close(c);
             window_close(id);
         }));
    open("e", on(
                  EVENT_IDLE, [](WindowId) {}, true));

    GlRecording gl;
    EXPECT_EQ(trace_of(event_process),
              "e:idle a:draw b:draw b:close e:on b:closed c:draw d:draw c:close e:on c:closed d:close e:on d:closed ");
    EXPECT_EQ(gl.calls()["glClear"], 1) << "the flip";
}

TEST_F(Windows, LeavingTheLoopsTakesBlockingWindowsAlong)
{
    const WindowId menu = open("menu");
    const WindowId game = open("game", on(EVENT_WINDOW_CLOSED, [](WindowId) { throw LeaveEvents{}; }));
    const WindowId stubborn = open("stubborn", on(
                                                   EVENT_WINDOW_CLOSE, [](WindowId) {}, true));
    // The first step starts a loop inside the loop of stubborn, and the second closes game from
    // within both. The exception thrown at game's closed event passes through both loops, and each
    // takes its window along, even stubborn, which refuses an ordinary close. Only menu is left.
    input.then([&] { window_run(open("dialog")); }).then([&] { window_close(game); });

    EXPECT_THROW(window_run(stubborn), LeaveEvents);
    EXPECT_EQ(window_get_first(), menu);
    EXPECT_FALSE(window_get_next(menu));
}

} // namespace
