// Sound packets for the running network game, for tests to send or to damage, and as seeds for fuzzing.
#pragma once

#include "support/net_game.h"

constexpr int STRANGER = 20; // a machine that is not in the game

inline Bytes to_bytes(const auto& record)
{
    ByteWriter out;
    write_packet(record, out);
    return out.to_bytes();
}

// A game message whose delivery is easy to see: it sets ThisLevelTime.
Bytes heartbeat(std::uint8_t time);
Bytes heartbeat_from(int originator, std::uint8_t time, std::optional<std::uint32_t> number = {});

// A line of chat in the player's name, which shows on the HUD of whoever acts on it.
Bytes chat_from(Token token, int originator, std::string_view line, std::optional<std::uint32_t> number = {});
// The player says that the reactor has been destroyed; whoever acts on it starts the countdown.
Bytes reactor_destroyed_by(Token token, int originator, std::optional<std::uint32_t> number = {});

ObjectPacket transfer_of(std::initializer_list<ObjectEntry> entries);

// One of each kind but the next function's, in that player's name and with the right tokens.
std::vector<Bytes> sound_packets(NetGame& net, int sender);
// Whoever has the token may send these from any address.
std::vector<Bytes> peer_pings(Token token, int sender);
