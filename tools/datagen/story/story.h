// The built-in mission's story: its briefings, its ending, the credits, and the pictures behind them.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

// The briefings quote the robot table, which must be filled first.
void add_story(GameData& data);

} // namespace datagen
