// Game messages on their way: they are collected in a buffer, leave in packets, and are passed on by the host.
// The two functions that take messages are declared with the port.
#pragma once

#include "game/net/packet.h"

// Sends the buffer to everybody and empties it.
void net_udp_send_mdata(bool reliable, fix64 now);

void net_udp_process_mdata(const Packet& packet);

void net_udp_clear_message_buffer();
void net_udp_reset_packet_counter();
