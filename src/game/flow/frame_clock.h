// Measures each game frame and holds it to the frame-rate limit. Pausing the clock is declared in game/ports/flow.h.
#pragma once

#include "game/ports/flow.h"

// Waits until the frame has lasted long enough, then sets FrameTime and advances GameTime64 and the tick.
void calc_frame_time();

bool game_clock_is_paused();
