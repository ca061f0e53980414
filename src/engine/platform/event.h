// The events that windows receive, and the loop that makes them from input, draws and flips.
// The whole program is this loop; a blocking dialog runs it nested until its window is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>

enum event_type {
    EVENT_IDLE, // a pass without input
    EVENT_QUIT, // a request to quit, to the default handler only, which agrees by handling it
    EVENT_JOYSTICK_BUTTON_DOWN,
    EVENT_JOYSTICK_BUTTON_UP,
    EVENT_JOYSTICK_MOVED,
    EVENT_MOUSE_BUTTON_DOWN,
    EVENT_MOUSE_BUTTON_UP,
    EVENT_MOUSE_DOUBLE_CLICKED,
    EVENT_MOUSE_MOVED,
    EVENT_KEY_COMMAND, // pressed or repeated
    EVENT_KEY_RELEASE,
    EVENT_WINDOW_ACTIVATED,
    EVENT_WINDOW_DEACTIVATED,
    EVENT_WINDOW_DRAW,
    EVENT_WINDOW_CLOSE,  // a request, refused by reporting it handled
    EVENT_WINDOW_CLOSED, // the window is gone; the last event that its handler gets

    // Sent by menus and list boxes to their callbacks, never by the loop.
    EVENT_NEWMENU_DRAW,
    EVENT_NEWMENU_CHANGED,
    EVENT_NEWMENU_SELECTED,
};

struct d_event_key {
    int keycode = 0; // a key_code with KEY_MOD_ bits
    int top_row = 0; // KEY_1..KEY_0 for a key at that place of the top row, whatever the layout puts on it; else 0
};

struct d_event_mouse_button {
    int button = 0;
};

struct d_event_mouse_moved {
    std::int16_t dx = 0;
    std::int16_t dy = 0;
    std::int16_t dz = 0; // +100 or -100 for a step of the wheel
};

struct d_event_joystick_button {
    int button = 0; // numbered across all joysticks
};

struct d_event_joystick_axis {
    int axis = 0;  // numbered across all joysticks
    int value = 0; // -128..127
};

// Read the detail of an input event through the accessors in key.h, mouse.h and joy.h. They throw
// std::bad_variant_access when asked about an event of another kind.
struct d_event {
    event_type type = EVENT_IDLE;
    std::variant<std::monostate, d_event_key, d_event_mouse_button, d_event_mouse_moved, d_event_joystick_button,
                 d_event_joystick_axis>
        detail = {};
};

// Thrown to unwind every nested event loop, and caught around the main loop.
struct LeaveEvents {};

// Gets the quit requests and whatever the front window leaves unhandled; true means handled. Setting one ends a quit
// that the one before agreed to.
using DefaultHandler = std::function<bool(const d_event&)>;
void set_default_handler(DefaultHandler handler);
bool call_default_handler(const d_event& event);

// Has a function called at the start of every pass, whichever window is in front: the place where
// work handed over by another thread is picked up. Adding the same function again does nothing.
using PassHook = void (*)();
void event_add_pass_hook(PassHook hook);

// Offers the event to the front window and, if that leaves it, to the default handler.
void event_send(const d_event& event);

// One pass: clock, hooks, input and then, unless the front window changed, drawing and the flip.
void event_process();

// Whether the program is ending. A request to quit that the default handler agrees to begins it; from then on each pass
// closes the front window instead of reading input, also windows that open meanwhile, until one refuses. A second
// request made while the default handler is still deciding on the first, asking the player say, insists: the question
// is closed and the program ends all the same.
bool event_quitting();

// Discards pending input, but not a request to quit.
void event_flush();

// SIGINT and SIGTERM become a request to quit, as closing the window is, at the next look at the input. A second one
// that comes before that look ends the program as the signal ends one that does not catch it. To be called before SDL
// starts, whose own handler would queue the request from inside the signal and can lose it.
void event_catch_quit_signals();
// Queues a request to quit, as closing the window does. While SDL's queue is full or not there, the request waits for
// the next look at the input.
void event_queue_quit();
// Queues a quit request that a signal brought, or that SDL's queue could not take before, for whoever reads SDL's
// events next.
void event_queue_signalled_quit();

// True hides the cursor and, if the player wants that, grabs the input; false frees both.
void event_toggle_focus(bool activate);
