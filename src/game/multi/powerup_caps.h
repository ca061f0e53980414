// Keeps weapons from multiplying in a network game. Every machine counts the powerups in the mine and knows how many
// of each may exist, and a ship drops only what there is room for. Outside a network game nothing is counted.
#pragma once

// A powerup has come into the mine, or has left it.
void multi_powcap_count_added(int powerup);
void multi_powcap_count_removed(int powerup);

// Adds what the player carries to what may exist, and to what lies in the mine.
void multi_powcap_adjust_cap_for_player(int player_num);
void multi_powcap_adjust_remote_cap(int player_num);

void multi_powcap_clear();
