// A joiner loads the level fresh, so the host sends it the objects as they are now, three to a packet: first those
// whose numbers are the same on both machines, then those for which the joiner finds slots of its own.
#pragma once

#include "game/net/join_packets.h"

// Shots, explosions and the like are over before the joiner could see them.
constexpr bool is_transferred(object_type type)
{
    return type == OBJ_POWERUP || type == OBJ_PLAYER || type == OBJ_CNTRLCEN || type == OBJ_GHOST ||
           type == OBJ_ROBOT || type == OBJ_HOSTAGE;
}

// The host

// Starts the transfer to the late joiner.
void net_udp_begin_object_transfer();
// One paced step. The last one sends the joiner's sync, and leaves the extras to be sent.
void net_udp_send_objects();
// The kill-goal counts, the powerup caps and the bounty target, one at each paced call.
void net_udp_send_extras();
// For a host that is leaving.
void net_udp_hurry_extras();
// Ends both.
void net_udp_stop_object_transfer();

// The joiner

void net_udp_reset_received_objects();
void net_udp_read_object_packet(const Packet& packet);
// Once the objects have begun to come and then stop for some seconds, says so and gives up the join.
bool net_udp_give_up_stalled_objects(fix64 now);
// Completes the object table, should the end marker have been lost. When too little has arrived it says so, gives up
// the join and returns false.
bool net_udp_finish_received_objects();
