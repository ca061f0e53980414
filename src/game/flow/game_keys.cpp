/*
 * Carries out the fixed keys of the game window, with one entry point each for normal play, the
 * end-of-level sequence and demo playback. Each returns true when the key is used up, even if it
 * had no effect, and false to let the caller offer it elsewhere. Key codes include their
 * modifiers, so F3 and Alt+F3 are separate cases. Demo playback is steered through
 * Newdemo_vcr_state, which single key presses set here and update_vcr_state adjusts for keys that
 * are held down.
 */
#include "game/flow/game_keys.h"

#include "engine/audio/rbaudio.h"
#include "engine/audio/songs.h"
#include "engine/graphics/video.h"
#include "engine/platform/key.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/assets/text.h"
#include "game/flow/help_screens.h"
#include "game/flow/pause.h"
#include "game/hud/cockpit.h"
#include "game/hud/game_frame.h"
#include "game/persist/save_slots.h"
#include "game/ports/controls.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ports/menus.h"
#include "game/ports/multi.h"
#include "game/ports/persist.h"
#include "game/render/render.h"
#include "game/scenes/endlevel.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"
#include "game/state/netgame.h"
#include "game/ui/newmenu.h"
#include "game/world/objects/death.h"

#include <utility>

namespace {

constexpr int KEY_MOD_SHIFT_ALT = KEY_MOD_SHIFT | KEY_MOD_ALT;
constexpr fix STEP_REPEAT_DELAY = 1_fix;

// Shared by handle_vcr_key, which sets it, and update_vcr_state, which lets a held key repeat only
// after STEP_REPEAT_DELAY.
fix64 newdemo_single_frame_time = 0; // when a key last stepped the demo by one frame

// The shot is saved after drawing and before the flip. With PRShot the frame is drawn anew by
// render_frame on the canvas chosen here, otherwise by the normal game drawing.
void take_screenshot()
{
    if (PlayerCfg.PRShot) {
        gr_set_current_canvas(nullptr);
        render_frame();
    } else {
        game_render_frame_mono();
    }
    save_screen_shot(false);
    if (PlayerCfg.PRShot || GameArg.doublebuffer)
        gr_flip();
}

// The mode is a parameter because a demo must use the one it was recorded in, not the current
// Game_mode. Without teams the cycle ends at the efficiency list and wraps to 0, leaving the team
// list out.
void cycle_kill_list(std::uint32_t game_mode)
{
    const int last = game_mode & GM_TEAM ? KILL_LIST_TEAMS : KILL_LIST_EFFICIENCY;
    Show_kill_list = static_cast<kill_list_mode>((Show_kill_list + 1) % (last + 1));
}

// Does nothing in other states, so a demo being played is not disturbed.
void toggle_demo_recording()
{
    if (Newdemo_state == ND_STATE_RECORDING)
        newdemo_stop_recording();
    else if (Newdemo_state == ND_STATE_NORMAL)
        newdemo_start_recording();
}

void cycle_hud_mode()
{
    constexpr std::array NAMES = {"Standard HUD", "Alternative HUD #1", "Alternative HUD #2", "No HUD"};
    // From mode 3 the next is 4 % 4 = 0, the standard HUD. The unsigned cast keeps the index
    // inside NAMES even if a negative mode was stored: -5 becomes a large number whose remainder
    // is 0.
    const std::size_t mode = static_cast<unsigned>(PlayerCfg.HudMode + 1) % NAMES.size();
    PlayerCfg.HudMode = static_cast<int>(mode);
    write_player_file();
    HUD_init_message_literal(HUD_MSG_DEFAULT, NAMES[mode]);
}

bool joiner_is_waiting()
{
    return Netgame.RefusePlayers && WaitForRefuseAnswer;
}

void accept_joiner()
{
    RefuseThisPlayer = true;
    HUD_init_message_literal(HUD_MSG_MULTI, "Player accepted!");
}

// Ignored unless someone is waiting and the game has teams; the key that led here still counts as
// used.
void accept_joiner_to_team(int team)
{
    if (!joiner_is_waiting() || !game_mode_has(GM_TEAM))
        return;
    accept_joiner();
    RefuseTeam = team;
    game_flush_inputs();
}

bool handle_screen_key(int key)
{
    switch (key) {
    case KEY_ESC:
        // Declined and not used up, so Esc stays available to others while the player is dead. F3,
        // in contrast, is swallowed without effect.
        if (Player_is_dead)
            return false;
        if (confirm_abandon_game())
            window_close(Game_wind);
        // Used up even if the player chooses to stay.
        return true;
    case KEY_F1:
        is_multiplayer() ? show_netgame_help() : show_help();
        return true;
    case KEY_F2:
        do_options_menu();
        return true;
    case KEY_F3:
        if (!Player_is_dead)
            toggle_cockpit();
        return true;
    case KEY_PAUSE:
        do_game_pause();
        return true;
    default:
        return false;
    }
}

bool handle_file_key(int key)
{
    switch (key) {
    case KEY_F5:
        toggle_demo_recording();
        return true;
    case KEY_PRSCR:
        take_screenshot();
        return true;
    case KEY_MOD_ALT | KEY_F1:
    case KEY_MOD_ALT | KEY_F2:
        // Saving needs a living player. The two keys differ only in the flag, true for Alt+F1 and
        // false for Alt+F2.
        if (!Player_is_dead)
            state_save_all(key == (KEY_MOD_ALT | KEY_F1));
        return true;
    case KEY_MOD_ALT | KEY_F3:
        // Loading would take one player back alone, so competitive games ignore the key. Unlike
        // saving, it works while the player is dead.
        if (!is_competitive())
            state_restore_all(true);
        return true;
    default:
        return false;
    }
}

bool handle_multiplayer_key(int key)
{
    switch (key) {
    case KEY_MOD_ALT | KEY_F4:
        Show_reticle_name = !Show_reticle_name;
        return true;
    case KEY_F7:
        cycle_kill_list(Game_mode);
        // The new list may rank players by another measure, so the order is worked out again.
        if (is_multiplayer())
            multi_sort_kill_list();
        return true;
    case KEY_F8:
        multi_send_message_start();
        return true;
    case KEY_F9:
    case KEY_F10:
    case KEY_F11:
    case KEY_F12:
        multi_send_macro(key);
        return true;
    case KEY_MOD_SHIFT | KEY_F9:
    case KEY_MOD_SHIFT | KEY_F10:
    case KEY_MOD_SHIFT | KEY_F11:
    case KEY_MOD_SHIFT | KEY_F12:
        multi_define_macro(key);
        return true;
    default:
        return false;
    }
}

bool handle_music_key(int key)
{
    switch (key) {
    case KEY_MOD_ALT | KEY_MINUS:
    case KEY_MOD_SHIFT_ALT | KEY_F11:
        songs_play_level_song(Current_level_num, -1);
        return true;
    case KEY_MOD_ALT | KEY_EQUAL:
    case KEY_MOD_SHIFT_ALT | KEY_F12:
        songs_play_level_song(Current_level_num, 1);
        return true;
    case KEY_MOD_SHIFT_ALT | KEY_F9:
        // With other kinds of music the key does nothing but is still used up. The songs are
        // stopped before the disc is ejected.
        if (GameCfg.MusicType == MUSIC_TYPE_REDBOOK) {
            songs_stop_all();
            RBAEjectDisk();
        }
        return true;
    case KEY_MOD_SHIFT_ALT | KEY_F10:
        songs_pause_resume();
        return true;
    default:
        return false;
    }
}

// An automatic demo stops only after a yes; a no leaves it running. The flag is cleared first, so
// that everything run by newdemo_stop_playback already finds it false.
void leave_demo()
{
    if (GameArg.autodemo && !ask_yes_or_no(game_text(TXT_STOP_AUTO_DEMO)))
        return;
    GameArg.autodemo = false;
    newdemo_stop_playback();
}

// Hides the percentage for the picture and then restores what was set before, so a display that
// was already off stays off.
void take_demo_screenshot()
{
    const bool shown = std::exchange(Newdemo_show_percentage, false);
    take_screenshot();
    Newdemo_show_percentage = shown;
}

bool handle_vcr_key(int key)
{
    switch (key) {
    case KEY_UP:
        Newdemo_vcr_state = ND_STATE_PLAYBACK;
        return true;
    case KEY_DOWN:
        Newdemo_vcr_state = ND_STATE_PAUSED;
        return true;
    case KEY_LEFT:
    case KEY_RIGHT:
        // Starts the delay before a held arrow repeats, so that a short press moves the demo by
        // exactly one frame.
        newdemo_single_frame_time = GameTime64;
        Newdemo_vcr_state = key == KEY_RIGHT ? ND_STATE_ONEFRAMEFORWARD : ND_STATE_ONEFRAMEBACKWARD;
        return true;
    case KEY_MOD_CTRL | KEY_LEFT:
        newdemo_goto_beginning();
        return true;
    case KEY_MOD_CTRL | KEY_RIGHT:
        newdemo_goto_end();
        return true;
    default:
        return false;
    }
}

} // namespace

