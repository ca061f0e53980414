/*
 * Runs one frame of play in a fixed order: player effects and network first, then the mine, then
 * either the recorded demo or the live objects, robots and weapons. The end-of-level sequence
 * takes a shorter way and skips the mine and objects. run_playback and run_objects return false
 * when the rest of the frame must not run. At the end, the player's state is compared with a copy
 * from the start to see whether menus must close.
 */
#include "game/flow/game_frame.h"

#include "game/flow/fire_control.h"
#include "game/flow/player_effects.h"
#include "game/flow/player_stats.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/render/render.h"
#include "game/scenes/endlevel.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/state/netgame.h"
#include "game/world/mine/door.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/exploding_wall.h"
#include "game/world/mine/fuelcen.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/stuck_objects.h"
#include "game/world/mine/trigger.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object_move.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai.h"
#include "game/world/weapons/weapon.h"

namespace {

constexpr fix PLAY_TIME_STEP = 300_fix; // the unit of Netgame.PlayTimeAllowed

// The initializers read the player when a Vitals is constructed, so the place of its declaration
// decides which moment it records.
struct Vitals {
    fix shields = local_player().shields;
    bool dead = Player_is_dead;
};

bool is_playback()
{
    return Newdemo_state == ND_STATE_PLAYBACK;
}

bool has_time_limit()
{
    return is_multiplayer() && Netgame.PlayTimeAllowed != 0;
}

void run_network()
{
    if (!is_multiplayer())
        return;
    multi_do_frame();
    // Two steps allow 600 seconds. The product is formed in fix64, as a long limit could overflow
    // a fix. This frame's time is added to ThisLevelTime only later, so the test sees the total up
    // to the frame before.
    if (has_time_limit() && ThisLevelTime >= fix64{Netgame.PlayTimeAllowed} * PLAY_TIME_STEP)
        multi_check_for_killgoal_winner();
}

void run_mine()
{
    if (!is_playback())
        do_exploding_wall_frame();
    // A paused demo keeps effects, doors and triggers still.
    if (!is_playback() || Newdemo_vcr_state != ND_STATE_PAUSED) {
        do_special_effects();
        wall_frame_process();
        triggers_frame_process();
    }
    if (Control_center_destroyed)
        newdemo_record_control_center_destroyed();
    flash_frame();
}

// False when the demo has ended.
bool run_playback()
{
    newdemo_playback_one_frame();
    // Asked again because playing the frame may have ended the demo.
    if (is_playback())
        return true;
    window_close(Game_wind);
    return false;
}

// False when the ship has entered the exit.
bool run_objects()
{
    // Cleared before the objects move, so that last frame's threat does not linger.
    local_player().homing_object_dist = NO_HOMING_THREAT;
    object_move_all();
    powerup_grab_cheat_all();
    if (Endlevel_sequence)
        return false;

    fuelcen_update_all();
    do_ai_frame_all();
    do_primary_fire_frame();
    delayed_autoselect();
    do_shield_warnings();
    return true;
}

// In a multiplayer game the world goes on behind menus and the automap, and some things must not be missed.
bool needs_attention(const Vitals& before)
{
    if (!is_multiplayer() || local_player().connected != CONNECT_PLAYING)
        return false;
    if (Endlevel_sequence || (Control_center_destroyed && Countdown_seconds_left <= 1))
        return true;
    // Only the change counts: shields falling from 5 to 0 return true, while shields already at 0
    // do not call the player back again.
    return Automap_active && (Player_is_dead != before.dead || (before.shields > 0 && local_player().shields <= 0));
}

} // namespace

void GameProcessFrame()
{
    newdemo_stop_failed_recording();
    // Must stay ahead of everything that can hurt or kill the player in this frame.
    const Vitals before;

    update_player_stats();
    diminish_palette_towards_normal();
    do_cloak_stuff();
    do_invulnerable_stuff();
    remove_obsolete_stuck_objects();
    run_network();
    dead_player_frame();
    if (!is_playback())
        do_controlcen_dead_frame();
    if (has_time_limit())
        ThisLevelTime += FrameTime;
    digi_sync_sounds();

    if (Endlevel_sequence) {
        do_endlevel_frame();
        powerup_grab_cheat_all();
        do_special_effects();
        return;
    }

    run_mine();
    if (!(is_playback() ? run_playback() : run_objects()))
        return;
    do_appearance_frame();
    if (needs_attention(before))
        game_leave_menus();
}
