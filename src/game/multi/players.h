// Players entering and leaving a multiplayer game.
#pragma once

#include <string_view>

void multi_new_game();

// The local player takes that number, and its callsign goes along.
void change_playernum_to(int player_num);

void multi_make_ghost_player(int player_num);

// When the player is the host, this ends the game with a message box.
void multi_disconnect_player(int player_num);

// Ends the game against the player's will: leaves it if it is being played, shows the reason over the hidden game
// window, sets multi_quit_game, closes the menus and calls multi_reset_stuff.
void multi_abandon_game(std::string_view reason);

// Puts the view back after a game was left abruptly.
void multi_reset_stuff();
