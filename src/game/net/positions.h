// The stream of ship positions, and what its gaps and silences tell: how much is lost, and who has gone.
#pragma once

#include "game/net/packet.h"

void net_udp_send_pdata();
void net_udp_process_pdata(const Packet& packet);

// Works out each player's loss, ten times a second.
void clean_pdata(fix64 now);
void net_udp_reset_position_statistics();

// Disconnects players who have fallen silent. It looks once a second.
void net_udp_timeout_check(fix64 now);
// After a time in which this machine has not listened, which is not the others' silence.
void net_udp_restart_silence_clocks();
