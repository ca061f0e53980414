// The pilot's ".plx" file: most of PlayerCfg as key=value lines in bracketed sections.
#pragma once

#include <string>

// Reads the statistics, and then the options over what PlayerCfg holds. False when the file is missing or empty.
bool read_player_krx(const std::string& filename);

// A failure leaves the old file whole.
[[nodiscard]] bool write_player_krx(const std::string& filename);
