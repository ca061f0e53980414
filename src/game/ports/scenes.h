// What the world and the assets ask of the flight out of the mine. Defined in game/scenes.
#pragma once

#include "engine/fixmath/fix.h"

void init_endlevel();
void free_endlevel_data();

// The local ship has entered the exit. Without a scene to show, this ends the level and may load the next.
void start_endlevel_sequence();

// A whole 3D frame of the flight, in place of the usual one.
void render_endlevel_frame(fix eye_offset);
