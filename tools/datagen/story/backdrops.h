// The pictures behind the briefings and the ending. Each keeps dark the part of the screen where its text goes.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

void add_backdrops(GameData& data);

} // namespace datagen
