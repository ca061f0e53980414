// A pilot's rank follows from the kills and deaths of all network games. GetMyNetRanking is declared with the port.
#pragma once

// These count one, and tell everybody when it changes the rank.
void multi_add_lifetime_kills();
void multi_add_lifetime_killed();

// What stands before a callsign: the rank's name, or nothing when the pilot has turned ranks off.
const char* shown_rank(int rank);
