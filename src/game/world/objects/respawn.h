// Keeps a multiplayer mine stocked: what a player uses up reappears somewhere within reach, and well away from here.
#pragma once

struct object;

// Does nothing outside a competitive game, or once the level is ending.
void maybe_drop_net_powerup(int powerup);

// Reseeds the random generator.
int choose_drop_segment();

// A random segment that many steps from the object; -1 when the mine does not reach so far.
int pick_connected_segment(const object& from, int depth);
