// The local player's state as the gauges show it: rounded, brought into range, and blinking where it runs out.
#pragma once

#include "engine/util/bounds.h"
#include "game/state/game_clock.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/world/objects/local_ship.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>

// The values of PlayerCfg.HudMode.
enum hud_mode {
    HUD_MODE_STANDARD,
    HUD_MODE_CORNER_LISTS,  // every weapon, along the lower right edge
    HUD_MODE_RETICLE_LISTS, // every weapon, with shields and energy, beside the reticle
    HUD_MODE_HIDDEN,
};

inline bool is_standard_hud()
{
    return PlayerCfg.HudMode == HUD_MODE_STANDARD;
}

inline int shown_energy()
{
    return fix_round(local_player().energy);
}

inline int shown_shields()
{
    return std::max(fix_round(local_player().shields), 0);
}

// A saved game or a demo can name a weapon that does not exist. It counts as the first.
inline int shown_primary()
{
    return in_range(Primary_weapon, MAX_PRIMARY_WEAPONS) ? Primary_weapon : LASER_INDEX;
}

inline int shown_secondary()
{
    return in_range(Secondary_weapon, MAX_SECONDARY_WEAPONS) ? Secondary_weapon : CONCUSSION_INDEX;
}

inline int shown_laser_level()
{
    return local_player().laser_level + 1;
}

inline int shown_vulcan_rounds()
{
    return vulcan_rounds_shown(local_player().primary_ammo[VULCAN_INDEX]);
}

inline int shown_secondary_ammo()
{
    return local_player().secondary_ammo[shown_secondary()];
}

// On for that long, a power of two, then off for as long.
inline bool blink(fix phase_length)
{
    return (GameTime64 & phase_length) != 0;
}

inline bool is_homing_warning_lit()
{
    return local_player().homing_object_dist >= 0 && blink(0.25_fix);
}

inline bool is_cloak_running_out()
{
    return local_player().cloak_time + CLOAK_TIME_MAX - GameTime64 <= 3_fix;
}

inline bool is_cloak_notice_lit()
{
    return local_player_has(PLAYER_FLAGS_CLOAKED) && (!is_cloak_running_out() || blink(0.5_fix));
}

inline bool is_invulnerability_lit()
{
    const bool running_out = local_player().invulnerable_time + INVULNERABLE_TIME_MAX - GameTime64 <= 4_fix;
    return local_player_has(PLAYER_FLAGS_INVULNERABLE) && (!running_out || blink(0.5_fix));
}
