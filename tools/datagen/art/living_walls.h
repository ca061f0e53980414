// Wall textures that move: lava, the surfaces of fuel centres, robot makers and reactor rooms, fans and beacons.
// Every animation loops.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

Animation flowing_lava();
Animation fuel_wall();
Animation fuel_field();
Animation robot_maker_wall();
Animation reactor_wall(const Gradient& colors);
Animation exit_tunnel_wall();
Animation boss_core();

// Overlays.
Animation turning_fan();
Animation flashing_beacon();

} // namespace datagen
