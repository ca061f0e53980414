// Playing and converting the demos in "demos/". Names are those of the files there, with their extension.
// What the game window needs of a playback is declared in game/ports/demo.h.
#pragma once

#include <string_view>

// Without a name, a demo chosen at random.
void newdemo_start_playback(std::string_view name = {});

// Brings a demo of the other byte order into ours, and keeps a backup. Tells the player how it went.
void newdemo_swap_endian(std::string_view name);
