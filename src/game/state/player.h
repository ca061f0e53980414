// The players of the running game, with what each carries and has scored, and the places where they start.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "engine/util/fixed_string.h"

#include <array>
#include <cstdint>

constexpr int MAX_PLAYERS = 8;
constexpr int CALLSIGN_LEN = 8;
constexpr int MAX_PRIMARY_WEAPONS = 5;
constexpr int MAX_SECONDARY_WEAPONS = 5;
constexpr int MAX_LASER_LEVEL = 3; // shown counting from 1

constexpr fix INITIAL_ENERGY = 100_fix;
constexpr fix INITIAL_SHIELDS = 100_fix;
constexpr fix MAX_ENERGY = 200_fix;
constexpr fix MAX_SHIELDS = 200_fix;
constexpr fix CLOAK_TIME_MAX = 30_fix;
constexpr fix INVULNERABLE_TIME_MAX = 30_fix;
constexpr fix NO_HOMING_THREAT = -FIX_ONE;

using Callsign = FixedString<CALLSIGN_LEN>;

enum player_connected : std::uint8_t {
    CONNECT_DISCONNECTED,
    CONNECT_PLAYING,
    CONNECT_WAITING,
    CONNECT_DIED_IN_MINE,
    CONNECT_FOUND_SECRET,
    CONNECT_ESCAPE_TUNNEL,
    CONNECT_END_MENU,
};

enum player_flags : std::uint32_t {
    PLAYER_FLAGS_INVULNERABLE = 0x1,
    PLAYER_FLAGS_BLUE_KEY = 0x2,
    PLAYER_FLAGS_RED_KEY = 0x4,
    PLAYER_FLAGS_GOLD_KEY = 0x8,
    PLAYER_FLAGS_ALL_KEYS = PLAYER_FLAGS_BLUE_KEY | PLAYER_FLAGS_RED_KEY | PLAYER_FLAGS_GOLD_KEY,
    PLAYER_FLAGS_MAP_ALL = 0x40,
    PLAYER_FLAGS_QUAD_LASERS = 0x400,
    PLAYER_FLAGS_CLOAKED = 0x800,
};

struct player {
    Callsign callsign;
    std::array<std::uint8_t, 6> net_address{};
    player_connected connected = CONNECT_DISCONNECTED;
    int objnum = 0;
    int n_packets_got = 0;
    int n_packets_sent = 0;

    std::uint32_t flags = 0;
    fix energy = 0;
    fix shields = 0; // for the local ship this counts, and not the object's field
    std::uint8_t lives = 0;
    std::int8_t level = 0;
    std::uint8_t laser_level = 0;
    std::int8_t starting_level = 0;
    std::int16_t killer_objnum = 0;        // -1 for none
    std::uint8_t primary_weapon_flags = 0; // a bit for each weapon index
    std::uint8_t secondary_weapon_flags = 0;
    std::array<std::uint16_t, MAX_PRIMARY_WEAPONS> primary_ammo{};
    std::array<std::uint16_t, MAX_SECONDARY_WEAPONS> secondary_ammo{};

    int last_score = 0; // at the start of the level
    int score = 0;
    fix time_level = 0; // these two stay below an hour; whole hours are carried into the last two fields
    fix time_total = 0;
    fix64 cloak_time = 0; // the game time at which each began
    fix64 invulnerable_time = 0;

    std::int16_t kill_goal_count = 0;
    std::int16_t net_killed_total = 0;
    std::int16_t net_kills_total = 0;
    std::int16_t num_kills_level = 0;
    std::int16_t num_kills_total = 0;
    std::int16_t num_robots_level = 0;
    std::int16_t num_robots_total = 0;
    std::uint16_t hostages_rescued_total = 0;
    std::uint16_t hostages_total = 0;
    std::uint8_t hostages_on_board = 0;
    std::uint8_t hostages_level = 0;
    fix homing_object_dist = 0; // of the nearest weapon that homes on this ship; negative for none
    std::uint8_t hours_level = 0;
    std::uint8_t hours_total = 0;

    bool operator==(const player&) const = default;
};

inline std::array<player, MAX_PLAYERS> Players;
inline int Player_num = 0; // who plays on this machine
inline int N_players = 1;

inline player& local_player()
{
    return Players[Player_num];
}

struct player_start {
    vms_vector pos;
    vms_matrix orient;
    std::int16_t segnum = 0;
};

inline std::array<player_start, MAX_PLAYERS> Player_init;
inline int NumNetPlayerPositions = -1;

inline fix StartingShields = INITIAL_SHIELDS; // a handicap in a multiplayer game lowers it
