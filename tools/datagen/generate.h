// Makes the whole of the game's data.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

GameData generate();

} // namespace datagen