bool confirm_abandon_game()
{
    return ask_yes_or_no(game_text(TXT_ABANDON_GAME));
}

bool HandleSystemKey(int key)
{
    // The groups are tried in turn until one takes the key; a key listed in two of them would
    // reach only the first.
    return handle_screen_key(key) || handle_file_key(key) || handle_multiplayer_key(key) || handle_music_key(key);
}

bool HandleGameKey(int key)
{
    switch (key) {
    case KEY_F6:
        // A waiting player takes precedence: F6 then answers the request and leaves the statistics
        // display alone.
        if (joiner_is_waiting())
            accept_joiner();
        else
            Show_network_stats = !Show_network_stats;
        return true;
    case KEY_MOD_ALT | KEY_1:
        accept_joiner_to_team(1);
        return true;
    case KEY_MOD_ALT | KEY_2:
        accept_joiner_to_team(2);
        return true;
    case KEY_MOD_ALT | KEY_F7:
        cycle_hud_mode();
        return true;
    default:
        return false;
    }
}

bool HandleEndlevelKey(int key)
{
    switch (key) {
    case KEY_ESC:
        stop_endlevel_sequence();
        // Forgets which cockpit was drawn last, so that it is not taken as still being on the
        // screen after the sequence.
        last_drawn_cockpit.reset();
        return true;
    case KEY_PAUSE:
    case KEY_MOD_META | KEY_P:
        do_game_pause();
        return true;
    default:
        return false;
    }
}

