// What kind of game is being played, on which level and how hard, and which stage of it is running.
#pragma once

#include <cstdint>

// Demos store these bits.
enum game_mode_flags : std::uint32_t {
    GM_SINGLE_PLAYER = 0,
    GM_NETWORK = 0x4,
    GM_MULTI_ROBOTS = 0x8,
    GM_MULTI_COOP = 0x10,
    GM_GAME_OVER = 0x80, // no game is running
    GM_TEAM = 0x100,
    GM_BOUNTY = 0x200,
    GM_MULTI = 0x26, // a mask: any multiplayer game
};

inline std::uint32_t Game_mode = GM_GAME_OVER;

inline bool game_mode_has(std::uint32_t flags)
{
    return (Game_mode & flags) != 0;
}

inline bool is_multiplayer()
{
    return game_mode_has(GM_MULTI);
}

// A multiplayer game in which the players fight each other.
inline bool is_competitive()
{
    return is_multiplayer() && !game_mode_has(GM_MULTI_COOP);
}

inline bool game_has_robots()
{
    return !is_multiplayer() || game_mode_has(GM_MULTI_ROBOTS);
}

constexpr int SUSP_ROBOTS = 0x1; // stops robots and robot makers
inline int Game_suspended = 0;

constexpr int NUM_DIFFICULTY_LEVELS = 5;
inline int Difficulty_level = 1;

// Secret levels have negative numbers.
inline int Current_level_num = 0;
inline int Next_level_num = 0;

// The stage of the flight out of the mine.
enum endlevel_state {
    ENDLEVEL_OFF,
    ENDLEVEL_FLYTHROUGH, // seen from the ship
    ENDLEVEL_LOOKBACK,   // from a camera ahead of it in the tunnel
    ENDLEVEL_OUTSIDE,    // the camera backs away over the ground
    ENDLEVEL_STOPPED,    // it stands, and the ship turns for home
};
inline int Endlevel_sequence = ENDLEVEL_OFF;

// Whether the main archive is that of the Mac data release.
inline bool MacHog = false;
