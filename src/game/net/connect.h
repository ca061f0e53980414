// A joiner's way from a host's address into its game: ask for the game info, show it, ask again and start the level.
#pragma once

#include "engine/os/socket_address.h"
#include "game/state/netgame.h"

// Any but the host's will do until the host has given one.
constexpr int PROVISIONAL_PLAYER_NUM = 1;

struct JoinAttempt {
    enum class State { none, show_info, join };

    os::SocketAddress host;
    State state = State::none;
    fix64 start_time = 0;
    fix64 last_request = 0;

    bool is_running() const { return state != State::none; }
};

// Forgets any earlier game, takes a fresh token and makes the local player player 1. The game socket must be open.
JoinAttempt net_udp_begin_join_attempt(const os::SocketAddress& host);

// One step, for each idle event while the state is not none. True when the screen that made the attempt is done with:
// the game runs, or its level could not be started.
bool net_udp_game_connect(JoinAttempt& attempt);

// A full or a restricted game is still worth asking: the host decides.
enum class JoinChance { no, yes, full, restricted };
