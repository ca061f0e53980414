// Noise that tiles. A position is given in tiles, so all of it repeats when x or y grows by 1.
#pragma once

#include "datagen/paint/geometry.h"
#include "datagen/random.h"

namespace datagen {

// How many features fit across a tile and down it.
struct Frequency {
    int across = 1;
    int down = across;
};

// 0 to 1, unrelated for every different set of arguments.
float white_noise(int x, int y, std::uint32_t seed);

float random_between(Random& random, float low, float high);

// Smooth hills and hollows, about -1 to 1.
float noise(Vec2 position, Frequency frequency, std::uint32_t seed);

// Noise with finer noise on top: each octave has twice the frequency and half the height. About -1 to 1.
float fractal_noise(Vec2 position, Frequency frequency, int octaves, std::uint32_t seed);

// The position, pushed aside by up to `amount` tiles.
Vec2 warped(Vec2 position, Frequency frequency, float amount, std::uint32_t seed);

// One of the irregular cells that pave the plane. Lengths are in cells.
struct NoiseCell {
    Vec2 offset;          // from the cell's centre
    float border = 0;     // distance to the nearest neighbouring cell
    std::uint32_t id = 0; // random bits of its own

    // 0 to 1, the same all over the cell; each `which` gives an unrelated value.
    float trait(int which) const { return white_noise(which, 0, id); }
};

// With a jitter of 0 the cells are laid like bricks, with 1 they are wholly irregular. Use an even count down.
NoiseCell cell_noise(Vec2 position, Frequency frequency, float jitter, std::uint32_t seed);

} // namespace datagen
