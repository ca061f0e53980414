// The weapons that fly as models, in tenths of the game's unit.
#pragma once

#include "datagen/catalogue/models.h"
#include "datagen/models/solid.h"

namespace datagen::models {

struct Projectile {
    model_id number;
    Solid solid;
};

std::vector<Projectile> projectiles();

} // namespace datagen::models
