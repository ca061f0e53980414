// The two ship textures that show a player's colour, in all eight colours.
#pragma once

#include "datagen/game_data.h"

namespace datagen::models {

// Returns entries of ObjBitmaps: for each colour its guns and then its wings.
std::vector<int> add_liveries(GameData& data);

} // namespace datagen::models
