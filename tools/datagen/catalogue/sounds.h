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
};

} // namespace datagen
