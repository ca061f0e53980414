// From "Start Game" to the first level: the host collects those who ask to join, picks who plays, and makes the teams.
#pragma once

// Netgame holds the rules. After false the host is where it was before, except that the sockets may be open.
bool net_udp_start_game();
