// The bitmap animations (Vclip) and texture effects (Effects) that the program knows by number,
// shared with the data generator.
#pragma once

enum vclip_id : int {
    VCLIP_FALLBACK = 0, // for a level object that names no valid clip
    VCLIP_SHIP_HIT = 1,
    VCLIP_SMALL_EXPLOSION = 2,
    VCLIP_LAVA_HIT = 5,
    VCLIP_ROBOT_APPEARS = 10,
    VCLIP_LARGE_EXPLOSION = 58,
    VCLIP_SHIP_APPEARS = 61,
    VCLIP_POWERUP_FLASH = 62, // a powerup vanishes or comes back
};

enum eclip_id : int {
    ECLIP_FUEL_CENTER = 2, // drawn additively when alpha effects are on
    ECLIP_BOSS = 53,       // pauses while the boss summons a robot
};
