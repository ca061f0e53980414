// Everything that can be heard: a synthesised sample for every sound number, and the songs.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

void add_sound_effects(GameData& data);
void add_songs(GameData& data);

} // namespace datagen
