/*
 * Builds the text of the pause box once and hands it to a window, whose handler draws it until
 * Escape or Pause closes it. The music stops before the window opens and resumes in the handler's
 * close event, so it comes back however the window is closed. In a multiplayer game no window
 * opens.
 */
#include "game/flow/pause.h"

#include "engine/audio/songs.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/flow/help_screens.h"
#include "game/hud/game_frame.h"
#include "game/ports/controls.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/state/demo_state.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"

namespace {

// `time` holds the seconds beyond the full `hours`. One hour and 125 seconds make 3725 seconds,
// which come out as 1:02:05.
std::string format_time(int hours, fix time)
{
    constexpr int SECONDS_PER_MINUTE = 60;
    constexpr int MINUTES_PER_HOUR = 60;
    constexpr int SECONDS_PER_HOUR = MINUTES_PER_HOUR * SECONDS_PER_MINUTE;
    const int seconds = hours * SECONDS_PER_HOUR + fix_to_int(time);
    return string_printf("%1d:%02d:%02d", seconds / SECONDS_PER_HOUR, seconds / SECONDS_PER_MINUTE % MINUTES_PER_HOUR,
                         seconds % SECONDS_PER_MINUTE);
}

std::string pause_text()
{
    const player& me = local_player();
    // The level is an offset from the first difficulty text, so one out of range would pick an
    // unrelated text. It falls back to the first.
    const int difficulty = in_range(Difficulty_level, NUM_DIFFICULTY_LEVELS) ? Difficulty_level : 0;
    std::string text = string_printf("PAUSE\n\nSkill level:  %s\nHostages on board:  %d\n",
                                     game_text(TXT_DIFFICULTY_1 + difficulty), me.hostages_on_board);
    if (Newdemo_state != ND_STATE_PLAYBACK) {
        text += "Time on level: " + format_time(me.hours_level, me.time_level);
        text += "\nTotal time in game: " + format_time(me.hours_total, me.time_total);
    }
    return text;
}

// The result says whether the key meant something here, and pause_handler returns it as its own.
bool handle_pause_key(WindowId window, int key)
{
    if (key == KEY_ESC || key == KEY_PAUSE)
        window_close(window);
    else if (key == KEY_F1)
        show_help();
    else
        return false;
    return true;
}

bool pause_handler(WindowId window, const d_event& event, const std::string& text)
{
    switch (event.type) {
    case EVENT_KEY_COMMAND:
        return handle_pause_key(window, event_key_get(event));
    case EVENT_IDLE:
        // Nothing moves on this screen, so the idle pass waits instead of spinning.
        timer_delay2(MENU_FPS);
        return false;
    case EVENT_WINDOW_ACTIVATED:
        game_flush_inputs();
        return false;
    case EVENT_WINDOW_DRAW:
        // The window's closure owns the text, so the pointer is good for each redraw and the times
        // shown stay those of the moment of pausing.
        show_boxed_message(text.c_str(), true);
        return false;
    case EVENT_WINDOW_CLOSE:
        songs_resume();
        return false;
    default:
        return false;
    }
}

} // namespace

void do_game_pause()
{
    if (is_multiplayer()) {
        netplayerinfo_on = !netplayerinfo_on;
        return;
    }
    songs_pause();
    set_screen_mode(SCREEN_MENU);
    // The game window stops the clock when it is no longer in front.
    window_create(
        grd_curscreen->canvas, 0, 0, grd_curscreen->w, grd_curscreen->h,
        [text = pause_text()](WindowId window, const d_event& event) { return pause_handler(window, event, text); });
}
