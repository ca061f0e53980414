// The instruments that the game draws on the panels and over the view.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

enum class Hand { LEFT, RIGHT };

// The strength runs from 0 to 1, and so does the time of one loop.
Image shield_ring(float strength);
Image invulnerable_ring(float time);

// Shown full: the game blacks out what is spent.
Image energy_bar(Hand side);
Image energy_column();

// The ship from above, in a square.
Image ship_plan(int size, Color paint);

Image key_icon(const Gradient& colors);
Image key_lamp(int width, int height, const Gradient& colors, bool is_lit);
Image homing_lamp(bool is_lit);

} // namespace datagen
