// What the game messages and the level sequence ask of the UDP layer. Defined in game/net.
// Whatever reads the network may open a message box, and may find the game over when it returns.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/state/netgame.h"

struct d_event;
struct newmenu;

enum class SendPriority {
    buffered, // leaves with the next packet, within a tenth of a second
    at_once,  // takes the buffered messages along
    reliable, // likewise, and is repeated until it is acknowledged
};

// One game message for everybody. It is copied before anything else can happen; the exit flight drops it.
void net_udp_send_data(ByteView message, SendPriority priority);
// For one player, past the buffer.
void net_udp_send_mdata_direct(ByteView messages, int player_num, bool reliable);

// With `force` the ship's position and the buffered messages leave now. With `listen` the sockets are read too.
void net_udp_do_frame(bool force, bool listen);

// Waits until every machine has loaded the level. After false the sockets are closed, and the caller ends the game.
bool net_udp_level_sync();
// Tells the others that the level is over here. True when the next level is a secret one.
bool net_udp_endlevel();
void net_udp_send_endlevel_packet();

// For a message box over the scores: keeps the network running, and closes it three seconds after StartAbortMenuTime.
int net_udp_kmatrix_poll2(newmenu& menu, const d_event& event);

// Whether a joiner is being sent the objects and has had this one already. Whoever changes such an object starts the
// transfer again, which does nothing while none runs.
bool net_udp_objnum_is_past(int objnum);
void net_udp_restart_object_transfer();

// The host throws a player out.
void net_udp_kick_player(int player_num);
// Forgets what was kept for a player who has gone.
void net_udp_disconnect_player(int player_num);
// Says goodbye and closes the sockets; the local player is then player 0.
void net_udp_leave_game();
