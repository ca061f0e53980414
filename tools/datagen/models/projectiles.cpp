/*
 * Builds the flying weapons as solids along the z axis, nose towards positive z. Bolts are single
 * lathed drops, while missiles get a flame and mostly a glowing collar, and projectiles() pairs
 * each solid with its model number.
 */
#include "datagen/models/projectiles.h"

#include "datagen/models/hardware.h"
#include "datagen/palette.h"

namespace datagen::models {
namespace {

// A drop of light with its blunt end forward. The colour has six-bit channels.
Solid bolt(int half_length, int radius, int red, int green, int blue)
{
    const Skin light{Sheet::NONE, nearest_index(red, green, blue)};
    // Pairs of z and radius, in whole numbers that round down: a half length of 42 and a radius of
    // 4 give radii 0, 3, 4, 0 at z -42, 0, 31, 42.
    return lathe(light, 6, {{-half_length, 0}, {0, radius * 3 / 4}, {half_length * 3 / 4, radius}, {half_length, 0}});
}

Solid flying(Skin body, Skin nose, int half_length, int radius)
{
    // The flame trails five radii behind the tail. The final shift forward makes up for part of
    // that: with 15 and 3 its tip lies at -24 instead of -30.
    const Solid flame = lathe(FLAME, 6, {{-5 * radius, 0}, {-radius, radius}, {0, radius * 2 / 3}});
    return (missile(body, nose, half_length, radius) + flame.at(0, 0, -half_length)).at(0, 0, 2 * radius);
}

// Here z counts after the shift in flying(), and the radius is one more than the body's, so that
// the band stands out.
Solid collar(Lamp lamp, int z, int radius)
{
    return lathe(lamp.strip, 6, {{z, radius}, {z + 3, radius}});
}

} // namespace

std::vector<Projectile> projectiles()
{
    return {
        {MODEL_CONCUSSION_MISSILE, flying(IVORY, CRIMSON, 15, 3)},
        {MODEL_HOMING_MISSILE, flying(IVORY, COBALT, 16, 3) + collar(CYAN_LAMP, 9, 4)},
        {MODEL_SMART_MISSILE, flying(IVORY, OLIVE, 18, 5) + collar(GREEN_LAMP, 8, 6)},
        {MODEL_MEGA_MISSILE, flying(CRIMSON, YELLOW, 26, 6) + collar(AMBER_LAMP, 15, 7)},
        {MODEL_ROBOT_ROCKET, flying(OLIVE, CRIMSON, 14, 4) + collar(AMBER_LAMP, 6, 5)},
        {MODEL_ROBOT_SEEKER, flying(IVORY, CRIMSON, 14, 4) + collar(RED_LAMP, 6, 5)},
        {MODEL_LASER_1_BOLT, bolt(42, 4, 63, 24, 0)},
        {MODEL_LASER_2_BOLT, bolt(45, 4, 58, 54, 0)},
        {MODEL_LASER_3_BOLT, bolt(48, 5, 0, 54, 54)},
        {MODEL_LASER_4_BOLT, bolt(52, 6, 38, 20, 60)},
        {MODEL_ROBOT_BOLT, bolt(38, 6, 63, 0, 0)},
        {MODEL_WELDING_BOLT, bolt(44, 9, 7, 24, 61)},
        {MODEL_RAIL_BOLT, bolt(70, 6, 0, 62, 0)},
        {MODEL_BOLT_CORE, bolt(34, 2, 50, 50, 50)},
        {MODEL_NEEDLE, bolt(20, 4, 63, 54, 12)},
    };
}

} // namespace datagen::models
