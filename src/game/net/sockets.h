// The game's three sockets, through which every packet leaves and arrives, and the count of their traffic.
// Nothing here waits for the network.
#pragma once

#include "engine/util/args.h"
#include "game/net/packet.h"

#include <string_view>

enum udp_slot {
    UDP_GAME_SOCKET,    // every packet of a game
    UDP_LAN_SOCKET,     // hears broadcasts on the default port while the game socket has another
    UDP_TRACKER_SOCKET, // requests to the tracker and its answers
    NUM_UDP_SOCKETS,
};

enum class OnFailure { tell_player, stay_silent };

// The own game port, as the player typed it.
inline FixedString<5> UDP_MyPort;

// Every machine of the local network.
constexpr os::SocketAddress GBcast = {0xFFFFFFFF, UDP_PORT_DEFAULT};

// Closes the slot first.
bool udp_open_socket(udp_slot slot, int port, OnFailure on_failure = OnFailure::tell_player);
void udp_close_socket(udp_slot slot);
bool udp_socket_is_open(udp_slot slot);

std::optional<os::SocketAddress> udp_dns_filladdr(std::string_view host, int port,
                                                  OnFailure on_failure = OnFailure::tell_player);

// Does nothing while the slot is closed.
void qvx_sendto(udp_slot slot, ByteView data, const os::SocketAddress& to);

// Under a flood a socket never runs empty, so one poll reads no more than this from a slot, and the frame goes on; the
// system drops what no longer fits into the socket. Eight players send some dozens in a frame.
constexpr int DATAGRAMS_A_POLL = 256;

// The next packet, in the caller's buffer, while datagrams are left of those that the caller allows; each read, also
// of the empty and oversized ones that are passed over, takes one.
std::optional<Packet> udp_receive_packet(udp_slot slot, PacketBuffer& buffer, int& datagrams_left);

// Discards what is waiting, except the tracker's answers, up to a poll's datagrams from each socket.
void net_udp_flush();

// Logs the traffic once a second.
void udp_traffic_stat();
