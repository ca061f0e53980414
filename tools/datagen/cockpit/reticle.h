// The three pieces of the pictured reticle, in the states that game/assets/gauge_ids.h lists.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

std::vector<Image> reticle_crosses();
std::vector<Image> reticle_primary_marks();
std::vector<Image> reticle_secondary_marks();

} // namespace datagen
