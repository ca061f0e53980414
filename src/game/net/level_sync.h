// Every level starts in step: the clients ask, the host waits for all of them and then sends the sync, which carries
// the scores and the start positions. net_udp_level_sync, which runs all this, is declared with the port.
#pragma once

#include "game/net/join_packets.h"

// On the host, while it waits.
void net_udp_process_request(const udp_sequence_packet& request);

// On a client, while it waits.
void net_udp_read_sync_packet(const Packet& packet);
