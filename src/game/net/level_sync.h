// Every level starts in step: the clients ask, the host waits for all of them and then sends the sync, which carries
// the scores and the start positions. net_udp_level_sync, which runs all this, is declared with the port.
#pragma once

#include "game/net/join_packets.h"

// On the host, while it waits.
void net_udp_process_request(const udp_sequence_packet& request);

// Nothing acknowledges a sync, so the host repeats it every second until the player's first position shows that it has
// arrived, or the player is gone. One who has not answered after five seconds is taken out, as if it had left.
void net_udp_repeat_level_sync(fix64 now);
void net_udp_stop_repeating_level_sync(int player_num);

// On a client, while it waits.
void net_udp_read_sync_packet(const Packet& packet);
