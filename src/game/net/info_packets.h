// The packets that describe a game to those who look for one or enter it, and those of the tracker.
// Only records and bytes: nothing here touches the running game, so the tracker program can use it too.
#pragma once

#include "game/net/packet.h"
#include "game/state/netgame.h"

struct GameVersion {
    std::int16_t major_number = 0;
    std::int16_t minor_number = 0;
    std::int16_t micro_number = 0;

    bool operator==(const GameVersion&) const = default;
};

constexpr GameVersion NET_VERSION = {0, 58, 1};
constexpr std::int16_t NET_PROTOCOL = 2943;

// UPID_GAME_INFO_REQ, or UPID_GAME_INFO_LITE_REQ, which carries no protocol number.
struct InfoRequest {
    bool lite = false;
    GameVersion version = NET_VERSION;
    std::int16_t protocol = NET_PROTOCOL;
};
void write_packet(const InfoRequest& request, ByteWriter& out);
std::optional<InfoRequest> read_info_request(ByteView data); // none for a request of another game

// UPID_VERSION_DENY
struct VersionRefusal {
    GameVersion version = NET_VERSION;
    std::int16_t protocol = NET_PROTOCOL;
};
void write_packet(const VersionRefusal& refusal, ByteWriter& out);
std::optional<VersionRefusal> read_version_refusal(ByteView data);

// UPID_GAME_INFO_LITE: a line of the game browser. Its numbers are only shown, so they are not checked.
struct udp_netgame_info_lite {
    os::SocketAddress game_addr; // not among the bytes
    GameVersion version = NET_VERSION;
    int GameID = 0;
    FixedString<15> game_name;
    FixedString<25> mission_title;
    FixedString<8> mission_name;
    int levelnum = 0;
    netgame_mode gamemode = NETGAME_ANARCHY;
    std::uint8_t RefusePlayers = 0;
    std::uint8_t difficulty = 0;
    network_status game_status = NETSTAT_MENU;
    std::uint8_t num_connected = 0;
    std::uint8_t max_players = 0;
    std::uint8_t game_flags = 0;
};
void write_packet(const udp_netgame_info_lite& info, ByteWriter& out);
std::optional<udp_netgame_info_lite> read_lite_info(ByteView data);

struct SyncTokens {
    Token player = 0; // the recipient's own
    Token game = 0;
};

// UPID_GAME_INFO, or with tokens UPID_SYNC. The sync of a peer-to-peer game also carries the players' addresses.
struct GameInfo {
    netgame_info game;
    std::optional<SyncTokens> tokens;
};
void write_packet(const GameInfo& info, ByteWriter& out);
// What does not travel is taken from `known`, which also tells whether the game is peer to peer.
std::optional<GameInfo> read_game_info(ByteView data, const netgame_info& known);

// What games send to the tracker has identifiers of its own.
enum tracker_request_id : std::uint8_t { TRACKER_REGISTER, TRACKER_UNREGISTER, TRACKER_LIST_GAMES };

struct TrackerRegistration {
    std::uint16_t game_port = 0;
    int GameID = 0;
    GameVersion version = NET_VERSION;
};
void write_packet(const TrackerRegistration& registration, ByteWriter& out);
std::optional<TrackerRegistration> read_tracker_registration(ByteView data);

struct TrackerWithdrawal {
    int GameID = 0;
};
void write_packet(const TrackerWithdrawal& withdrawal, ByteWriter& out);
std::optional<TrackerWithdrawal> read_tracker_withdrawal(ByteView data);

struct TrackerListRequest {};
void write_packet(const TrackerListRequest& request, ByteWriter& out);

// UPID_TRACKER_INCGAME
struct TrackerListing {
    std::string_view host; // a name or a dotted address; when read, it points into the packet
    std::uint16_t port = 0;
    udp_netgame_info_lite info;
};
void write_packet(const TrackerListing& listing, ByteWriter& out);
std::optional<TrackerListing> read_tracker_listing(ByteView data);
