// The instruments on the cockpit picture and on the status bar, and the homing warning's beep.
#pragma once

// Makes both weapon boxes show their weapons afresh, without a fade.
void init_gauges();

// Frees what the gauges have made from the cockpit picture.
void close_gauges();

// In the full cockpit and the status bar only, after their picture.
void render_gauges();

void play_homing_warning();
