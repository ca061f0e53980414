// How packets reach each of the other players when the game is played peer to peer.
#pragma once

#include "game/state/netgame.h"

enum class LinkType {
    none, // not set up: through the host
    direct,
    proxy,
};

struct udp_connection_status {
    LinkType type = LinkType::none;
    std::uint8_t proxy_player = 0;
    std::uint8_t direct_attempts = 0; // probes sent since the last reset
    fix64 last_direct_pong = 0;       // on the program clock; a reset of the attempts sets it too
};

inline PerPlayer<udp_connection_status> connection_statuses{};
