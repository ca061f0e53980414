// The pilot's ".ngp" file: the rules of the last game that the pilot hosted.
#pragma once

#include "game/state/netgame.h"

// Overwrites the fields that the file names. It checks no value: the caller keeps them in range.
void read_netgame_profile(netgame_info& game);

// A failure is logged, and leaves the old file whole.
bool write_netgame_profile(const netgame_info& game);
