// What lies outside each mine: the ground, hills and sky of eight worlds, and an exit file for every level.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

void add_outside_worlds(GameData& data);

} // namespace datagen
