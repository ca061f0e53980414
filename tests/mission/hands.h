// The test pilot's hands on the keyboard, with the default bindings. What they press takes effect in the next frame.
#pragma once

#include "engine/fixmath/vecmat.h"

// Presses the key or lets it go, unless it is that way already.
void hold_key(int code, bool down);
void tap_key(int code);

// Works the pitch and turn keys to bring the nose round to the point.
void turn_toward(const vms_vector& point);

// Works the throttle and slide keys to reach that velocity, wherever the nose points.
void match_velocity(const vms_vector& wanted);
