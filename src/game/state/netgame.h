// The record of a multiplayer game: who is in it, the host's rules, and the scores that a joiner needs.
// The host fills it and sends it to everybody else.
#pragma once

#include "engine/os/socket_address.h"
#include "game/state/player.h"

enum netgame_mode : std::uint8_t {
    NETGAME_ANARCHY,
    NETGAME_TEAM_ANARCHY,
    NETGAME_ROBOT_ANARCHY,
    NETGAME_COOPERATIVE,
    NETGAME_BOUNTY = 7,
};

inline constexpr std::array<const char*, 8> GMNames = {"Anarchy", "Team Anarchy", "Robo Anarchy", "Cooperative",
                                                       "Unknown", "Unknown",      "Unknown",      "Bounty"};

constexpr const char* netgame_mode_name(netgame_mode mode)
{
    return mode < GMNames.size() ? GMNames[mode] : "INVALID";
}

enum network_status : std::uint8_t {
    NETSTAT_MENU,
    NETSTAT_PLAYING,
    NETSTAT_BROWSING,
    NETSTAT_WAITING,
    NETSTAT_STARTING,
    NETSTAT_ENDLEVEL,
};

enum netgame_flags : std::uint8_t { NETGAME_FLAG_CLOSED = 1, NETGAME_FLAG_SHOW_MAP = 2 };

enum spawn_style : std::uint8_t {
    SPAWN_STYLE_NO_INVUL,
    SPAWN_STYLE_SHORT_INVUL,
    SPAWN_STYLE_LONG_INVUL,
    SPAWN_STYLE_PREVIEW, // a dead player looks around from the next start position
};

// More may ask to join than will be chosen.
constexpr int MAX_NETGAME_ENTRIES = 12;

template <typename T>
using PerPlayer = std::array<T, MAX_PLAYERS>;

struct netplayer_info {
    os::SocketAddress addr;
    bool isyou = false; // marks the entry of the machine that a game info was sent to
    Callsign callsign;
    player_connected connected = CONNECT_DISCONNECTED;
    std::uint8_t rank = 0;
    std::uint8_t shipcolor = 0;
    std::uint8_t missilecolor = 0;
    int ping = 0;                   // milliseconds
    std::uint8_t loss = 0;          // percent of this player's position packets that do not reach us
    std::uint8_t reported_loss = 0; // and of ours that do not reach the player
    fix64 LastPacketTime = 0;
};

struct netgame_info {
    std::int16_t version_major = 0;
    std::int16_t version_minor = 0;
    std::int16_t version_micro = 0;
    std::int16_t protocol_version = 0;
    std::int8_t valid = 0; // 1 once a game info was read, -1 when the host refused our version
    int GameID = 0;
    std::array<netplayer_info, MAX_NETGAME_ENTRIES> players; // the host comes first

    FixedString<15> game_name;
    FixedString<25> mission_title;
    FixedString<8> mission_name;
    int levelnum = 0;
    netgame_mode gamemode = NETGAME_ANARCHY;
    std::uint8_t RefusePlayers = 0; // the host decides about each joiner
    std::uint8_t difficulty = 0;
    network_status game_status = NETSTAT_MENU;
    std::uint8_t num_players = 0;
    std::uint8_t max_players = 0;
    std::uint8_t num_connected = 0;
    std::uint8_t game_flags = 0;
    std::uint8_t team_vector = 0; // a bit for each player of team 1
    std::uint32_t AllowedItems = 0;
    std::array<std::int16_t, 2> reserved{}; // only carried along
    std::int16_t ShowEnemyNames = 0;
    std::int16_t BrightPlayers = 0;
    std::array<Callsign, 2> team_name;
    std::array<std::int8_t, 2> killgoal_counts{};

    PerPlayer<int> locations{};
    PerPlayer<PerPlayer<std::int16_t>> kills{};
    std::uint16_t segments_checksum = 0;
    std::array<std::int16_t, 2> team_kills{};
    PerPlayer<std::int16_t> killed{};
    PerPlayer<std::int16_t> player_kills{};
    int KillGoal = 0;
    int PlayTimeAllowed = 0; // in steps of five minutes
    fix level_time = 0;
    fix control_invul_time = 0; // how long into a level the reactor cannot be hurt
    std::uint32_t monitor_vector = 0;
    PerPlayer<int> player_score{};
    PerPlayer<std::uint8_t> player_flags{};

    std::int16_t PacketsPerSec = 0;
    std::uint8_t ShortPackets = 0;
    std::uint8_t PacketLossPrevention = 0;
    std::uint8_t NoFriendlyFire = 0;
    std::uint8_t Tracker = 0;
    std::uint8_t ZorvaProtocol = 0; // peer to peer rather than through the host
    std::uint8_t RespawnConcs = 0;
    std::uint8_t AllowColoredLighting = 0;
    std::uint8_t FairColors = 0;
    std::uint8_t BlackAndWhiteShips = 0;
    std::uint8_t DuplicatePrimaries = 0;
    std::uint8_t DuplicateSecondaries = 0;
    std::uint8_t SecondaryCap = 0;
    spawn_style SpawnStyle = SPAWN_STYLE_NO_INVUL;
    std::uint8_t ColorwarpOwnBlobs = 0;
    std::uint8_t LowVulcan = 0;
    std::uint8_t AllowPreferredColors = 0;
};

inline netgame_info Netgame;

inline int get_team(int player_num)
{
    return (Netgame.team_vector >> player_num) & 1;
}

// The host runs the robot makers and has the last word on kills.
constexpr int multi_who_is_master()
{
    return 0;
}

inline bool multi_i_am_master()
{
    return Player_num == multi_who_is_master();
}

inline network_status Network_status = NETSTAT_MENU;
// The next frame closes the game window.
inline bool multi_quit_game = false;
// When the score screen asked whether to leave, on the program clock.
inline fix64 StartAbortMenuTime = 0;

// The local player has joined a level that was under way.
inline bool Network_rejoined = false;
// This level's objects have come from the host.
inline bool multi_received_objects = false;
// Of the loaded mine; the host's must be the same.
inline std::uint16_t my_segments_checksum = 0;

// In a restricted game the host answers each joiner with a key.
inline bool WaitForRefuseAnswer = false;
inline bool RefuseThisPlayer = false; // despite the name, set when the host accepts
inline int RefuseTeam = 0;            // 1 or 2 in a team game
