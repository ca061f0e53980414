// The program clock, plain delays, and the frame limiter of the screens outside play.
// The clock moves only in timer_update, so all of one pass of the event loop sees the same time.
#pragma once

#include "engine/fixmath/fix.h"

void timer_update();

// Seconds since the first timer_update. Never runs backwards.
fix64 timer_query();

void timer_delay(fix seconds);

// The rate to which menus and similar screens limit themselves.
constexpr int MENU_FPS = 50;

// Returns once 1/fps seconds (5 ms with vertical sync) have passed since it last returned.
void timer_delay2(int fps);
