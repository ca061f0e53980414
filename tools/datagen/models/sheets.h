// Paints the textures of the models and adds them to the data.
#pragma once

#include "datagen/game_data.h"
#include "datagen/models/skin.h"

#include <array>

namespace datagen::models {

// All as entries of ObjBitmaps.
struct ModelTextures {
    std::array<int, SHEET_COUNT> sheets{};
    std::vector<int> other_liveries; // guns and wings of the players' colours after the first
};

// The wall art must be there already, since the bosses' core is one of its effects.
ModelTextures add_model_textures(GameData& data);

} // namespace datagen::models
