// The reticle, which also tells which weapons are ready, and the indicator of the mouse's flight-sim style.
// Both are drawn on the current canvas in the pilot's reticle colour.
#pragma once

#include "engine/fixmath/fix.h"

#include <span>

// The values of PlayerCfg.ReticleType.
enum reticle_type {
    RETICLE_CLASSIC,
    RETICLE_CLASSIC_REBOOT,
    RETICLE_NONE,
    RETICLE_X,
    RETICLE_DOT,
    RETICLE_CIRCLE,
    RETICLE_CROSS_V1,
    RETICLE_CROSS_V2,
    RETICLE_ANGLE,
};

constexpr int MAX_RETICLE_SIZE = 4;

// The tick marks the launcher that fires next, in the styles made of lines.
void show_reticle(int type, bool show_secondary_tick);

// The axes are raw mouse positions; the rest are pixels.
void show_mousefs_indicator(std::span<const fix, 3> axes, int x, int y, int size);
