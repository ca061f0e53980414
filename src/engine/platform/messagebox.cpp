#include "engine/platform/messagebox.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/plain_message.h"
#include "engine/graphics/video.h"
#include "engine/os/message_box.h"
#include "engine/platform/event.h"
#include "engine/platform/key.h"
#include "engine/platform/mouse.h"
#include "engine/platform/timer.h"
#include "engine/platform/window.h"

#include <SDL.h>

#include <array>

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

// Input that came before the message is not an answer to it. A request to quit answers it, and is left for the game
// in any case.
void wait_for_answer(const char* caption, const char* text)
{
    HeldKeys keys;
    SDL_Event event;
    bool quit_asked = false;
    event_queue_signalled_quit();
    while (SDL_PollEvent(&event)) {
        keys.answers(event);
        quit_asked = quit_asked || event.type == SDL_QUIT;
    }
    if (quit_asked) {
        event_queue_quit();
        return;
    }
    for (;;) {
        gr_show_plain_message(caption, text);
        event_queue_signalled_quit();
        while (SDL_PollEvent(&event)) {
            if (!keys.answers(event))
                continue;
            if (event.type == SDL_QUIT)
                event_queue_quit();
            return;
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

// In the game window when there is one, and on the terminal in any case.
void show_box(const char* text, bool is_error)
{
    print(text, is_error);
    if (!window_is_open())
        return;
    wait_for_answer(caption_of(is_error), text);
    // The keys let go meanwhile were never seen by the game.
    key_flush();
    mouse_flush();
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
