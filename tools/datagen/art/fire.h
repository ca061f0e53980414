// Sprites of fire and energy: explosions, impacts, muzzle flashes, shots and the flashes in which things appear.
// They have hard edges in bright colours, so that they look right both opaque and added to what is behind them.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

struct Explosion {
    Gradient colors;
    int size; // in pixels
    int frames;
    int puffs;
    int sparks;
    std::uint32_t seed;
};

// These play once.
Animation explode(const Explosion& explosion);
Animation impact(const Gradient& colors, std::uint32_t seed);
Animation sparks(const Gradient& colors, std::uint32_t seed);
// Finer and thinner, since they fly right before the pilot's eyes and must not hide the attacker.
Animation hull_sparks(const Gradient& colors);
Animation muzzle_flash(const Gradient& colors);
Animation materialisation(const Gradient& colors);

// These loop.
Animation energy_ball(const Gradient& colors);
Animation crackling_ball(const Gradient& colors, std::uint32_t seed);
Animation vortex(const Gradient& colors);
Animation twinkling_star(const Gradient& colors, int rays);

} // namespace datagen
