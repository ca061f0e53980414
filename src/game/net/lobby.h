// The host's lobby while a game forms. A request is listed at once while there is room, but anybody can send one
// under any address; so each member is pinged, and one that echoes has shown that it receives there. Once the lobby
// is full, a newcomer that echoes its ping takes the place of a member that has not, and none other.
#pragma once

#include "game/net/join_packets.h"

// From a joiner's own address, so it says nothing of whether the joiner is there.
void net_udp_take_lobby_request(const udp_sequence_packet& request);
// True when the pong echoes a ping of the lobby's; only while the game forms.
bool net_udp_take_lobby_pong(const os::SocketAddress& from, fix64 echoed);
void net_udp_forget_lobby_proofs();
