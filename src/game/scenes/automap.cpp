/*
 * Runs the automap's window from opening to closing and keeps the game's own controls out of it.
 * do_automap builds the state, opens the window and hands it to automap_handler, whose events then
 * drive everything else. Input events go through automap_process_input, which moves the camera or
 * closes the window. Draw events paint the map, then wait out the frame and set its length.
 * Closing undoes what opening did to the ship, the input capture and the game window.
 */
#include "game/scenes/automap.h"

#include "engine/graphics/pcx.h"
#include "engine/graphics/video.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/game_config.h"
#include "game/controls/bindings.h"
#include "game/controls/read_controls.h"
#include "game/ports/controls.h"
#include "game/ports/flow.h"
#include "game/render/render.h"
#include "game/scenes/automap_record.h"
#include "game/scenes/scene_screen.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/object.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr fix HOLD_TIME = 0.25_fix; // a shorter press of the key leaves the map open
// Rounded up: 65536 / 1000 gives 65, which falls just short of a millisecond, and 66 does not.
constexpr fix MILLISECOND = FIX_ONE / 1000 + 1;

void build_edges(automap& am)
{
    am.edges = automap_build_edge_list();
    // Room for every edge is taken here, so that drawing need not allocate. The list points into
    // am.edges, so its old entries are dead once the edges are replaced; draw_all_edges clears it
    // before use.
    am.drawing_list.reserve(am.edges.size());
}

void set_viewing_distance(automap& am, int limit)
{
    // A limit out of range is ignored, not clamped: with 12 as the maximum, F10 at 12 asks for 13
    // and changes nothing.
    if (limit < 1 || limit > am.max_segments_away)
        return;
    am.segment_limit = limit;
    adjust_segment_limit(am.edges, limit);
}

gr_bm read_background()
{
    const char* const name = choose_picture("MAPH.PCX", "MAP.PCX");
    gr_bm picture;
    Palette own_palette{};
    if (const pcx_error error = pcx_read_bitmap(name, picture, &own_palette); error != PCX_OK)
        Error("File %s - PCX error: %s", name, pcx_errormsg(error));
    // The picture was read with a palette of its own, so its pixels are matched to the game's
    // colours before it is shown.
    gr_remap_bitmap_good(picture, own_palette, -1, -1);
    return picture;
}

// Opening the window has flushed the keyboard. If the key that opened it is still down, its release must be seen.
void resume_held_map_key(automap& am)
{
    for (const kc_item& row : kc_keyboard) {
        if (row.state_ptr == &Controls.automap_state && row.value != UNBOUND && key_resume_hold(row.value))
            am.controls.automap_state |= row.state_bit;
    }
}

bool automap_key_command(WindowId wind, const d_event& event, automap& am)
{
    switch (event_key_get(event)) {
    case KEY_F9:
        set_viewing_distance(am, am.segment_limit - 1);
        return true;
    case KEY_F10:
        set_viewing_distance(am, am.segment_limit + 1);
        return true;
    case KEY_ESC:
        // While the map key is held, Escape is swallowed without effect, and letting go of the key
        // closes the map.
        if (!am.leave_mode)
            window_close(wind);
        return true;
    case KEY_PRSCR:
        save_screen_shot(true);
        return true;
    case KEY_MOD_ALT | KEY_F:
        if (cheats.enabled) {
            cheats.full_automap = !cheats.full_automap;
            // The cheat is read only while the edges are collected, so toggling it shows nothing
            // until they are built again.
            build_edges(am);
        }
        return true;
    default:
        return false;
    }
}

void automap_process_input(WindowId wind, const d_event& event, automap& am)
{
    // The reader works on the global Controls, so the map's copy is lent to it. That way keys held
    // since earlier events stay held. Afterwards the global is emptied, or the ship would act on
    // the same input.
    Controls = am.controls;
    kconfig_read_controls(event, true);
    am.controls = std::exchange(Controls, {});

    // The count is taken and zeroed, so that one press is not seen again at the next event.
    const bool pressed_again = std::exchange(am.controls.automap_count, 0) != 0;
    if (am.leave_mode ? am.controls.automap_state == 0 : pressed_again)
        window_close(wind);
    else
        automap_move_camera(am.camera, am.controls, *ConsoleObject);
}

