/*
 * Keeps the open windows in one vector and sends events to their handlers by way of their ids. The
 * front window is not stored but searched for when needed, and opening, closing and hiding use it
 * to tell windows that they gain or lose the front. Since a handler may close its own or another
 * window, the code holds a WindowRef across the call and looks ids up again afterwards.
 */
#include "engine/platform/window.h"

#include "engine/util/error.h"
#include "engine/util/log.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct window {
    WindowId id;
    gr_canvas canvas;
    window_handler handler;
    bool visible = true;
    bool closing = false; // its handler is being asked
};

// Whoever calls a handler holds one of these, so that the handler outlives its own window's close.
using WindowRef = std::shared_ptr<window>;

std::vector<WindowRef> stack; // oldest first
std::uint64_t last_serial = 0;

// Yields the end for a window that has gone and for NO_WINDOW, as serials start at 1. Senders can
// therefore pass either without a check, and the event is dropped.
auto position_of(WindowId id)
{
    return std::ranges::find(stack, id, &window::id);
}

WindowRef find_window(WindowId id)
{
    const auto position = position_of(id);
    return position != stack.end() ? *position : nullptr;
}

bool send_logged(window& w, event_type type, const char* name)
{
    con_printf(CON_DEBUG, "Sending event %s to window of dimensions %dx%d\n", name, w.canvas.bitmap.w,
               w.canvas.bitmap.h);
    return w.handler(w.id, {type});
}

void unlink(const WindowRef& w)
{
    std::erase(stack, w);
    // The current canvas may be the one inside this window, and would dangle once the last
    // reference goes.
    if (grd_curcanv == &w->canvas)
        gr_set_current_canvas(nullptr);
}

// Marks a window as closing for a scope, which LeaveEvents may end.
class ClosingScope {
public:
    explicit ClosingScope(window& w) : window_(w) { window_.closing = true; }
    ~ClosingScope() { window_.closing = false; }
    ClosingScope(const ClosingScope&) = delete;
    ClosingScope& operator=(const ClosingScope&) = delete;

private:
    window& window_;
};

// The window is marked while its handler runs, so if that calls window_close on it again, the
// window is unlinked at once. It is then gone whatever the handler returns, hence the look at
// window_exists.
bool agrees_to_close(window& w)
{
    const ClosingScope closing(w);
    if (w.id == window_get_front())
        window_send_deactivated(w.id);
    const bool refused = send_logged(w, EVENT_WINDOW_CLOSE, "EVENT_WINDOW_CLOSE");
    return !refused || !window_exists(w.id);
}

} // namespace

WindowId window_create(const gr_canvas& parent, int x, int y, int w, int h, window_handler handler)
{
    // Read before the push, which makes the new window the front one. The old front's handler
    // already finds the new window on the stack when it is deactivated.
    const WindowId previous_front = window_get_front();
    const WindowId id(++last_serial);
    stack.push_back(std::make_shared<window>(window{id, gr_create_sub_canvas(parent, x, y, w, h), std::move(handler)}));
    window_send_deactivated(previous_front);
    window_send_activated(id);
    return id;
}

bool window_close(WindowId id)
{
    const WindowRef w = find_window(id);
    if (!w)
        return true;
    if (w->closing) {
        unlink(w); // the first request, further up the call stack, sends the remaining events
        return true;
    }
    if (!agrees_to_close(*w)) {
        if (id == window_get_front())
            window_send_activated(id);
        return false;
    }
    // Unlinked before the events, so that handlers no longer find it, while w keeps it alive for
    // its own last event. After a nested close the erase finds nothing, and the events still go
    // out once.
    unlink(w);
    window_send_activated(window_get_front());
    w->handler(id, {EVENT_WINDOW_CLOSED});
    return true;
}

void window_run(WindowId id)
{
    try {
        while (window_exists(id))
            event_process();
    } catch (const LeaveEvents&) {
        // The caller is being unwound, so not even a window that refuses can stay.
        if (!window_close(id) && window_exists(id)) {
            unlink(find_window(id));
            window_send_activated(window_get_front());
        }
        throw;
    }
}

bool window_exists(WindowId id)
{
    return position_of(id) != stack.end();
}

WindowId window_get_front()
{
    const auto front = std::find_if(stack.rbegin(), stack.rend(), [](const WindowRef& w) { return w->visible; });
    return front != stack.rend() ? (*front)->id : NO_WINDOW;
}

WindowId window_get_first()
{
    return stack.empty() ? NO_WINDOW : stack.front()->id;
}

WindowId window_get_next(WindowId id)
{
    const auto position = position_of(id);
    // The distance to the end is 1 for the newest window and 0 for an unknown id; neither has a
    // newer neighbour.
    return stack.end() - position > 1 ? position[1]->id : NO_WINDOW;
}

WindowId window_get_prev(WindowId id)
{
    const auto position = position_of(id);
    return position != stack.end() && position != stack.begin() ? position[-1]->id : NO_WINDOW;
}

void window_set_visible(WindowId id, bool visible)
{
    const WindowRef w = find_window(id);
    if (!w)
        return;
    const WindowId old_front = window_get_front();
    w->visible = visible;
    const WindowId new_front = window_get_front();
    // Hiding a window that is not in front leaves the front as it was, and no events go out.
    if (new_front != old_front) {
        window_send_deactivated(old_front);
        window_send_activated(new_front);
    }
}

bool window_is_visible(WindowId id)
{
    const WindowRef w = find_window(id);
    return w && w->visible;
}

gr_canvas& window_get_canvas(WindowId id)
{
    const WindowRef w = find_window(id);
    if (!w)
        Error("A closed window has no canvas");
    return w->canvas;
}

bool window_send_event(WindowId id, const d_event& event)
{
    const WindowRef w = find_window(id);
    return w && w->handler(id, event);
}

void window_send_activated(WindowId id)
{
    if (const WindowRef w = find_window(id))
        send_logged(*w, EVENT_WINDOW_ACTIVATED, "EVENT_WINDOW_ACTIVATED");
}

void window_send_deactivated(WindowId id)
{
    if (const WindowRef w = find_window(id))
        send_logged(*w, EVENT_WINDOW_DEACTIVATED, "EVENT_WINDOW_DEACTIVATED");
}
