// The pilot's ".eff" file: lifetime multiplayer kills and deaths, with a check line that discourages editing them.
#pragma once

// Both counts of PlayerCfg become 0 unless the file is there and agrees with itself.
void plyr_read_stats();

// A failure is logged, and leaves the old file whole.
bool plyr_save_stats();
