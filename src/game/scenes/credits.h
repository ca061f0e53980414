// The credits, which scroll up over a star field until they are through or the player has seen enough.
#pragma once

// A file given by name is scrambled, and nothing is shown when it is missing. Null stands for the game's own credits.
void credits_show(const char* filename = nullptr);
