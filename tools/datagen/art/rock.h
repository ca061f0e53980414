// Natural surfaces that tile: kinds of stone and ice, and what grows on them or runs through them.
#pragma once

#include "datagen/paint/noise.h"
#include "datagen/paint/surface.h"

namespace datagen {

struct Stone {
    Gradient colors;
    float tone; // where on the gradient its ordinary colour lies
    float gloss;
    std::uint32_t seed;
};

// Rock broken into tilted faces; the frequency makes boulders, slabs or columns of them.
Surface crags(const Stone& stone, Frequency faces);
Surface strata(const Stone& stone);
Surface rubble(const Stone& stone);
Surface pitted_rock(const Stone& stone);
Surface rippled_sand(const Stone& stone);
Surface cracked_ground(const Stone& stone);
Surface glacier(const Stone& stone, Frequency faces);
Surface masonry(const Stone& stone, int columns, int rows);

// These add to a surface and hand it on.
Surface with_ore(Surface surface, const Gradient& ore, std::uint32_t seed);
Surface with_embers(Surface surface, const Gradient& heat, float below_height);
Surface with_growth(Surface surface, const Gradient& growth, float tone, float share, std::uint32_t seed);
Surface with_crystals(Surface surface, const Gradient& crystal, std::uint32_t seed);

} // namespace datagen
