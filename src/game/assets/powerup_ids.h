// The powerup types (indices of Powerup_info), shared with the data generator.
// The numbers left out have no effect. A pack of four is its single's id + 1.
#pragma once

enum powerup_id : int {
    POW_EXTRA_LIFE = 0,
    POW_ENERGY = 1,
    POW_SHIELD_BOOST = 2,
    POW_LASER = 3,
    POW_KEY_BLUE = 4,
    POW_KEY_RED = 5,
    POW_KEY_GOLD = 6,
    POW_CONCUSSION_1 = 10,
    POW_CONCUSSION_4 = 11,
    POW_QUAD_LASER = 12,
    POW_VULCAN = 13,
    POW_SPREADFIRE = 14,
    POW_PLASMA = 15,
    POW_FUSION = 16,
    POW_PROXIMITY = 17,
    POW_HOMING_1 = 18,
    POW_HOMING_4 = 19,
    POW_SMART = 20,
    POW_MEGA = 21,
    POW_VULCAN_AMMO = 22,
    POW_CLOAK = 23,
    POW_INVULNERABILITY = 25,
};
