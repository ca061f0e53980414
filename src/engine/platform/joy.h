// Joysticks: opens them, numbers their axes and buttons across all of them, and turns SDL's joystick
// events into the program's. A hat counts as four buttons: up, right, down, left.
#pragma once

#include "engine/platform/event.h"

#include <array>
#include <string>

struct SDL_JoyAxisEvent;
struct SDL_JoyButtonEvent;
struct SDL_JoyHatEvent;

constexpr int MAX_JOYSTICKS = 8;
constexpr int JOY_MAX_AXES = 1024;
constexpr int JOY_MAX_BUTTONS = 1024;

extern int num_joysticks;
extern int joy_num_axes;

// Names for the binding screens; empty for a number that is not in use.
extern std::array<std::string, JOY_MAX_AXES> joyaxis_text;
extern std::array<std::string, JOY_MAX_BUTTONS> joybutton_text;

void joy_init();
void joy_close();

// Releases every button.
void joy_flush();

d_event_joystick_axis event_joystick_get_axis(const d_event& event);
int event_joystick_get_button(const d_event& event);

// For the event loop. The axis handler tells whether the change was large enough for an event.
bool joy_axis_handler(const SDL_JoyAxisEvent& event);
void joy_button_handler(const SDL_JoyButtonEvent& event);
void joy_hat_handler(const SDL_JoyHatEvent& event);
