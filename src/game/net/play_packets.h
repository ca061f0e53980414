// The packets of a running game: messages and their acknowledgements, positions, pings, the standings at the end of a
// level, and those that keep up the links between peers. The readers make sure that player numbers are below 8.
#pragma once

#include "game/net/packet.h"
#include "game/state/netgame.h"
#include "game/world/objects/packed_position.h"

#include <variant>

constexpr std::size_t MDATA_MAX_SIZE = 462;
constexpr std::size_t MAX_BUFFERED_MESSAGES = 454; // bytes
constexpr std::size_t MAX_RELIABLE_MESSAGES = 452; // what fits behind the longer header

// UPID_MDATA_PNORM, or with a number UPID_MDATA_PNEEDACK.
struct DataPacket {
    Token token = 0;
    int originator = 0;
    std::optional<std::uint32_t> number; // counted for each originator
    ByteView messages;
};
void write_packet(const DataPacket& packet, ByteWriter& out);
std::optional<DataPacket> read_data_packet(ByteView data);

// UPID_MDATA_ACK
struct Acknowledgement {
    int receiver = 0;
    int originator = 0;
    std::uint32_t number = 0;
};
void write_packet(const Acknowledgement& ack, ByteWriter& out);
std::optional<Acknowledgement> read_acknowledgement(ByteView data);

constexpr int POSITION_NUMBERS = 128;

enum class PositionForm { standard, short_packets, peer_to_peer };

// UPID_PDATA
struct PositionPacket {
    Token token = 0;
    int player_num = 0;
    player_connected connected = CONNECT_PLAYING;
    std::variant<quaternionpos, shortpos, uncompressedpos> position; // in the order of the forms
    int number = 0;                                                  // counts round below POSITION_NUMBERS
};
void write_packet(const PositionPacket& packet, ByteWriter& out);
std::optional<PositionPacket> read_position_packet(ByteView data, PositionForm form);

constexpr int MAX_PING = 9999; // milliseconds

// UPID_PING
struct HostPing {
    fix64 time = 0;
    PerPlayer<int> pings{}; // the host's own is not sent
};
void write_packet(const HostPing& ping, ByteWriter& out);
std::optional<HostPing> read_host_ping(ByteView data);

// UPID_PONG
struct ClientPong {
    int player_num = 0;
    fix64 time = 0;
};
void write_packet(const ClientPong& pong, ByteWriter& out);
std::optional<ClientPong> read_client_pong(ByteView data);

struct Standing {
    player_connected connected = CONNECT_DISCONNECTED;
    std::int16_t kills = 0;
    std::int16_t deaths = 0;
    PerPlayer<std::int16_t> victims{}; // the player's row of the kill matrix
};

// UPID_ENDLEVEL_H
struct HostStandings {
    Token token = 0;
    int countdown = 0; // seconds, as a signed byte
    PerPlayer<Standing> players{};
};
void write_packet(const HostStandings& standings, ByteWriter& out);
std::optional<HostStandings> read_host_standings(ByteView data);

// UPID_ENDLEVEL_C
struct ClientStanding {
    Token token = 0;
    int player_num = 0;
    int countdown = 0;
    Standing standing;
};
void write_packet(const ClientStanding& standing, ByteWriter& out);
std::optional<ClientStanding> read_client_standing(ByteView data);

// UPID_P2P_PING, or without the loss UPID_P2P_PONG.
struct PeerPing {
    Token token = 0;
    int player_num = 0;
    fix64 time = 0;
    bool direct = false;              // the ping went straight to the address
    std::optional<std::uint8_t> loss; // percent of the recipient's positions that do not arrive
};
void write_packet(const PeerPing& ping, ByteWriter& out);
std::optional<PeerPing> read_peer_ping(ByteView data);

// UPID_PROXY
struct ProxyPacket {
    Token token = 0;
    int destination = 0;
    int originator = 0;
    ByteView enclosed; // a whole packet, of a kind that peers send each other
};
void write_packet(const ProxyPacket& packet, ByteWriter& out);
std::optional<ProxyPacket> read_proxy_packet(ByteView data);

// UPID_REATTEMPT_DIRECT. The number is the receiver's to check, since it logs what is wrong with it.
struct RetryRequest {
    Token token = 0;
    int other_player = 0;
    os::SocketAddress addr;
};
void write_packet(const RetryRequest& request, ByteWriter& out);
std::optional<RetryRequest> read_retry_request(ByteView data);
