// The light that an object gives off: white, or in the colour of its bitmaps where the pilot and the host allow it.
#pragma once

#include "engine/graphics/g3.h"

struct object;

// For one of Objects.
g3_lrgb compute_light_emission(const object& obj);
