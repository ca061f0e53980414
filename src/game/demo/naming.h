// Giving a finished recording its name.
#pragma once

// Asks the player, and then renames or deletes the temporary file. `damaged` warns that not all of it was written.
void name_recorded_demo(bool damaged);

// The names are proposed from the last one for as long as the game runs; a game started again begins afresh.
void forget_demo_names();
