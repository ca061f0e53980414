// An object made during play has a different number on each machine. Messages name it by the player who made it and
// its number there. map_objnum_local_to_local and reset_network_objects are declared with the port.
#pragma once

#include "game/world/objects/object.h"

// The player on whose machine each object was made; -1 for one that has the same number everywhere.
extern std::array<std::int8_t, MAX_OBJECTS> object_owner;

struct RemoteObject {
    int objnum = -1;
    int owner = -1;
};

RemoteObject objnum_local_to_remote(int objnum);
void map_objnum_local_to_remote(int local_objnum, int remote_objnum, int owner);
