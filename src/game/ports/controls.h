// What the game below asks of the reading of controls. Defined in game/controls.
#pragma once

struct object;

// Turns this frame's Controls into the thrust of a ship that the player flies.
void read_flying_controls(object& ship);

// Forgets all pending input and every control that is held.
void game_flush_inputs();
