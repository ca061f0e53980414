// Tells the local player's ship from the others. Much of what happens to a ship is decided on its own machine only.
#pragma once

#include "game/state/player.h"
#include "game/world/objects/object.h"

inline bool is_local_ship(const object& obj)
{
    return obj.type == OBJ_PLAYER && obj.id == Player_num;
}

inline bool local_player_has(player_flags flag)
{
    return (local_player().flags & flag) != 0;
}

inline bool local_player_is_invulnerable()
{
    return local_player_has(PLAYER_FLAGS_INVULNERABLE);
}
