// What is fixed to walls or stands between cells and does not move: lamps, signs, vents and grates.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

// Overlays.
Image panel_lamp();
Image tube_lamp();
Image round_lamp(const Gradient& colors, float brightness = 1);
Image caged_lamp(const Gradient& colors);
Image exit_sign();
Image danger_sign();
Image symbol_sign(const Shape& symbol, const Gradient& colors);
Image wall_vent();

// Base textures.
Image hazard_wall();
Image barred_grate();
Image mesh_grate();
Image honeycomb_grate();

} // namespace datagen
