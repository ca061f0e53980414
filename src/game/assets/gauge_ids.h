// The cockpit and HUD pictures (indices of Gauges), shared with the data generator.
#pragma once

enum gauge_id : int {
    GAUGE_SHIELDS = 0,       // + 0 (full) to 9 (empty)
    GAUGE_INVULNERABLE = 10, // + frame 0 to 9
    GAUGE_ENERGY_LEFT = 21,
    GAUGE_ENERGY_RIGHT = 22,
    GAUGE_BLUE_KEY = 24,
    GAUGE_GOLD_KEY = 25,
    GAUGE_RED_KEY = 26,
    GAUGE_BLUE_KEY_OFF = 27,
    GAUGE_GOLD_KEY_OFF = 28,
    GAUGE_RED_KEY_OFF = 29,
    SB_GAUGE_BLUE_KEY = 30,
    SB_GAUGE_GOLD_KEY = 31,
    SB_GAUGE_RED_KEY = 32,
    SB_GAUGE_BLUE_KEY_OFF = 33,
    SB_GAUGE_GOLD_KEY_OFF = 34,
    SB_GAUGE_RED_KEY_OFF = 35,
    SB_GAUGE_ENERGY = 36,
    GAUGE_LIVES = 37,
    GAUGE_SHIPS = 38,       // + ship colour 0 to 7
    RETICLE_CROSS = 46,     // + 0 dim, 1 lit
    RETICLE_PRIMARY = 48,   // + 0 cannot fire, 1 ready, 2 ready with quad lasers
    RETICLE_SECONDARY = 51, // + 0 wing missiles not ready, 1 left next, 2 right next, 3 other not ready, 4 other ready
    GAUGE_HOMING_WARNING_ON = 56,
    GAUGE_HOMING_WARNING_OFF = 57,
    KEY_ICON_BLUE = 68,
    KEY_ICON_GOLD = 69,
    KEY_ICON_RED = 70,
};
