// One frame of the game: the order in which the player's effects, the network and the world take their turns.
#pragma once

// FrameTime and GameTime64 must be this frame's. It may load another level or close the game.
void GameProcessFrame();
