// The game sound numbers that only the tables name, beyond those that the program itself plays.
// Whatever is named here or there has to be synthesised.
#pragma once

#include "game/assets/sound_ids.h"

namespace datagen {

enum table_sound_id : int {
    // Doors
    SOUND_DOOR_OPEN = 130,
    SOUND_DOOR_CLOSE = 131,
    SOUND_HEAVY_DOOR_OPEN = 132,
    SOUND_HEAVY_DOOR_CLOSE = 133,
    SOUND_HIDDEN_DOOR_OPEN = 134,
    SOUND_HIDDEN_DOOR_CLOSE = 135,

    // Clips and effects
    SOUND_ROBOT_APPEARS = 140,
    SOUND_SHIP_APPEARS = 141,
    SOUND_POWERUP_FLASH = 142,
    SOUND_MONITOR_BREAKS = 143,
    SOUND_FAN_HUM = 144, // loops

    // The player's weapons. The vulcan has SOUND_VULCAN_FIRE, one dry crack that is heard 14 times a second.
    SOUND_LASER_1_FIRE = 35,    // a thin, bright zap of 0.2 s
    SOUND_LASER_2_FIRE = 36,    // the same, fuller
    SOUND_LASER_3_FIRE = 37,    // lower, with a ring
    SOUND_LASER_4_FIRE = 38,    // lowest, with a thump
    SOUND_SPREADFIRE_FIRE = 39, // three quick chirps
    SOUND_PLASMA_FIRE = 40,     // a wet electric spit, 7 times a second
    SOUND_FUSION_FIRE = 41,     // a deep, tearing discharge
    SOUND_FLARE_FIRE = 42,      // a pop and a fizz
    SOUND_MISSILE_LAUNCH = 43,  // a clunk and a whoosh; robots' missiles too
    SOUND_HOMING_LAUNCH = 44,   // a whoosh with a rising whistle
    SOUND_BOMB_DROP = 45,       // a latch and a beep
    SOUND_SMART_LAUNCH = 46,    // a warbling whoosh
    SOUND_MEGA_LAUNCH = 47,     // a long, heavy roar
    SOUND_SMART_BLOBS = 48,     // a shimmering swarm set free

    // The weapons of robots and the reactor
    SOUND_ROBOT_PELLET_FIRE = 50, // a soft, round blip
    SOUND_ROBOT_LASER_FIRE = 51,  // a buzzing zap
    SOUND_ROBOT_HEAVY_FIRE = 52,  // a harsh arc, as of a welding torch
    SOUND_ROBOT_RIVET_FIRE = 53,  // a pneumatic clack
    SOUND_ROBOT_NEEDLE_FIRE = 54, // a tiny, high tick of a zap
    SOUND_ROBOT_RAIL_FIRE = 55,   // a whip crack with a ringing tail
    SOUND_ROBOT_PLASMA_FIRE = 56, // a gulp of a furnace
    SOUND_REACTOR_FIRE = 57,      // a throbbing boom

    // Impacts
    SOUND_SHOT_HITS_WALL = 72,       // a short sizzle
    SOUND_BULLET_HITS_WALL = 73,     // a ricochet
    SOUND_FLARE_STICKS = 74,         // a dull tack
    SOUND_SMALL_ROBOT_EXPLODES = 75, // a sharp bang and tinkling scrap
    SOUND_LARGE_ROBOT_EXPLODES = 76, // a deep boom and clattering plates

    // Powerups
    SOUND_PICKUP_LIFE = 80,            // a small fanfare
    SOUND_PICKUP_ENERGY = 81,          // a rising sparkle
    SOUND_PICKUP_SHIELD = 82,          // a warm swell
    SOUND_PICKUP_KEY = 83,             // a chime of three notes
    SOUND_PICKUP_WEAPON = 84,          // a mechanism locking home, and a chord
    SOUND_PICKUP_AMMO = 85,            // a magazine's double click
    SOUND_PICKUP_CLOAK = 86,           // a falling, hollow shimmer
    SOUND_PICKUP_INVULNERABILITY = 87, // a bright, rising hum

    // Robots' voices: a call on first sight, of up to 1 s, and a shorter one that is repeated during a fight.
    SOUND_DRONE_SEE = 210, // small workers: curious beeps
    SOUND_DRONE_ATTACK = 211,
    SOUND_GUARD_SEE = 212, // gunners: a stern two-tone klaxon
    SOUND_GUARD_ATTACK = 213,
    SOUND_CUTTER_SEE = 214, // clawed robots: a saw spinning up
    SOUND_CUTTER_ATTACK = 215,
    SOUND_SCOUT_SEE = 216, // quick fliers: an insect's chitter
    SOUND_SCOUT_ATTACK = 217,
    SOUND_HEAVY_SEE = 218, // armoured robots: a diesel growl
    SOUND_HEAVY_ATTACK = 219,
    SOUND_GHOST_SEE = 220, // cloaked robots: a breathy wail
    SOUND_GHOST_ATTACK = 221,
    SOUND_HUNTER_SEE = 222, // missile carriers: sonar pings that lock on
    SOUND_HUNTER_ATTACK = 223,
    SOUND_BOSS_SEE = 224, // a vast horn
    SOUND_BOSS_ATTACK = 225,
    SOUND_SAW_STRIKE = 226,   // a grinding wheel on the hull
    SOUND_BLADE_STRIKE = 227, // shears snapping shut
};

} // namespace datagen
