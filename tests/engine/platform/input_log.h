// A front window that writes down the input events that it gets, one short line for each.
#pragma once

#include "engine/platform/joy.h"
#include "engine/platform/key.h"
#include "engine/platform/mouse.h"
#include "engine/platform/window.h"
#include "engine/util/strutil.h"

#include <string>
#include <utility>
#include <vector>

// Opens a tiny window on the current canvas, whose handler turns each event into text and keeps
// the text unless it is empty. The constructor reads grd_curscreen, so a screen must exist before
// the log does. The handler holds a pointer to the log, which therefore cannot be copied and
// closes its window when it goes. Tests run the event loop and then call take, which empties the
// log for the next check.
class InputLog {
public:
    using Lines = std::vector<std::string>;

    InputLog()
        : id_(window_create(grd_curscreen->canvas, 0, 0, 1, 1, [this](WindowId, const d_event& event) {
              if (const std::string line = describe(event); !line.empty())
                  lines.push_back(line);
              return false;
          }))
    {
    }
    ~InputLog() { window_close(id_); }
    InputLog(const InputLog&) = delete;
    InputLog& operator=(const InputLog&) = delete;

    Lines take() { return std::exchange(lines, {}); }

    Lines lines;
    int idle_passes = 0;

private:
    std::string describe(const d_event& event)
    {
        switch (event.type) {
        case EVENT_KEY_COMMAND: {
            // Reading the typed character uses it up, so it is read once and kept; a second call
            // would give NO_CHARACTER.
            const int typed = key_ascii();
            return string_printf("key %#x", event_key_get(event)) +
                   (typed != NO_CHARACTER ? string_printf(" '%c'", typed) : "");
        }
        case EVENT_KEY_RELEASE:
            return string_printf("key up %#x", event_key_get(event));
        case EVENT_MOUSE_BUTTON_DOWN:
            return string_printf("press %d at %d,%d", event_mouse_get_button(event), mouse_get_pos().x,
                                 mouse_get_pos().y);
        case EVENT_MOUSE_BUTTON_UP:
            return string_printf("release %d", event_mouse_get_button(event));
        case EVENT_MOUSE_DOUBLE_CLICKED:
            return string_printf("double %d", event_mouse_get_button(event));
        case EVENT_MOUSE_MOVED: {
            const auto [dx, dy, dz] = event_mouse_get_delta(event);
            return string_printf("move %d,%d,%d", dx, dy, dz);
        }
        case EVENT_JOYSTICK_BUTTON_DOWN:
        case EVENT_JOYSTICK_BUTTON_UP:
            return string_printf("joy %s %d", event.type == EVENT_JOYSTICK_BUTTON_DOWN ? "down" : "up",
                                 event_joystick_get_button(event));
        case EVENT_JOYSTICK_MOVED:
            return string_printf("axis %d = %d", event_joystick_get_axis(event).axis,
                                 event_joystick_get_axis(event).value);
        default:
            // Adds 1 for an idle event and 0 for any other without a case above; neither leaves a
            // line.
            idle_passes += event.type == EVENT_IDLE;
            return {};
        }
    }

    // Declared last, so that lines and idle_passes are ready before the window exists and its
    // handler can write to them.
    WindowId id_;
};
