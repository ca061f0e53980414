// The mines of the built-in mission, grown from seeds. Only integers go into them, so every machine grows the same.
#pragma once

#include "datagen/formats/level_writer.h"
#include "datagen/game_data.h"
#include "datagen/levels/campaign.h"

namespace datagen {

Level grow_level(const LevelPlan& plan);

void add_levels(GameData& data);

} // namespace datagen
