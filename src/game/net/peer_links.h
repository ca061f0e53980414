// In a peer-to-peer game, positions and unacknowledged messages go straight to each player where a probe has come
// through, and otherwise by way of the host, wrapped in a proxy packet.
#pragma once

#include "game/net/packet.h"

void net_udp_send_to_player(ByteView data, int player_num);

void net_udp_reset_links();
// A link as it begins: direct when the host is at either end, else through the host.
void net_udp_init_link(int player_num);
// A client falls back to the way through the host.
void resetProxy(int player_num);

// Ignores an address without a port.
void update_address_for_player(int player_num, const os::SocketAddress& address);

void net_udp_p2p_ping_frame(fix64 now);

void net_udp_process_p2p_ping(const Packet& packet);
void net_udp_process_p2p_pong(const Packet& packet);
void net_udp_process_p2p_reattempt_direct(const Packet& packet);
// Passes the packet on, or gives what it encloses when that is meant for this machine.
std::optional<Packet> net_udp_process_proxy(const Packet& packet);
