// The wording of the game's menus, messages and labels.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

void add_text_table(GameData& data);

} // namespace datagen
