// Every polygon model of the game, under the numbers that datagen/catalogue gives them.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

// Fills Polygon_models with their textures and their dying and dead forms, and whatever follows from a shape:
// the models, guns and joints of the robots, the ship and the reactor. Needs the wall art.
void add_models(GameData& data);

} // namespace datagen
