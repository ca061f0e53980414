// The look of each theme: which stone, metal and paint it is made of, and which pattern plays each role.
#pragma once

#include "datagen/catalogue/textures.h"
#include "datagen/paint/image.h"

#include <array>

namespace datagen {

// In the order of Role.
std::array<Image, ROLE_COUNT> paint_theme(Theme theme);

} // namespace datagen
