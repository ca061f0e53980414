// Packets that must arrive: each is kept and sent again until everybody has acknowledged it, and the numbers of those
// received are kept so that none is delivered twice. Whoever fails at this for 15 seconds is out of the game.
#pragma once

#include "game/net/play_packets.h"

#include <bitset>

using PlayerSet = std::bitset<MAX_PLAYERS>;

// For a packet that has just been sent to those players. One without a number or without recipients is not kept, nor
// one for which there is no room.
void net_udp_noloss_add_queue_pkt(const DataPacket& packet, PlayerSet recipients, fix64 now);
// Whether a packet that began there can be kept now. This machine's own always can; another player's only while his
// share holds less than its limit. The host takes no packet that it could not keep: it leaves it unacknowledged, so
// that the sender tries again later, and a flood from one player costs his own packets and nobody else's place.
bool net_udp_noloss_has_room(int originator);
void net_udp_noloss_process_queue(fix64 now);
void net_udp_noloss_got_ack(const Packet& packet);

// Acknowledges a received packet; false when it has been here before.
bool net_udp_noloss_validate_mdata(std::uint32_t number, int originator, const os::SocketAddress& from);

void net_udp_noloss_init_mdata_queue();
void net_udp_noloss_clear_mdata_got(int player_num);
