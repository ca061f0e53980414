// The host's advanced options and the objects that are allowed in the mine. Both screens work on Netgame.
#pragma once

constexpr int MIN_PACKETS_PER_SEC = 10;
constexpr int MAX_PACKETS_PER_SEC = 30;

// A cooperative game takes no time limit and no kill goal.
void net_udp_more_game_options(bool cooperative);
