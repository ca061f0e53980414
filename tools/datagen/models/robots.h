// The shapes of the robots, each drawn to a radius of about 50 and scaled afterwards.
// A robot's paint, tools and eye tell what it does; its muzzles are its guns, or the points of its claws.
#pragma once

#include "datagen/models/limb.h"

namespace datagen::models {

// Mining machines (workers.cpp)
Limb mite();
Limb grinder();
Limb surveyor();
Limb riveter();
Limb welder();
Limb foreman();
Limb sapper();
Limb smelter();

// Guards (guards.cpp)
Limb picket();
Limb lobber();
Limb sentry();
Limb bulwark();
Limb tumbler();
Limb arbalest();
Limb juggernaut();

// What the mines have bred since (hunters.cpp)
Limb shredder();
Limb stinger();
Limb phantom();
Limb seeker();
Limb wraith();
Limb hive();
Limb bailiff();

// bosses.cpp
Limb overseer();
Limb tallyman();

} // namespace datagen::models
