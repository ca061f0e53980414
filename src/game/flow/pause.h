// The pause screen: a box over the frozen game, with the player's progress.
#pragma once

// A multiplayer game cannot pause; there it shows or hides the table of players instead.
void do_game_pause();
