// Works out the six movement values of Controls from the keys and buttons that are held and the axes as they stand.
#pragma once

// The order of the pilot's settings for each axis: sensitivities, dead zones and overrun buffers.
enum axis_setting {
    SETTING_TURN,
    SETTING_PITCH,
    SETTING_SLIDE_LEFT_RIGHT,
    SETTING_SLIDE_UP_DOWN,
    SETTING_BANK,
    SETTING_THROTTLE,
};

// Key ramps, cruise speed and overrun advance with every call, and so with every event rather than every frame.
// That is how the ship is meant to feel.
void rebuild_movement();
