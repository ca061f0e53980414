/*
 * Deals with events that reach the program as a whole: idle and draw events run the music check,
 * keys go to handle_key, and a quit request is granted or refused by agrees_to_quit. True means
 * the event was used or, for a quit, that the program may end.
 */
#include "game/flow/default_handler.h"

#include "engine/audio/rbaudio.h"
#include "engine/graphics/video.h"
#include "engine/platform/key.h"
#include "engine/util/args.h"
#include "game/flow/game_keys.h"
#include "game/state/game_window.h"
#include "game/ui/console_window.h"

namespace {

// The event loop closes the windows; a game in progress is abandoned only when the player agrees.
bool agrees_to_quit()
{
    if (!Game_wind)
        return true;
    if (!confirm_abandon_game())
        return false;
    GameArg.autodemo = false;
    return true;
}

bool handle_key(int key)
{
    switch (key) {
    case KEY_PRSCR:
        gr_set_current_canvas(nullptr);
        save_screen_shot(false);
        return true;
    case KEY_MOD_SHIFT | KEY_ESC:
        con_showup();
        return true;
    case KEY_MOD_ALT | KEY_ENTER:
    case KEY_MOD_ALT | KEY_PADENTER:
        // Declined while the game window is in front, so that the game can still take the chord as
        // a flight control.
        if (Game_wind && Game_wind == window_get_front())
            return false;
        gr_toggle_fullscreen();
        return true;
    default:
        return false;
    }
}

} // namespace

bool standard_handler(const d_event& event)
{
    switch (event.type) {
    case EVENT_IDLE:
    case EVENT_WINDOW_DRAW:
        RBACheckFinishedHook();
        return true;
    case EVENT_QUIT:
        return agrees_to_quit();
    case EVENT_KEY_COMMAND:
        return handle_key(event_key_get(event));
    default:
        return false;
    }
}