bool HandleDemoKey(int key)
{
    switch (key) {
    case KEY_ESC:
        leave_demo();
        return true;
    case KEY_F1:
        show_newdemo_help();
        return true;
    case KEY_F2:
        do_options_menu();
        return true;
    case KEY_F3:
        toggle_cockpit();
        return true;
    case KEY_F4:
        Newdemo_show_percentage = !Newdemo_show_percentage;
        return true;
    case KEY_F6:
        Show_network_stats = !Show_network_stats;
        return true;
    case KEY_F7:
        // Passes the recorded game's mode, so the team list appears only for demos of team games.
        cycle_kill_list(Newdemo_game_mode);
        return true;
    case KEY_PAUSE:
        do_game_pause();
        return true;
    case KEY_PRSCR:
        take_demo_screenshot();
        return true;
    default:
        return handle_vcr_key(key);
    }
}

// Meant for each input pass during playback. Right wins when both arrows are down.
void update_vcr_state()
{
    const bool forward = keyd_pressed[KEY_RIGHT];
    // True only in frames with a tick, so held keys act at up to 20 frames a second however fast
    // the program draws.
    const bool held = d_tick_step && (forward || keyd_pressed[KEY_LEFT]);
    const bool shift = keyd_pressed[KEY_LSHFT] || keyd_pressed[KEY_RSHFT];
    const bool control = keyd_pressed[KEY_LCTRL] || keyd_pressed[KEY_RCTRL];

    // Shift with an arrow winds at once. An arrow alone steps again once a second has passed:
    // pressed at 10.0, it repeats from 11.0 on at each tick. Ctrl is left out because Ctrl with an
    // arrow jumps to the beginning or end. If neither applies, winding falls back to normal
    // playback, while a paused demo stays paused.
    if (held && shift)
        Newdemo_vcr_state = forward ? ND_STATE_FASTFORWARD : ND_STATE_REWINDING;
    else if (held && !control && GameTime64 - newdemo_single_frame_time >= STEP_REPEAT_DELAY)
        Newdemo_vcr_state = forward ? ND_STATE_ONEFRAMEFORWARD : ND_STATE_ONEFRAMEBACKWARD;
    else if (Newdemo_vcr_state == ND_STATE_REWINDING || Newdemo_vcr_state == ND_STATE_FASTFORWARD)
        Newdemo_vcr_state = ND_STATE_PLAYBACK;
}
