// What the game below asks of the HUD: messages, the score display and the cockpit. Defined in game/hud.
#pragma once

#include "game/state/player_config.h"

#include <string_view>

enum hud_message_flags {
    HUD_MSG_DEFAULT = 1,
    HUD_MSG_MULTI = 2,     // shown even when the pilot wants multiplayer messages only
    HUD_MSG_REDUNDANT = 4, // the pilot can switch these off
    HUD_MSG_CHECK_ALL = 8, // not queued again while it is anywhere in the queue
    HUD_MSG_REPLAYED = 16, // a demo's: shown but not logged, since the log tells what happened to the player
    HUD_MSG_REFUSAL = HUD_MSG_DEFAULT | HUD_MSG_REDUNDANT | HUD_MSG_CHECK_ALL, // for a pickup that is left lying
};

// False when the line was filtered out or repeats one that is shown.
[[gnu::format(printf, 2, 3)]] bool HUD_init_message(int flags, const char* format, ...);
bool HUD_init_message_literal(int flags, std::string_view text);
void HUD_clear_messages();

// Also grants the extra lives that the points earn.
void add_points_to_score(int points);
void update_laser_weapon_info();

void select_cockpit(cockpit_mode mode);
void reset_cockpit();

// A message in the middle of the screen, for use while something slow is going on.
void show_boxed_message(const char* text, bool no_flip);
