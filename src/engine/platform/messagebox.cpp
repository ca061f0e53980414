#include "engine/platform/messagebox.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/plain_message.h"
#include "engine/graphics/video.h"
#include "engine/os/message_box.h"
#include "engine/platform/event.h"
#include "engine/platform/key.h"
#include "engine/platform/message_window.h"
#include "engine/platform/mouse.h"
#include "engine/platform/timer.h"
#include "engine/platform/window.h"

#include <SDL.h>

#include <array>
#include <functional>

namespace {

constexpr fix REDRAW_INTERVAL = FIX_ONE / 10; // a covered window gets its message back this soon

bool alert_in_progress = false;

// Keys held when the message appeared repeat, or are let go, without answering it.
class HeldKeys {
public:
    HeldKeys()
    {
        SDL_PumpEvents();
        const Uint8* state = SDL_GetKeyState(nullptr);
        for (std::size_t key = 0; key < held_.size(); ++key)
            held_[key] = state[key] != 0;
    }

    // Whether the event answers the message.
    bool answers(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_KEYUP:
            held_[event.key.keysym.sym] = false;
            return false;
        case SDL_KEYDOWN:
            return !held_[event.key.keysym.sym];
        case SDL_MOUSEBUTTONDOWN:
        case SDL_QUIT: // closing the window dismisses the message
            return true;
        default:
            return false;
        }
    }

private:
    std::array<bool, SDLK_LAST> held_{};
};

bool window_is_open()
{
    return gr_can_show_plain_message() && SDL_GetVideoSurface() != nullptr;
}

// Input that came before the message is not an answer to it. Returns whether a request to quit came, which is an
// answer too but one for the game as well.
bool wait_for_answer(const std::function<void()>& show)
{
    HeldKeys keys;
    SDL_Event event;
    bool quit_asked = false;
    event_queue_signalled_quit();
    while (SDL_PollEvent(&event)) {
        keys.answers(event);
        quit_asked = quit_asked || event.type == SDL_QUIT;
    }
    if (quit_asked)
        return true;
    for (;;) {
        show();
        event_queue_signalled_quit();
        while (SDL_PollEvent(&event)) {
            if (keys.answers(event))
                return event.type == SDL_QUIT;
        }
        timer_delay(REDRAW_INTERVAL);
    }
}

const char* caption_of(bool is_error)
{
    return is_error ? "Sorry, a critical error has occurred." : "Attention!";
}

void print(const char* text, bool is_error)
{
    os::show_message_box(is_error ? os::MessageKind::error : os::MessageKind::warning, caption_of(is_error), text);
}

void show_in_game_window(const char* caption, const char* text)
{
    if (wait_for_answer([&] { gr_show_plain_message(caption, text); }))
        event_queue_quit();
    // The keys let go meanwhile were never seen by the game.
    key_flush();
    mouse_flush();
}

// The request to quit is queued once the window has gone, with whatever else it did not read.
void show_in_window_of_its_own(const char* caption, const char* text)
{
    bool quit_asked = false;
    {
        const MessageWindow window(caption, text);
        if (!window.is_open())
            return;
        quit_asked = wait_for_answer([&] { window.draw(); });
    }
    if (quit_asked)
        event_queue_quit();
}

// On the terminal in any case; in the game window when there is one, and before it opens in a window of its own. A
// screen that is drawn without a window, as in tests, leaves the terminal alone to show it.
void show_box(const char* text, bool is_error)
{
    print(text, is_error);
    if (window_is_open())
        show_in_game_window(caption_of(is_error), text);
    else if (!gr_can_show_plain_message())
        show_in_window_of_its_own(caption_of(is_error), text);
}

void display_alert(const char* text, bool is_error)
{
    // The error may have come from activating a window, switching the screen or drawing the message, and would
    // come again: then the terminal alone shows it.
    if (alert_in_progress) {
        print(text, is_error);
        return;
    }
    alert_in_progress = true;

    window_send_deactivated(window_get_front());
    const bool was_fullscreen = grd_curscreen->w > 0 && gr_check_fullscreen();
    if (was_fullscreen)
        gr_toggle_fullscreen();

    show_box(text, is_error);

    window_send_activated(window_get_front());
    if (was_fullscreen && !is_error)
        gr_toggle_fullscreen();
    alert_in_progress = false;
}

} // namespace

void msgbox_error(const char* text)
{
    display_alert(text, true);
}

void msgbox_warning(const char* text)
{
    display_alert(text, false);
}
