// The questions between choosing a mission and playing it.
#pragma once

// Asks for the level to start on, if there is a choice, and for the difficulty, and starts the current mission.
// False when the player backs out.
bool do_new_game_menu();
