/*
 * Drives play from inside the window system: drawing the window advances the game by a frame and
 * then renders it, while input events go straight to ReadControls. game() hides the menus and lets
 * game_setup build the window and put the ship at rest. Losing and regaining activation stop and
 * restart the clock, sound and palette, unless a multiplayer game must go on. Closing winds down
 * demo, network and music, brings back the menus and empties Game_wind, which other code tests to
 * learn whether a game window is open.
 */
#include "game/flow/game_window.h"

#include "engine/audio/songs.h"
#include "engine/graphics/video.h"
#include "engine/util/error.h"
#include "game/controls/read_controls.h"
#include "game/flow/frame_clock.h"
#include "game/flow/game_frame.h"
#include "game/flow/game_input.h"
#include "game/flow/player_effects.h"
#include "game/hud/cockpit.h"
#include "game/hud/game_frame.h"
#include "game/hud/gauges.h"
#include "game/ports/controls.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/menus.h"
#include "game/ports/multi.h"
#include "game/render/render.h"
#include "game/state/cheats.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/exploding_wall.h"
#include "game/world/objects/object.h"
#include "game/world/objects/sound_objects.h"

#include <utility>

namespace {

// The other players do not wait while this one looks at a menu.
bool goes_on_behind_menus()
{
    // Playback of a demo does not count as multiplayer here, even if the recorded game was, so a
    // menu does pause it.
    return is_multiplayer() && Newdemo_state != ND_STATE_PLAYBACK;
}

void on_activated()
{
    set_screen_mode(SCREEN_GAME);
    capture_flight_input(true);
    game_flush_inputs();
    // In multiplayer the clock may have been left running, so it is started only if it really
    // stands still.
    if (game_clock_is_paused())
        start_time();
    if (!goes_on_behind_menus()) {
        digi_resume_digi_sounds();
        palette_restore();
    }
    reset_cockpit();
}

// Odd, and kept: this also runs before the window closes, and the pause then lasts until the next game begins.
void on_deactivated()
{
    // The exit flight stops the clock even in multiplayer, though sound and palette then stay as
    // they are.
    if (!goes_on_behind_menus() || Endlevel_sequence)
        stop_time();
    if (!goes_on_behind_menus()) {
        digi_pause_digi_sounds();
        palette_save();
    }
    capture_flight_input(false);
}

void on_draw()
{
    if (!game_clock_is_paused()) {
        calc_frame_time();
        GameProcessFrame();
    }
    // The game has already advanced by now; the map replaces just its picture. A pending cockpit
    // redraw stays pending, since the flag below is not yet cleared.
    if (Automap_active)
        return;
    if (std::exchange(force_cockpit_redraw, false))
        init_cockpit();
    game_render_frame();
}

void on_close()
{
    digi_stop_digi_sounds();
    if (Newdemo_state == ND_STATE_RECORDING || Newdemo_state == ND_STATE_PAUSED)
        newdemo_stop_recording();
    multi_leave_game();
    if (Newdemo_state == ND_STATE_PLAYBACK)
        newdemo_stop_playback();

    songs_play_song(SONG_TITLE, true);
    game_disable_cheats();
    Game_mode = GM_GAME_OVER;
    // A host can vanish during the exit flight, which would then swallow the first messages of the next game.
    Endlevel_sequence = ENDLEVEL_OFF;
    show_menus();
    Game_wind = NO_WINDOW;
    capture_flight_input(false);
}

bool game_handler(WindowId, const d_event& event)
{
    if (is_flight_event(event) || event.type == EVENT_KEY_COMMAND || event.type == EVENT_KEY_RELEASE)
        return ReadControls(event);
    switch (event.type) {
    case EVENT_WINDOW_ACTIVATED:
        on_activated();
        return false;
    case EVENT_WINDOW_DEACTIVATED:
        on_deactivated();
        return false;
    case EVENT_WINDOW_DRAW:
        on_draw();
        return false;
    case EVENT_WINDOW_CLOSE:
        on_close();
        return false;
    case EVENT_WINDOW_CLOSED:
        // The cleanup was done at EVENT_WINDOW_CLOSE; the exception then unwinds out of the code
        // that delivered this event.
        throw LeaveEvents{};
    default:
        return false;
    }
}

void fly_from_rest(object& ship)
{
    ship.control_type = CT_FLYING;
    ship.movement_type = MT_PHYSICS;
    physics_info& physics = ship.physics_info;
    physics.velocity = physics.thrust = physics.rotvel = physics.rotthrust = vmd_zero_vector;
}

} // namespace

void init_game()
{
    init_objects();
    init_special_effects();
    init_exploding_walls();
    Clear_window = CLEAR_FAR_OPENINGS;
}

void close_game()
{
    close_gauges();
    restore_effect_bitmap_icons();
}

void set_screen_mode(ScreenMode mode)
{
    if (mode != SCREEN_MENU && mode != SCREEN_GAME)
        Error("Invalid screen mode %d", mode);
    Screen_mode = mode;
    if (grd_curscreen->mode != Game_screen_mode)
        gr_set_mode(Game_screen_mode);
    gr_set_current_canvas(nullptr);
}

void game()
{
    hide_menus();
    Game_wind = game_setup();
}

WindowId game_setup()
{
    PlayerCfg.CockpitMode[1] = PlayerCfg.CockpitMode[0];
    last_drawn_cockpit.reset();
    Endlevel_sequence = ENDLEVEL_OFF;

    const WindowId window =
        window_create(grd_curscreen->canvas, 0, 0, grd_curscreen->w, grd_curscreen->h, game_handler);

    reset_palette_add();
    init_cockpit();
    init_gauges();
    netplayerinfo_on = false;
    Viewer = ConsoleObject;
    fly_from_rest(*ConsoleObject);
    Game_suspended = 0;
    reset_time();
    FrameTime = 0;
    fix_object_segs();
    return window;
}

void game_leave_menus()
{
    if (!Game_wind)
        return;
    // Closes from the front backwards until the game window is in front or no window is left. One
    // that refuses to close ends the loop, which would otherwise try it for ever.
    while (window_get_front() && window_get_front() != Game_wind) {
        if (!window_close(window_get_front()))
            return;
    }
}
