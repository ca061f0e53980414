// What floats about in a mine to be picked up or avoided: powerups, hostages and proximity bombs.
#pragma once

#include "datagen/paint/figure.h"
#include "game/assets/powerup_ids.h"

namespace datagen {

// The item within a ball of radius 1; guns and missiles point along x. Also good for the cockpit's weapon pictures.
Figure pickup_figure(powerup_id powerup);

// These loop.
Animation spinning_pickup(powerup_id powerup);
Animation armed_bomb();
Animation waving_hostage();

} // namespace datagen
