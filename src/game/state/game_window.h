// The window in which the game is played, and what the screen and the program as a whole are doing.
#pragma once

#include "engine/platform/window.h"

// NO_WINDOW while no game or demo runs. Closing it throws LeaveEvents.
inline WindowId Game_wind;

// The automap covers it.
inline bool Automap_active = false;

enum ScreenMode { SCREEN_UNSET = -1, SCREEN_MENU, SCREEN_GAME };
inline ScreenMode Screen_mode = SCREEN_UNSET;
