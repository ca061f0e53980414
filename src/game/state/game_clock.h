// The game's own clocks. The game window sets them once a frame, before the world moves; they stand still in a pause.
#pragma once

#include "engine/fixmath/fix.h"

#include <algorithm>

inline fix FrameTime = 0x1000;   // the length of this frame in seconds
inline fix64 GameTime64 = 0;     // seconds since the level began
inline int d_tick_count = 0;     // counts at 20 Hz, and wraps to 0 after 1,000,000
inline bool d_tick_step = false; // whether it counted in this frame
inline fix ThisLevelTime = 0;    // runs only in multiplayer games with a time limit

// Whether more than the interval has gone by. A time from before the clock was restarted counts as long ago.
inline bool game_time_has_passed(fix64 since, fix interval)
{
    return GameTime64 > since + interval || GameTime64 < since;
}

// A game time as a saved game holds it: relative to now, and at most five hours back so that it fits 32 bits.
inline fix64 time_for_saving(fix64 time)
{
    return std::max<fix64>(time - GameTime64, -18000_fix);
}
