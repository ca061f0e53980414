#include "engine/platform/event.h"

#include "engine/graphics/video.h"
#include "engine/platform/joy.h"
#include "engine/platform/key.h"
#include "engine/platform/mouse.h"
#include "engine/platform/timer.h"
#include "engine/platform/window.h"
#include "engine/util/game_config.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <utility>
#include <vector>

namespace {

DefaultHandler default_handler;
std::vector<PassHook> pass_hooks;

// Requests to quit that are not in SDL's queue yet, taken by the main thread: one that a signal brought, on whichever
// thread it landed, and one that the queue could not take before.
std::atomic<bool> signal_waiting = false;
std::atomic<bool> quit_waiting = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

// A second signal while the first still waits finds the program too busy to take either, as when it hangs: that one
// ends it as the signal would have without the game, so that nothing short of SIGKILL is needed. Only calls that are
// safe in a signal handler.
void note_quit_signal(int signal)
{
    if (!signal_waiting.exchange(true))
        return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// How far a request to quit has gone. While the default handler decides, a nested loop may run for a question.
enum class Ending { no, deciding, insisted, yes };
Ending ending = Ending::no;

bool closing_windows()
{
    return ending == Ending::insisted || ending == Ending::yes;
}

// Ends the question of a request made before, if one is being asked: a second request is not asked about.
void take_quit_request()
{
    if (ending == Ending::deciding)
        ending = Ending::insisted;
    if (ending != Ending::no)
        return;
    ending = Ending::deciding;
    bool agreed = false;
    try {
        agreed = call_default_handler({EVENT_QUIT});
    } catch (const LeaveEvents&) {
        ending = ending == Ending::insisted ? Ending::yes : Ending::no;
        throw;
    }
    ending = agreed || ending == Ending::insisted ? Ending::yes : Ending::no;
}

// One window a pass, so that each sees the others go as they would by hand; one that refuses ends the quit. The quit
// outlasts a moment without windows, as between two titles, so that the next window closes too.
void close_front_window()
{
    if (!window_close(window_get_front()))
        ending = Ending::no;
}

// Returns whether the event counts as input.
bool dispatch(const SDL_Event& event, bool& had_key)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!std::exchange(had_key, true))
            key_begin_pass();
        key_handler(event.key);
        return true;
    case SDL_MOUSEMOTION:
        mouse_motion_handler(event.motion);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouse_button_handler(event.button);
        return true;
    case SDL_JOYAXISMOTION:
        return joy_axis_handler(event.jaxis);
    case SDL_JOYHATMOTION:
        joy_hat_handler(event.jhat);
        return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        joy_button_handler(event.jbutton);
        return true;
    case SDL_QUIT:
        take_quit_request();
        return true;
    default:
        return false;
    }
}

// A window that closes as it draws is stepped past from the one before it. Without that, the pass ends.
void draw_windows()
{
    WindowId current = window_get_first();
    while (current) {
        const WindowId previous = window_get_prev(current);
        if (window_is_visible(current))
            window_send_event(current, {EVENT_WINDOW_DRAW});
        current = window_get_next(window_exists(current) ? current : previous);
    }
}

} // namespace

void set_default_handler(DefaultHandler handler)
{
    default_handler = std::move(handler);
    ending = Ending::no; // the quit was the old handler's to agree to
}

bool call_default_handler(const d_event& event)
{
    return default_handler && default_handler(event);
}

void event_add_pass_hook(PassHook hook)
{
    if (std::ranges::find(pass_hooks, hook) == pass_hooks.end())
        pass_hooks.push_back(hook);
}

void event_send(const d_event& event)
{
    if (!window_send_event(window_get_front(), event))
        call_default_handler(event);
}

namespace {

// Dispatches pending input until the front window changes; sends EVENT_IDLE when there is none.
void event_poll()
{
    const WindowId front = window_get_front();
    bool idle = true;
    bool had_key = false;
    SDL_Event event;
    event_queue_signalled_quit();
    while (!closing_windows() && window_get_front() == front && SDL_PollEvent(&event))
        if (dispatch(event, had_key))
            idle = false;

    if (idle && !closing_windows())
        event_send({EVENT_IDLE});
    mouse_cursor_autohide();
}

} // namespace

void event_catch_quit_signals()
{
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, note_quit_signal);
}

void event_queue_quit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    if (SDL_PushEvent(&quit) != 0)
        quit_waiting = true; // next time
}

void event_queue_signalled_quit()
{
    const bool signalled = signal_waiting.exchange(false);
    if (quit_waiting.exchange(false) || signalled)
        event_queue_quit();
}

bool event_quitting()
{
    return closing_windows();
}

void event_process()
{
    const WindowId front = window_get_front();
    timer_update();
    for (std::size_t i = 0; i < pass_hooks.size(); ++i) // by index, since a hook may add another
        pass_hooks[i]();
    if (closing_windows())
        close_front_window();
    else
        event_poll();
    if (window_get_front() != front)
        return;
    draw_windows();
    gr_flip();
}

// A request to quit is no input, and stays for the game.
void event_flush()
{
    SDL_Event discarded;
    bool quit_asked = false;
    while (SDL_PollEvent(&discarded))
        quit_asked = quit_asked || discarded.type == SDL_QUIT;
    if (quit_asked)
        event_queue_quit();
}

void event_toggle_focus(bool activate)
{
    SDL_WM_GrabInput(activate && GameCfg.GrabInput ? SDL_GRAB_ON : SDL_GRAB_OFF);
    mouse_toggle_cursor(!activate);
}
