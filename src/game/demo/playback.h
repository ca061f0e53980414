// Playing and converting the demos in "demos/". Names are those of the files there, with their extension.
#pragma once

#include <string_view>

// Without a name, a demo chosen at random.
void newdemo_start_playback(std::string_view name = {});

// Rewrites a demo in the other byte order, and keeps a backup.
void newdemo_swap_endian(std::string_view name);
