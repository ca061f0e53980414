// Every bitmap animation (Vclip) and texture effect (Effects) by name, beyond those that the program itself knows.
// The robot, weapon and powerup tables and the levels refer to them by these numbers.
#pragma once

#include "game/assets/clip_ids.h"
#include "game/assets/powerup_ids.h"

#include <algorithm>
#include <array>

namespace datagen {

enum clip_id : int {
    VCLIP_ROBOT_EXPLOSION = 3,
    VCLIP_MISSILE_BLAST = 4,
    VCLIP_PLASMA_BLAST = 6, // a green blast, for the smart missile
    VCLIP_SPARKS = 7,       // a bullet or a claw on metal

    // Looping clips of weapons in flight.
    VCLIP_FLARE = 8,
    VCLIP_PROXIMITY_BOMB = 9,
    VCLIP_PLASMA_SHOT = 55,
    VCLIP_FUSION_SHOT = 56,
    VCLIP_SPREADFIRE_SHOT = 57,
    VCLIP_PLAYER_SMART_BLOB = 59, // pale, so that the game can tint it
    VCLIP_ROBOT_SMART_BLOB = 60,
    VCLIP_TRACER = 63,

    VCLIP_MONITOR_BURST = 64,
    VCLIP_HOSTAGE = 32, // stands on the bottom edge of a rod as high as twice the object's size

    // Runs; see the functions below.
    VCLIP_FIRST_IMPACT = 11,
    VCLIP_FIRST_MUZZLE_FLASH = 18,
    VCLIP_FIRST_SHOT = 25,
    VCLIP_FIRST_POWERUP = 33,
};
constexpr int VCLIP_COUNT = 65;

// A shot, its muzzle flash and its impact come in each of these colours.
enum class Hue { RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, VIOLET };
constexpr int HUE_COUNT = 7;

constexpr int impact_clip(Hue hue)
{
    return VCLIP_FIRST_IMPACT + static_cast<int>(hue);
}
constexpr int muzzle_flash_clip(Hue hue)
{
    return VCLIP_FIRST_MUZZLE_FLASH + static_cast<int>(hue);
}
constexpr int shot_clip(Hue hue)
{
    return VCLIP_FIRST_SHOT + static_cast<int>(hue);
}

constexpr std::array POWERUPS_IN_USE = {
    POW_EXTRA_LIFE, POW_ENERGY,       POW_SHIELD_BOOST, POW_LASER,          POW_KEY_BLUE, POW_KEY_RED,
    POW_KEY_GOLD,   POW_CONCUSSION_1, POW_CONCUSSION_4, POW_QUAD_LASER,     POW_VULCAN,   POW_SPREADFIRE,
    POW_PLASMA,     POW_FUSION,       POW_PROXIMITY,    POW_HOMING_1,       POW_HOMING_4, POW_SMART,
    POW_MEGA,       POW_VULCAN_AMMO,  POW_CLOAK,        POW_INVULNERABILITY};

constexpr int powerup_clip(powerup_id powerup)
{
    return VCLIP_FIRST_POWERUP +
           static_cast<int>(std::ranges::find(POWERUPS_IN_USE, powerup) - POWERUPS_IN_USE.begin());
}

// ECLIP_FUEL_CENTER animates TEX_FUEL_FIELD. ECLIP_BOSS animates a model texture, the glowing core of a boss:
// its changing_object_texture is the entry of ObjBitmaps for the model to use.
enum effect_id : int {
    ECLIP_LAVA = 0,
    ECLIP_FUEL_WALL = 1,
    ECLIP_ROBOT_MAKER = 3,
    ECLIP_REACTOR_WALL,
    ECLIP_REACTOR_WALL_ALARM,
    ECLIP_BEACON,
    ECLIP_BEACON_ALARM,
    ECLIP_EXIT_TUNNEL,
    ECLIP_FAN,
    ECLIP_MONITOR_RADAR,
    ECLIP_MONITOR_WAVE,
    ECLIP_MONITOR_LOG,
    ECLIP_MONITOR_BARS,
    ECLIP_MONITOR_FAILING,
};
constexpr int ECLIP_COUNT = ECLIP_BOSS + 1;

} // namespace datagen
