/*
 * Keeps one record of the mouse, which SDL's button and motion events update and pass on as the
 * program's own events. The record changes before an event is sent, so a receiver that asks for
 * the position gets the new one. The handlers also note the time of use, from which
 * mouse_cursor_autohide decides on each call whether the cursor shows. With GameArg.nomouse they
 * drop their events.
 */
#include "engine/platform/mouse.h"

#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/bounds.h"
#include "engine/util/log.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace {

constexpr int WHEEL_STEP = 100;
constexpr fix DOUBLE_CLICK_TIME = 0.2_fix;
constexpr fix CURSOR_IDLE_TIME = 2_fix;
constexpr fix CURSOR_LEAST_HIDDEN_TIME = 0.5_fix;

struct MouseState {
    MousePosition position;
    int delta_z = 0;
    std::array<fix64, NUM_MOUSE_BUTTONS> time_lastpressed{};
    bool cursor_enabled = false;
    fix64 cursor_time = 0; // of the last activity
    fix64 cursor_hidden_time = 0;
};

MouseState Mouse;

// SDL counts buttons from 1 and puts the middle one before the right one. The others just move
// down by one, so SDL's 4 becomes 3, MBTN_WHEEL_UP.
int button_of(int sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_MIDDLE:
        return MBTN_MIDDLE;
    case SDL_BUTTON_RIGHT:
        return MBTN_RIGHT;
    default:
        return sdl_button - 1;
    }
}

void turn_wheel(std::int16_t step)
{
    Mouse.position.z += step;
    Mouse.delta_z += step;
    event_send({EVENT_MOUSE_MOVED, d_event_mouse_moved{.dz = step}});
}

void send_button(int button, bool down)
{
    const auto [x, y, z] = Mouse.position;
    con_printf(CON_DEBUG, "Sending event %s, button %d, coords %d,%d,%d\n",
               down ? "EVENT_MOUSE_BUTTON_DOWN" : "EVENT_MOUSE_BUTTON_UP", button, x, y, z);
    event_send({down ? EVENT_MOUSE_BUTTON_DOWN : EVENT_MOUSE_BUTTON_UP, d_event_mouse_button{button}});
}

// The press itself has been sent by now, so a receiver sees it before the double click. Every
// press stores its time, so a third quick one makes another double click.
void detect_double_click(int button)
{
    if (timer_query() <= Mouse.time_lastpressed[button] + DOUBLE_CLICK_TIME) {
        con_printf(CON_DEBUG, "Sending event EVENT_MOUSE_DOUBLE_CLICKED, button %d, coords %d,%d\n", button,
                   Mouse.position.x, Mouse.position.y);
        event_send({EVENT_MOUSE_DOUBLE_CLICKED, d_event_mouse_button{button}});
    }
    Mouse.time_lastpressed[button] = Mouse.cursor_time;
}

} // namespace

void mouse_init()
{
    Mouse = {};
}

void mouse_close()
{
    SDL_ShowCursor(SDL_ENABLE);
}

void mouse_flush()
{
    Mouse.delta_z = 0;
    Mouse.position.z = 0;
    SDL_GetMouseState(&Mouse.position.x, &Mouse.position.y);
}

MousePosition mouse_get_pos()
{
    return Mouse.position;
}

MouseDelta mouse_get_delta()
{
    // Reading the wheel resets it, as SDL does with its own relative motion, so callers share one
    // count and each gets only what came since the last call.
    MouseDelta delta{.dz = std::exchange(Mouse.delta_z, 0)};
    SDL_GetRelativeMouseState(&delta.dx, &delta.dy);
    return delta;
}

MouseDelta event_mouse_get_delta(const d_event& event)
{
    const auto& moved = std::get<d_event_mouse_moved>(event.detail);
    return {moved.dx, moved.dy, moved.dz};
}

int event_mouse_get_button(const d_event& event)
{
    return std::get<d_event_mouse_button>(event.detail).button;
}

void mouse_toggle_cursor(bool activate)
{
    // Enabling does not show the cursor at once; mouse_cursor_autohide does so if the mouse was
    // used lately.
    Mouse.cursor_enabled = activate && !GameArg.nomouse && !GameArg.nocursor;
    if (!Mouse.cursor_enabled)
        SDL_ShowCursor(SDL_DISABLE);
}

void mouse_cursor_autohide()
{
    const bool shown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    const fix64 now = timer_query();
    const bool in_use = now <= Mouse.cursor_time + CURSOR_IDLE_TIME;

    if (!Mouse.cursor_enabled) {
        if (shown)
            SDL_ShowCursor(SDL_DISABLE);
    } else if (in_use) {
        // A cursor hidden for idleness stays away for at least half a second: hidden at 10.0, it
        // returns only after 10.5, even if the mouse moves at 10.1.
        if (!shown && now > Mouse.cursor_hidden_time + CURSOR_LEAST_HIDDEN_TIME)
            SDL_ShowCursor(SDL_ENABLE);
    } else if (shown) {
        SDL_ShowCursor(SDL_DISABLE);
        Mouse.cursor_hidden_time = now;
    }
}

void mouse_button_handler(const SDL_MouseButtonEvent& event)
{
    const int button = button_of(event.button);
    if (GameArg.nomouse || !in_range(button, NUM_MOUSE_BUTTONS))
        return;
    Mouse.cursor_time = timer_query();

    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // SDL reports a wheel step as a press and a release; only the press turns the wheel, or each
    // step would count twice.
    if (down && (button == MBTN_WHEEL_UP || button == MBTN_WHEEL_DOWN))
        turn_wheel(button == MBTN_WHEEL_UP ? WHEEL_STEP : -WHEEL_STEP);
    send_button(button, down);
    if (down)
        detect_double_click(button);
}

void mouse_motion_handler(const SDL_MouseMotionEvent& event)
{
    if (GameArg.nomouse)
        return;
    Mouse.cursor_time = timer_query();
    Mouse.position.x += event.xrel;
    Mouse.position.y += event.yrel;
    event_send({EVENT_MOUSE_MOVED, d_event_mouse_moved{.dx = event.xrel, .dy = event.yrel}});
}
