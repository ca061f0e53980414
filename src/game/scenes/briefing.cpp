/*
 * Runs a briefing in a full-screen window, from reading its script until the window closes. One
 * record on the stack holds all the state, and the window's handler works on it by reference. A
 * draw event types what is due and then paints it; a key or a left click turns a finished page or
 * screen. The ending takes the same path, with a song of its own and a pseudo-level in place of a
 * level number.
 */
#include "game/scenes/briefing.h"

#include "engine/audio/songs.h"
#include "engine/platform/key.h"
#include "engine/platform/mouse.h"
#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/ports/flow.h"
#include "game/scenes/briefing_record.h"
#include "game/scenes/scene_screen.h"
#include "game/scenes/titles.h"
#include "game/state/cheats.h"

namespace {

// Goes on from a finished page or screen, and returns whether that has ended the briefing.
bool turn_page(WindowId wind, briefing& br)
{
    // When both flags are set the screen wins, since nothing of its section is left to type.
    if (br.screen_done)
        return !new_briefing_screen(br, false) && window_close(wind);
    if (br.page_done)
        new_briefing_page(br);
    return false;
}

bool handle_key(WindowId wind, const d_event& event, briefing& br)
{
    switch (event_key_get(event)) {
    case KEY_ESC:
        window_close(wind);
        return true;
    case KEY_MOD_ALT | KEY_B:
        cheats.briefing_toggle = !cheats.briefing_toggle;
        return false;
    case KEY_ENTER:
    case KEY_SPC:
        br.glyph_delay = 0;
        [[fallthrough]];
    default:
        // Other keys turn a finished page too, unless the default handler has used them, but they
        // do not hurry the typing.
        return call_default_handler(event) || turn_page(wind, br);
    }
}

bool briefing_handler(WindowId wind, const d_event& event, briefing& br)
{
    switch (event.type) {
    case EVENT_MOUSE_BUTTON_DOWN:
        if (event_mouse_get_button(event) != MBTN_LEFT)
            return false;
        br.glyph_delay = 0; // types the rest of this page at once; a new page resets it
        turn_page(wind, br);
        return true;
    case EVENT_KEY_COMMAND:
        return handle_key(wind, event, br);
    case EVENT_WINDOW_ACTIVATED:
    case EVENT_WINDOW_DEACTIVATED:
        key_flush();
        return false;
    case EVENT_WINDOW_DRAW:
        gr_set_current_canvas(nullptr);
        timer_delay2(MENU_FPS);
        type_briefing_text(br);
        draw_briefing(br);
        return false;
    default:
        return false;
    }
}

} // namespace

void do_briefing_screens(std::string_view filename, int level)
{
    std::optional<std::string> script = read_briefing_script(filename);
    if (!script)
        return;
    briefing br;
    br.script = std::move(*script);
    // find_screen() goes on to level 1 by itself once the introduction's rows run out.
    br.level = level == 1 ? BRIEFING_INTRODUCTION : level;

    const WindowId wind =
        open_full_screen_window([&br](WindowId id, const d_event& event) { return briefing_handler(id, event, br); });
    // An ending has started its song before it gets here, and that must play on.
    if (songs_is_playing() != SONG_BRIEFING && songs_is_playing() != SONG_ENDGAME)
        songs_play_song(SONG_BRIEFING, true);
    // This comes before the first screen is loaded, whose box and choice of picture depend on the
    // screen's size.
    set_screen_mode(SCREEN_MENU);
    gr_set_current_canvas(nullptr);
    if (!new_briefing_screen(br, true))
        window_close(wind);
    window_run(wind);
}

void do_end_briefing_screens(std::string_view filename)
{
    if (filename.empty())
        return;
    const bool shareware = d_stricmp(filename, "ending.txb") == 0;
    // "endkor.txb" shares the short ending and the order form, but keeps the song of the full one.
    const bool short_edition = shareware || d_stricmp(filename, "endkor.txb") == 0;
    songs_play_song(shareware ? SONG_BRIEFING : SONG_ENDGAME, true);
    do_briefing_screens(filename, short_edition ? BRIEFING_SHORT_ENDING : BRIEFING_FULL_ENDING);
    if (short_edition)
        show_order_form();
}
