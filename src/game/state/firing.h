// The state of the local player's triggers, which the game frame and the weapons share. Times are game times.
#pragma once

#include "engine/fixmath/fix.h"

// Shots still to be fired in this frame.
inline int Global_laser_firing_count = 0;
inline int Global_missile_firing_count = 0;

inline fix64 Next_laser_fire_time = 0;
inline fix64 Next_missile_fire_time = 0;
inline fix64 Next_flare_fire_time = 0;

inline fix Fusion_charge = 0;                  // seconds for which the trigger has been held
inline fix64 Auto_fire_fusion_cannon_time = 0; // when the charge goes off; 0 while there is none
