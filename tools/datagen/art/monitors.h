// Wall monitors, as overlays: four looping displays in one casing, and what becomes of them when shot.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

Animation radar_monitor();
Animation wave_monitor();
Animation log_monitor();
Animation bar_monitor();
Animation failing_monitor();
Image wrecked_monitor();

} // namespace datagen
