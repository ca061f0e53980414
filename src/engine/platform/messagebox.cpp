#include "engine/platform/messagebox.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/video.h"
#include "engine/os/message_box.h"
#include "engine/platform/window.h"

namespace {

bool alert_in_progress = false;

void show_box(const char* text, bool is_error)
{
    if (is_error)
        os::show_message_box(os::MessageKind::error, "Sorry, a critical error has occurred.", text);
    else
        os::show_message_box(os::MessageKind::warning, "Attention!", text);
}

void display_alert(const char* text, bool is_error)
{
    // The error may have come from activating a window or switching the screen, and would come again.
    if (alert_in_progress) {
        show_box(text, is_error);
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