// While the game stands still, the controls go by the map's own frames.
void end_frame(automap& am)
{
    const fix shortest = FIX_ONE / (GameCfg.VSync ? MAXIMUM_FPS : GameArg.maxfps);
    const auto elapsed = [&am] { return static_cast<fix>(timer_query() - am.last_frame_time); };
    while (timer_query() < am.last_frame_time + shortest) {
        // With nicefps the rest of the frame is slept through, at least a millisecond at a time;
        // otherwise the loop spins until the time is up.
        if (GameArg.nicefps && !GameCfg.VSync)
            timer_delay(std::max(shortest - elapsed(), MILLISECOND));
        timer_update();
    }
    // If the game runs on behind the map, FrameTime is left alone here.
    if (am.pause_game) {
        FrameTime = elapsed();
        calc_d_tick();
    }
    am.last_frame_time = timer_query();
}

void return_to_game(const automap& am)
{
    // old_wiggle holds either PF_WIGGLE or nothing, so a ship that had no wiggle does not gain it.
    if (!am.pause_game)
        ConsoleObject->physics_info.flags |= am.old_wiggle;
    capture_flight_input(false);
    window_set_visible(Game_wind, true);
    Automap_active = false;
}

bool automap_handler(WindowId wind, const d_event& event, automap& am)
{
    if (is_flight_event(event)) {
        automap_process_input(wind, event, am);
        return true;
    }
    switch (event.type) {
    case EVENT_KEY_COMMAND:
        // A key that is no command of the map falls through and is read as a flight control.
        if (automap_key_command(wind, event, am))
            return true;
        [[fallthrough]];
    case EVENT_KEY_RELEASE:
        automap_process_input(wind, event, am);
        return false;
    case EVENT_WINDOW_ACTIVATED:
        game_flush_inputs();
        capture_flight_input(true);
        return true;
    case EVENT_WINDOW_DEACTIVATED:
        capture_flight_input(false);
        return true;
    case EVENT_WINDOW_DRAW:
        // A key that is held need not send events, so its time is checked at each draw. Let go
        // after 0.1 seconds, it leaves the map open; still down after 0.25, it puts the map in
        // leave mode.
        if (am.controls.automap_state != 0 && timer_query() - am.entry_time > HOLD_TIME)
            am.leave_mode = true;
        draw_automap(am);
        end_frame(am);
        return true;
    case EVENT_WINDOW_CLOSE:
        return_to_game(am);
        return false;
    default:
        return false;
    }
}

// Null when memory runs out.
std::shared_ptr<automap> create_automap()
{
    // Memory is claimed before do_automap touches the ship or the windows, so a failure here
    // leaves the game as it was.
    try {
        auto am = std::make_shared<automap>();
        build_edges(*am);
        return am;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void do_automap()
{
    const std::shared_ptr<automap> am = create_automap();
    if (!am) {
        Warning("Out of memory");
        return;
    }
    object& ship = *ConsoleObject;
    am->camera = automap_start_camera(ship);
    am->entry_time = am->last_frame_time = timer_query();
    // The depths must be in place before the viewing distance is set, since the limit is compared
    // with them.
    am->max_segments_away = set_segment_depths(ship.segnum, Automap_visited);
    set_viewing_distance(*am, am->max_segments_away);
    am->background = read_background();

    // The game window is hidden only once it is behind the map, or the window below it would be activated.
    open_full_screen_window([am](WindowId wind, const d_event& event) { return automap_handler(wind, event, *am); });
    am->pause_game = !is_multiplayer() || Endlevel_sequence != ENDLEVEL_OFF;
    if (am->pause_game) {
        window_set_visible(Game_wind, false);
    } else {
        // The flag is saved before it is cleared; return_to_game puts it back.
        am->old_wiggle = ship.physics_info.flags & PF_WIGGLE;
        ship.physics_info.flags &= ~PF_WIGGLE;
    }
    resume_held_map_key(*am);
    gr_palette_load(gr_palette);
    Automap_active = true;
}

void automap_clear_visited()
{
    Automap_visited.fill(0);
}
