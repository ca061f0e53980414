// The player's ship, in tenths of the game's unit.
#pragma once

#include "datagen/models/limb.h"

namespace datagen::models {

// Its muzzles are the eight gun points in the game's order.
Limb ship();

// The same shape in pieces, which fly apart when the ship is destroyed.
Limb ship_in_pieces();

} // namespace datagen::models
