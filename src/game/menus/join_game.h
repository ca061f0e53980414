// The two ways into another machine's game: the list of games that were found, and an address typed by hand.
#pragma once

void net_udp_list_join_game();
void net_udp_manual_join_game();
