// Lays a skin on a facet. A painted facet gets a panel of about its own shape, so that every edge shows a seam.
#pragma once

#include "datagen/models/solid.h"

namespace datagen::models {

struct TexturePoint {
    fix u = 0;
    fix v = 0;
};

// One point for each corner. The facet has its size in the game, which decides how much detail it can show.
std::vector<TexturePoint> map_skin(const Facet& facet);

} // namespace datagen::models
