// The window stack. Every screen is a modal window with one handler; input goes to the front one,
// and all visible ones draw, oldest first. A handler may open and close any window at any time.
#pragma once

#include "engine/graphics/canvas.h"
#include "engine/platform/event.h"

#include <cstdint>
#include <functional>

// Names a window. No two windows ever share an id, so one can be kept for as long as one likes:
// once its window has closed, every function below treats it as naming none.
class WindowId {
public:
    constexpr WindowId() = default;
    constexpr explicit WindowId(std::uint64_t serial) : serial_(serial) {}

    // Whether this was ever given a window; window_exists tells whether that is still open.
    constexpr explicit operator bool() const { return serial_ != 0; }
    constexpr bool operator==(const WindowId&) const = default;

private:
    std::uint64_t serial_ = 0;
};

constexpr WindowId NO_WINDOW;

// Returns whether it handled the event; for EVENT_WINDOW_CLOSE, true refuses the close.
// The window owns its handler and so whatever that captures, which is released after
// EVENT_WINDOW_CLOSED and never while the handler is still running.
using window_handler = std::function<bool(WindowId, const d_event&)>;

// Opens a window on that area of the parent. It is activated before this returns.
WindowId window_create(const gr_canvas& parent, int x, int y, int w, int h, window_handler handler);

// False when the handler refuses. A window that is already gone counts as closed. Asked to close
// again while it is still answering EVENT_WINDOW_CLOSE, a window goes without a second question.
bool window_close(WindowId id);

// Runs the event loop until the window has closed. If LeaveEvents unwinds the caller first, the
// window is closed on the way out, so its handler may safely refer to the caller's locals.
void window_run(WindowId id);

bool window_exists(WindowId id);

// The newest visible window.
WindowId window_get_front();

// The oldest window, and a window's newer and older neighbours, visible or not.
WindowId window_get_first();
WindowId window_get_next(WindowId id);
WindowId window_get_prev(WindowId id);

void window_set_visible(WindowId id, bool visible);
bool window_is_visible(WindowId id);

// The window must exist.
gr_canvas& window_get_canvas(WindowId id);

bool window_send_event(WindowId id, const d_event& event);

// Send EVENT_WINDOW_ACTIVATED and EVENT_WINDOW_DEACTIVATED, each with its line in the debug log.
void window_send_activated(WindowId id);
void window_send_deactivated(WindowId id);
