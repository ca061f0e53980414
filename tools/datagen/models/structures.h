// The reactor and the mouth of the exit tunnel, whole and destroyed, in tenths of the game's unit.
#pragma once

#include "datagen/models/limb.h"

namespace datagen::models {

// Each of its muzzles fires straight away from the upright axis.
Limb reactor_model();
Limb reactor_wreck();

// The origin lies on the tunnel's axis, 15 units beyond the middle of its last segment and 20 above the ground.
Limb exit_portal();
Limb exit_ruin();

} // namespace datagen::models
