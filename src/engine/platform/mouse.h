// The mouse: turns SDL's mouse events into the program's, follows the pointer, and hides the cursor
// while the mouse rests.
#pragma once

#include "engine/platform/event.h"

struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;

// Further buttons follow these, up to NUM_MOUSE_BUTTONS.
enum mouse_button {
    MBTN_LEFT,
    MBTN_RIGHT,
    MBTN_MIDDLE,
    MBTN_WHEEL_UP,
    MBTN_WHEEL_DOWN,
};

constexpr int NUM_MOUSE_BUTTONS = 16;

// In screen pixels; z is the wheel, 100 to a step.
struct MousePosition {
    int x = 0;
    int y = 0;
    int z = 0;
};

struct MouseDelta {
    int dx = 0;
    int dy = 0;
    int dz = 0;
};

void mouse_init();
void mouse_close();

// Zeroes the wheel and takes the pointer's position afresh from the system.
void mouse_flush();

MousePosition mouse_get_pos();

// The motion since the previous call.
MouseDelta mouse_get_delta();

MouseDelta event_mouse_get_delta(const d_event& event);
int event_mouse_get_button(const d_event& event);

// True lets the cursor show while the mouse is in use; false hides it.
void mouse_toggle_cursor(bool activate);

// For the event loop.
void mouse_cursor_autohide();
void mouse_button_handler(const SDL_MouseButtonEvent& event);
void mouse_motion_handler(const SDL_MouseMotionEvent& event);
