// What the player record is set to for a new game, a new level and a new ship, and the time played.
// The first and the last are declared in game/ports/flow.h.
#pragma once

#include "game/ports/flow.h"

// The local player, once the level's objects are loaded.
void init_player_stats_level();

// Once a frame.
void update_player_stats();
