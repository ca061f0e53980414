// The two ways into another machine's game: the list of games that were found, and an address typed by hand.
#pragma once

#include <string>

// Returns at once.
void net_udp_list_join_game();
// Blocks.
void net_udp_manual_join_game();

// "3", or "S2" for the second secret level.
std::string level_number_text(int level);
