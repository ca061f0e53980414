// Reads the sockets, checks each packet's origin, size and token, and hands it to the module that owns its kind.
// A handler may open a message box, under which the sockets are read again or closed.
#pragma once

#include "game/net/packet.h"

// What a poll reads from each socket is bounded (sockets.h), so that no flood holds up the caller.
void net_udp_listen();
