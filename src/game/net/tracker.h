// The game's side of the tracker, a server that lists games beyond the local network.
#pragma once

#include "game/net/packet.h"

// The tracker's address; zeros when its name is unknown.
inline os::SocketAddress TrackerSocket;

bool udp_tracker_init();

void udp_tracker_register();
void udp_tracker_unregister();
void udp_tracker_reqgames();

void udp_tracker_process_verify(const Packet& packet);
void udp_tracker_process_game(const Packet& packet);

// Gives up, and says so, when the registration stays unconfirmed.
void udp_tracker_watchdog(fix64 now);
