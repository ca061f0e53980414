/*
 * Holds the clocks' starting values: zero, with no tick counted.
 */
#include "game/state/game_clock.h"

fix FrameTime = 0;
fix64 GameTime64 = 0;
int d_tick_count = 0;
bool d_tick_step = false;
