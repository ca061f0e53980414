// What a joiner must learn about the mine itself: which monitors are destroyed, and which doors and walls are open.
#pragma once

#include <cstdint>

// A bit for each of the level's first 32 monitors, in the order of segments and sides.
std::uint32_t net_udp_create_monitor_vector();
// For a freshly loaded level.
void net_udp_process_monitor_vector(std::uint32_t destroyed);

// As game messages, to everybody.
void net_udp_send_door_updates();
