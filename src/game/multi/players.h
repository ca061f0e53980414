// Players entering and leaving a multiplayer game. What the game below needs of this, from multi_new_game to
// multi_leave_game, is declared with the port.
#pragma once

#include "game/ports/multi.h"

#include <string_view>

// From the start of a game until its first level has been prepared.
inline bool imulti_new_game = false;

inline bool is_connected(int player_num)
{
    return Players[player_num].connected != CONNECT_DISCONNECTED;
}

int count_connected_players();

// The callsign and the news on the HUD, with a chime.
void announce_player(int player_num, const char* news);

void multi_make_ghost_player(int player_num);

// Ends the game against the player's will: leaves it if it is being played, shows the reason over the hidden game
// window, sets multi_quit_game, closes the menus and calls multi_reset_stuff.
void multi_abandon_game(std::string_view reason);

// Puts the view back after a game was left abruptly.
void multi_reset_stuff();
