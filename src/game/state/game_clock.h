// The game's own clocks. The game window sets them once a frame, before the world moves; they stand still in a pause.
#pragma once

#include "engine/fixmath/fix.h"

extern fix FrameTime;    // the length of this frame in seconds
extern fix64 GameTime64; // seconds since the level began
extern int d_tick_count; // counts at 20 Hz, and wraps to 0 after 1,000,000
extern bool d_tick_step; // whether it counted in this frame
