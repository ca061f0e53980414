// The objects' share of a game frame: each one is run by its controller, ages, and is moved.
#pragma once

#include "game/world/objects/object.h"

// Deletes what was flagged in the last frame, then moves every object. A trigger on the player's way may
// load another level; the pass ends there.
void object_move_all();
