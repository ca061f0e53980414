// The players' ships. That of a player who is dead, gone or through the exit is a ghost: it keeps its object number,
// but is neither seen nor moved nor hit. multi_make_player_ghost and multi_reset_player_object are declared with the
// port.
#pragma once

#include "game/state/netgame.h"
#include "game/world/objects/object.h"

// Whether each player's ship is destroyed or absent, and has not appeared again.
inline PerPlayer<bool> PKilledFlags{};

inline bool is_ship_or_ghost(const object& obj)
{
    return (obj.type == OBJ_PLAYER || obj.type == OBJ_GHOST) && obj.id < MAX_PLAYERS;
}

// Null when the level has no ship for that player, or a joiner has not been sent it yet.
object* find_ship(int player_num);

// Paints every connected player's ship in its player's colours.
void multi_reset_ship_textures();

// For messages that depend on where the local ship is.
void multi_send_position(const object& ship);
