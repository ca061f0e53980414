// The cheats that are switched on.
#pragma once

struct game_cheats {
    bool enabled = false; // any cheat was used: no more score or bonuses
    bool weapons = false;
    bool super_weapons = false;
    bool all_keys = false;
    bool invulnerability = false;
    bool cloak = false;
    bool shields = false;
    bool extra_life = false;
    bool kill_and_award = false;
    bool exit_path = false;
    bool level_warp = false;
    bool full_automap = false;
    bool ghosty = false; // the ship passes through walls
    bool rapid_fire = false;
    bool turbo = false;
    bool robots_dont_fire = false;
    bool briefing_toggle = false;
    bool going_up = false; // the view wobbles
};

inline game_cheats cheats;

inline void game_disable_cheats()
{
    cheats = {};
}
