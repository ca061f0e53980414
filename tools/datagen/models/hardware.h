// The parts that many models share. Each points along +z and, unless said otherwise, begins at the origin.
#pragma once

#include "datagen/models/limb.h"

namespace datagen::models {

Solid eye(Lamp lamp, int radius);

// A lit slit in a frame; the sizes are halves.
Solid visor(Lamp lamp, int width, int height);

Solid barrel(int length, int radius);

// A barrel that ends in a lit coil.
Solid emitter(Lamp lamp, int length, int radius);

// Blows toward -z.
Solid thruster(int radius);

// A box of four tubes about the origin; the sizes are halves.
Solid rocket_pod(Skin skin, int side, int length);

// About the origin, without a flame.
Solid missile(Skin body, Skin nose, int half_length, int radius);

// A drum about the origin, on the x axis.
Solid axle(Skin skin, int half_width, int radius);

Solid spike(Skin skin, int length, int radius);

// A curved, flat blade along a path in the plane of x and z.
Solid blade(Skin skin, const std::vector<Knot>& path);

// The usual ways to move, for a limb on the right.
constexpr Motion GUN_ARM{.rest = {16, 6, 0}, .recoil = {-7, 0, 0}, .flinch = {-14, 16, 0}};
constexpr Motion RAPID_GUN{.rest = {14, 0, 0}, .recoil = {-1, 0, 0}, .flinch = {10, 0, 0}};
constexpr Motion FLAP{.rest = {0, 0, -25}, .fire = {0, 0, 8}, .recoil = {0, 0, 18}, .flinch = {0, 15, 35}};
constexpr Motion HEAD{.rest = {20, 0, 0}, .fire = {4, 0, 0}, .recoil = {-4, 0, 0}, .flinch = {-18, 20, 0}};
constexpr Motion CLAW{.rest = {20, -15, 0}, .fire = {-14, 6, 0}, .recoil = {14, -35, 0}, .flinch = {-30, 25, 0}};

} // namespace datagen::models
