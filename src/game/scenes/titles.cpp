/*
 * Shows single pictures full screen, one after another, each in a window of its own that closes on
 * a timeout, a key or a click. The next picture is not read until the window before it has gone.
 */
#include "game/scenes/titles.h"

#include "engine/audio/songs.h"
#include "engine/graphics/blit.h"
#include "engine/graphics/palette.h"
#include "engine/platform/mouse.h"
#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "game/scenes/scene_screen.h"

#include <string_view>

namespace {

constexpr fix TITLE_TIME = 3_fix;

struct title_screen {
    gr_bm picture;
    fix64 end_time = 0;
};

bool title_handler(WindowId wind, const d_event& event, const title_screen& title)
{
    switch (event.type) {
    case EVENT_IDLE:
        timer_delay2(MENU_FPS);
        // The window closes only once the time is past, and the delay before it keeps the wait
        // from running flat out.
        return timer_query() > title.end_time && window_close(wind);
    case EVENT_MOUSE_BUTTON_DOWN:
        return event_mouse_get_button(event) == MBTN_LEFT && window_close(wind);
    case EVENT_KEY_COMMAND:
        close_on_key(wind, event);
        return true;
    case EVENT_WINDOW_DRAW:
        gr_set_current_canvas(nullptr);
        show_fullscr(title.picture);
        return false;
    default:
        return false;
    }
}

const char* first_existing(std::initializer_list<const char*> names, const char* otherwise)
{
    // Earlier names win. The fallback is not checked, so if it is missing too, reading it is
    // fatal.
    for (const char* name : names) {
        if (PHYSFSX_exists(name))
            return name;
    }
    return otherwise;
}

// For three seconds, or until a key or the left mouse button. The picture's palette becomes the game's.
void show_title_screen(std::string_view filename)
{
    // Initializers in braces run from left to right, so the clock starts after the picture is read
    // and slow loading does not shorten the show.
    const title_screen title{read_scene_picture(filename), timer_query() + TITLE_TIME};
    gr_palette_load(gr_palette);
    // The handler refers to the local title, which stays alive because window_run returns only
    // after the window is gone.
    window_run(open_full_screen_window(
        [&title](WindowId wind, const d_event& event) { return title_handler(wind, event, title); }));
}

} // namespace

void show_titles()
{
    songs_play_song(SONG_TITLE, true);
    if (GameArg.notitles)
        return;
    show_title_screen(first_existing({"brevant.pcx", "brvntcd.pcx"}, "tblogo1.pcx"));
    show_title_screen(choose_picture("logoh.pcx", "logo.pcx"));
    show_title_screen(choose_picture("keldranh.pcx", "keldran.pcx"));
}

void show_order_form()
{
    if (!GameArg.notitles)
        show_title_screen(first_existing({"warning.pcx", "apple.pcx"}, "order01.pcx"));
}
