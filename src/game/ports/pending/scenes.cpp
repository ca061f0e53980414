// Inert bodies, until game/scenes provides these.
#include "game/ports/scenes.h"

void init_endlevel() {}
void free_endlevel_data() {}
void start_endlevel_sequence() {}
void render_endlevel_frame(fix) {}
