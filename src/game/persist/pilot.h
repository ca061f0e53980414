// The life of PlayerCfg: a new pilot's settings, reading a pilot's files, and the highest level reached in each
// mission. write_player_file() is declared in ports/persist.h.
#pragma once

#include "game/ports/persist.h"
#include "game/state/player_config.h"

// Gives PlayerCfg a new pilot's settings, and applies the bindings.
void new_player_config();

enum class PilotRead {
    ok,
    missing, // there is no profile, and nothing has changed
    failed,  // a message box has said why; PlayerCfg holds a new pilot's settings or is unchanged
};

// Reads the profile, the options and the statistics of the local player's callsign.
PilotRead read_player_file();

// The index of the current mission in PlayerCfg.HighestLevels, where it is added if need be.
int find_hli_entry();

// Both read the pilot's files again first, so that settings which were not written are lost.
int get_highest_level();
void set_highest_level(int level);
