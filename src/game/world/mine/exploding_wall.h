// A blastable wall whose animation explodes goes down in a second of fireballs, and opens near the end of it.
#pragma once

// Forgets every wall that is exploding; at start-up and whenever a level is loaded.
void init_exploding_walls();

// False, and nothing happens, when too many walls are exploding already.
[[nodiscard]] bool explode_wall(int segnum, int sidenum);

void do_exploding_wall_frame();
