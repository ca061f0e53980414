// The steps that turn a plan into a level, in the order in which they run.
#pragma once

#include "datagen/levels/campaign.h"
#include "datagen/levels/mine.h"
#include "datagen/random.h"

#include <optional>

namespace datagen {

// Rooms and passages, zone by zone. Nothing when the mine has grown too tangled for something that it must have.
std::optional<Mine> lay_out(const LevelPlan& plan, Random& random);

// Doors, grates, triggers and the special cells.
void install_mechanisms(Mine& mine, const LevelPlan& plan, Random& random);

// Textures, lamps, signs and monitors.
void decorate(Mine& mine, Random& random);

// The light that the lamps and glowing surfaces cast.
void bake_light(Mine& mine);

// Starts, the reactor, keys, hostages, robots and powerups.
void populate(Mine& mine, const LevelPlan& plan, Random& random);

// One of the robots that belong in the level; mostly of those that are still new.
robot_type random_robot(const LevelPlan& plan, Random& random);

} // namespace datagen
