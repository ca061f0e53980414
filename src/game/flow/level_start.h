// The steps that bring a level into play: a new game, the level's set-up, and each ship's start.
// Those that lower folders call as well are declared in game/ports/flow.h.
#pragma once

#include "game/ports/flow.h"

// A single-player game in the current mission. False, with the menus shown again, when the level cannot start.
bool StartNewGame(int start_level);

// Places the local player's ship and readies the level for it. In a competitive game a ship that is not placed at
// random stays where the host has put it.
void StartLevel(bool random);
