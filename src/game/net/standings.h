// From the reactor's destruction to the next level the machines exchange their states and scores through the host.
// Sending is declared with the port.
#pragma once

#include "engine/fixmath/fix.h"
#include "game/net/packet.h"

void net_udp_read_host_standings(const Packet& packet);
void net_udp_read_client_standing(const Packet& packet);

// On the host while the level is under way: tells the players at once whom it has put out of the game or taken back,
// and again each second for a few seconds. They take that from nobody else.
void net_udp_announce_standings();
void net_udp_repeat_announcement(fix64 now);
// A new game repeats nothing of the last.
void net_udp_forget_announcement();
