// Machines that asked to join while the host was serving another. Each is sent a ping that only a machine at its
// address receives, and one that has echoed it goes first once the host is free, ahead of whatever a forger who sees
// nothing of the traffic sends meanwhile. Whoever does not answer is served in the order of arrival, as before.
#pragma once

#include "game/net/join_packets.h"

// A request from one that has answered is kept; any other's sender is pinged.
void net_udp_note_waiting_joiner(const udp_sequence_packet& request);
// True when the pong echoes the ping of a waiting joiner, which it then marks.
bool net_udp_take_waiting_joiners_pong(const os::SocketAddress& from, fix64 echoed);
// The request of one that has echoed its ping and still asks; it leaves the list.
std::optional<udp_sequence_packet> net_udp_take_answered_joiner(fix64 now);
void net_udp_forget_waiting_joiners();
