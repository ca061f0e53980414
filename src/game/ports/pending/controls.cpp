// Inert bodies, until game/controls provides these.
#include "game/ports/controls.h"

void read_flying_controls(object&) {}
void game_flush_inputs() {}
