// Loads a level of the current mission with all that goes with it: custom data, exit scene, sounds and music.
// LoadLevel itself is declared in game/ports/flow.h.
#pragma once

#include "game/ports/flow.h"

#include <cstdint>
#include <string_view>

// Empty for a level that the mission does not have.
std::string_view get_level_file(int level);

// Tells the player why a level cannot be played, and blocks until that has been read.
void report_level_problem(std::string_view problem);

// What the machines of a network game compare to know that they have loaded the same mine.
std::uint16_t netmisc_calc_checksum();
