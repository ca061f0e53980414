// The art seen inside a mine, under the numbers that datagen/catalogue gives it.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

// Fills Textures, TmapInfo, Effects and WallAnims.
void add_wall_art(GameData& data);

// Fills Vclip.
void add_sprites(GameData& data);

} // namespace datagen
