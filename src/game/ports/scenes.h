// What the world and the assets ask of the flight out of the mine. Defined in game/scenes.
#pragma once

void init_endlevel();
void free_endlevel_data();

// The local ship has entered the exit. Without a scene to show, this ends the level and may load the next.
void start_endlevel_sequence();
