// The game's side of the tracker, a server that lists games beyond the local network.
#pragma once

#include "game/net/packet.h"

// The tracker's address; zeros when its name is unknown.
inline os::SocketAddress TrackerSocket;

// There is no public tracker, so none is asked unless the player names one.
bool udp_tracker_named();

// With no tracker named it opens nothing and succeeds.
bool udp_tracker_init();

// These send nothing while no tracker is named, whatever the game's Tracker option holds.
void udp_tracker_register();
void udp_tracker_unregister();
void udp_tracker_reqgames();

void udp_tracker_process_verify(const Packet& packet);
void udp_tracker_process_game(const Packet& packet);

// Gives up, and says so, when the registration stays unconfirmed.
void udp_tracker_watchdog(fix64 now);
