// The pings that show a machine which asks to join to be at the address it asks from: the host's lobby proves its
// members by them, and a running game the joiners who wait. Only a machine at that address receives its ping, so
// only it can echo the challenge; each ping counts once.
#pragma once

#include "game/net/join_packets.h"

// False when the second's pings are spent, or when in a flood this request has not drawn one.
bool net_udp_ping_joiner(const udp_sequence_packet& request);
// The request whose ping the pong echoes from the address that it was sent to; each ping counts once.
std::optional<udp_sequence_packet> net_udp_take_echoed_request(const os::SocketAddress& from, fix64 echoed);
void net_udp_forget_join_pings();
