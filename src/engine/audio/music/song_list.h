// The list of the game's own songs: those of the five screens, then the levels'.
#pragma once

#include "engine/util/fixed_string.h"

#include <vector>

using SongName = FixedString<15>;

// From "qvx-p.sng", else from "keldran.sng", else the built-in names for as long as their files exist.
std::vector<SongName> read_song_list();
