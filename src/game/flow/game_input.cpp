/*
 * Decides who gets an input event. A dead player's input goes to the death scene first, unless a
 * chat line is being typed. Keys are then offered to the chat line or to the fixed keys and the
 * default handler, and what nobody takes reaches the flight controls if the player has control.
 * Each step that returns true ends the event's journey, so the order of the steps is the order of
 * precedence.
 */
#include "game/flow/game_input.h"

#include "engine/platform/key.h"
#include "game/controls/read_controls.h"
#include "game/flow/cheat_codes.h"
#include "game/flow/fire_control.h"
#include "game/flow/game_keys.h"
#include "game/flow/rear_view.h"
#include "game/ports/controls.h"
#include "game/ports/multi.h"
#include "game/scenes/automap.h"
#include "game/state/chat.h"
#include "game/state/controls.h"
#include "game/state/demo_state.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/death.h"
#include "game/world/weapons/firing.h"

#include <utility>

namespace {

// With no more seconds than these left, a multiplayer game is no place for the automap.
constexpr int AUTOMAP_LAST_SECONDS = 9;

// Player_exploded as the last call saw it. Only the change from false to true flushes the input,
// and the flag falls back by itself for the next death.
bool exploding_flag = false;

// Keys that were held in the fight are not to cut the explosion short.
void flush_inputs_on_explosion()
{
    const bool was_exploded = std::exchange(exploding_flag, Player_exploded);
    if (Player_exploded && !was_exploded)
        game_flush_inputs();
}

bool is_typing()
{
    return is_multiplayer() && (multi_sending_message[Player_num] || multi_defining_message);
}

// F11 and F12 are compared singly, so nothing depends on their codes following that of F10.
bool is_function_key(int code)
{
    return (code >= KEY_F1 && code <= KEY_F10) || code == KEY_F11 || code == KEY_F12;
}

// Alt and Shift alone begin those keys, as in Alt+F3 and Shift+Esc. Ctrl, which fires, still brings the ship back.
bool begins_a_key(int raw)
{
    return raw == KEY_LALT || raw == KEY_RALT || raw == KEY_LSHFT || raw == KEY_RSHFT;
}

// The keys that open a window open it over the wreck.
bool opens_a_window(const d_event& event)
{
    const int key = event_key_get(event);
    const int raw = event_key_get_raw(event);
    // The raw code lacks the modifiers, so Alt+F3 is recognized by its F3.
    return key == KEY_PAUSE || key == (KEY_MOD_SHIFT | KEY_ESC) || is_function_key(raw) || begins_a_key(raw);
}

// Buttons count on release, and like most keys only once the ship has exploded. Esc already works
// while the ship is exploding.
bool ends_death_scene(const d_event& event)
{
    if (event.type == EVENT_JOYSTICK_BUTTON_UP || event.type == EVENT_MOUSE_BUTTON_UP)
        return Player_exploded;
    if (event.type != EVENT_KEY_COMMAND)
        return false;
    const int key = event_key_get(event);
    if (key == KEY_ESC && (ConsoleObject->flags & OF_EXPLODING))
        return true;
    return Player_exploded && key != 0 && !opens_a_window(event);
}

// Returns the flag and not just the verdict on this event, so once the scene is aborted later
// events also get true until the flag is cleared. Where the spawn point is previewed, turning the
// view clears it, so the player can look around first.
bool HandleDeathInput(const d_event& event)
{
    if (ends_death_scene(event))
        Death_sequence_aborted = true;
    if (previews_spawn_point() && is_key_rotate_event(event))
        Death_sequence_aborted = false;
    return Death_sequence_aborted;
}

bool handle_key(int key)
{
    if (Endlevel_sequence)
        return HandleEndlevelKey(key);
    if (Newdemo_state == ND_STATE_PLAYBACK)
        return HandleDemoKey(key);
    // Cheats see the key first, and the first handler to take it keeps it from the others.
    return FinalCheats() || HandleSystemKey(key) || HandleGameKey(key);
}

bool player_has_control()
{
    if (Endlevel_sequence || Newdemo_state == ND_STATE_PLAYBACK)
        return false;
    // A dead player steers only after the explosion, and only to preview the spawn point.
    return !Player_is_dead || (Player_exploded && previews_spawn_point());
}

bool automap_is_allowed()
{
    return !(is_multiplayer() && Control_center_destroyed && Countdown_seconds_left <= AUTOMAP_LAST_SECONDS);
}

bool act_on_controls(const d_event& event)
{
    kconfig_read_controls(event, false);
    check_rear_view();
    // The press is cleared before the check, so one made when the automap is barred is not saved
    // up for later.
    if (std::exchange(Controls.automap_count, 0) != 0 && automap_is_allowed()) {
        do_automap();
        return true;
    }
    do_weapon_n_item_stuff();
    return false;
}

} // namespace

bool ReadControls(const d_event& event)
{
    Player_fired_laser_this_frame = -1;
    flush_inputs_on_explosion();

    if (Player_is_dead && !is_typing() && HandleDeathInput(event)) {
        if (!previews_spawn_point())
            return true;
        // The ship takes over the camera's direction before the controls act on it, and the event
        // goes on instead of ending here.
        if (Dead_player_camera != nullptr)
            ConsoleObject->orient = Dead_player_camera->orient;
    }
    if (Newdemo_state == ND_STATE_PLAYBACK)
        update_vcr_state();

    if (event.type == EVENT_KEY_COMMAND) {
        const int key = event_key_get(event);
        // While typing, every key belongs to the message, so letters neither fire nor trigger
        // cheats.
        if (is_typing())
            return multi_message_input_sub(key);
        if (handle_key(key) || call_default_handler(event))
            return true;
    }
    // A key that both handlers declined arrives here too and can act as a flight control.
    return player_has_control() && act_on_controls(event);
}
