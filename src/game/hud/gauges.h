// The instruments on the cockpit picture and on the status bar, and the homing warning's beep.
#pragma once

#include "game/state/player_config.h"

constexpr bool has_instrument_panel(cockpit_mode mode)
{
    return mode == CM_FULL_COCKPIT || mode == CM_STATUS_BAR;
}

// Makes both weapon boxes show their weapons afresh, without a fade.
void init_gauges();

// Frees what the gauges have made from the cockpit picture.
void close_gauges();

// In a mode that has an instrument panel, after its picture.
void render_gauges();

void play_homing_warning();
