// The automap: a window over the game that shows the explored part of the mine as a wire frame.
// The game stands still behind it, unless other machines are playing too.
#pragma once

// Opens the window and returns.
void do_automap();

// For a new level: no segment has been seen.
void automap_clear_visited();
