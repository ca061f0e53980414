// All that the pilot sees of the ship: cockpit, rear window and status bar, with their gauges, drawn for 320x200.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

// Fills cockpit_bitmap and Gauges, and gives the player's weapons their pictures, so Weapon_info comes first.
void add_cockpit(GameData& data);

} // namespace datagen
