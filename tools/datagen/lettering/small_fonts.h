// The 1-bit fonts of the HUD and the briefings. A seventh of their width and a fifth of their height are the units
// in which the game lays out its screens.
#pragma once

#include "datagen/formats/font_writer.h"

namespace datagen {

FontFile small_font_low_resolution();
FontFile small_font_high_resolution();

} // namespace datagen
