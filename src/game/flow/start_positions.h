// The places where ships start: finding them among a level's objects, and putting the local ship on one.
#pragma once

// Fills Player_init and gives each start's object to a player. Deletes the starts that this kind of game does not use.
void gameseq_init_network_players();
// The ships that nobody flies are deleted, or in a multiplayer game become ghosts.
void gameseq_remove_unused_players();

// Also brings the ship to rest. `random` counts only in a competitive game, where the ship otherwise stays put.
void InitPlayerPosition(bool random);
