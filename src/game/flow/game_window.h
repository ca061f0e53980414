// The game window: each time it is drawn it first advances the game by a frame, and it passes input to the controls.
// What lower folders need of it is declared in game/ports/flow.h.
#pragma once

#include "game/ports/flow.h"

// Once at start-up, and once at shut-down.
void init_game();
void close_game();

// Hides the menus and opens the game window on the level that has been set up.
void game();
