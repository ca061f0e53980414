#include "game/ui/widget.h"

#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "game/ports/controls.h"

void menu_window_event(const d_event& event)
{
    switch (event.type) {
    case EVENT_IDLE:
        timer_delay2(MENU_FPS);
        break;
    case EVENT_WINDOW_ACTIVATED:
        // Keys pressed for the window behind must not act here; typing wants repeats and a free pointer.
        game_flush_inputs();
        event_toggle_focus(false);
        key_toggle_repeat(true);
        break;
    case EVENT_WINDOW_DEACTIVATED:
        key_toggle_repeat(false);
        break;
    default:
        break;
    }
}
