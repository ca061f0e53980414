// The weapon types (indices of Weapon_info) that the program knows by number, and the slots of the
// player's armoury. Shared with the data generator.
#pragma once

enum weapon_id : int {
    WEAPON_ID_LASER_1 = 0, // + the laser level, 0 to 3
    WEAPON_ID_LASER_2 = 1,
    WEAPON_ID_LASER_3 = 2,
    WEAPON_ID_LASER_4 = 3,
    WEAPON_ID_REACTOR = 6,
    WEAPON_ID_CONCUSSION = 8,
    WEAPON_ID_FLARE = 9,
    WEAPON_ID_QUAD_SCALED = 10, // no player fires it; only the damage scale of quad lasers names it
    WEAPON_ID_VULCAN = 11,
    WEAPON_ID_SPREADFIRE = 12, // holds the cost and the rate; what flies is WEAPON_ID_SPREADFIRE_SHOT
    WEAPON_ID_PLASMA = 13,
    WEAPON_ID_FUSION = 14,
    WEAPON_ID_HOMING = 15,
    WEAPON_ID_PROXIMITY = 16,
    WEAPON_ID_SMART = 17,
    WEAPON_ID_MEGA = 18,
    WEAPON_ID_PLAYER_SMART_BLOB = 19,
    WEAPON_ID_SPREADFIRE_SHOT = 20,
    WEAPON_ID_ROBOT_SMART_BLOB = 29,
};

enum primary_index : int { LASER_INDEX, VULCAN_INDEX, SPREADFIRE_INDEX, PLASMA_INDEX, FUSION_INDEX };

enum secondary_index : int { CONCUSSION_INDEX, HOMING_INDEX, PROXIMITY_INDEX, SMART_INDEX, MEGA_INDEX };
