// The score screen between the levels of a multiplayer game: who killed whom, or a cooperative game's summary.
// It keeps the network running until everybody has finished the level, and closes by itself seven seconds later.
#pragma once

// Blocks. The player may leave the game from here, which closes the game window.
void kmatrix_view(bool network);
