// Star fields, nebulae and planets for full-screen pictures.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

// Stars on black.
Image star_field(int width, int height, std::uint32_t seed);

// Adds glowing clouds, which at a strength of 1 reach the middle of the gradient.
void add_nebula(Image& sky, const Gradient& colors, float strength, std::uint32_t seed);

// A bright point of light with a halo and a level streak.
void add_sun(Image& sky, Vec2 centre, float radius, const Gradient& colors);

struct Planet {
    Vec2 centre{};
    float radius = 0;
    Gradient ground = UMBER;
    Vec3 to_sun{-0.6F, -0.5F, 0.6F};
    Color atmosphere{};     // black for none
    float craters = 0;      // each of these three from 0 to 1
    float bands = 0;        // the cloud belts of a gas giant
    float lava = 0;         // glowing rifts
    float pixel_aspect = 1; // 1.2 keeps it round in a 320x200 picture
    std::uint32_t seed = 0;
};

void draw_planet(Image& sky, const Planet& planet);

} // namespace datagen
