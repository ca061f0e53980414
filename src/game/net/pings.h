// In a game that runs through the host, the host times each client once a second and tells everybody the results.
#pragma once

#include "game/net/packet.h"

void net_udp_ping_frame(fix64 now);
void net_udp_process_ping(const Packet& packet);
void net_udp_process_pong(const Packet& packet);

// In milliseconds, for a time of this machine's clock that has come back.
int round_trip_since(fix64 sent);
