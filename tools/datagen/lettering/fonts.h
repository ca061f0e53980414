// The game's five fonts, each for 320x200 and for 640x480.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

void add_fonts(GameData& data);

} // namespace datagen
