// Turns input events into Controls, through the binding tables and the pilot's settings.
#pragma once

#include "engine/platform/event.h"
#include "game/ports/controls.h"
#include "game/state/controls.h"

// Takes in one event of any kind, then works out the six movement values afresh. The automap ignores the weapon keys.
void kconfig_read_controls(const d_event& event, bool automap_flag);

// Whether flight reads the event besides the keys: the idle pass, on which held controls count, and the joystick and
// mouse.
bool is_flight_event(const d_event& event);

// Flight holds the pointer and wants no key repeats; the screens in front of it want the opposite.
void capture_flight_input(bool on);

// Whether the event is the press of a key that pitches, turns or banks the ship.
bool is_key_rotate_event(const d_event& event);

void reset_cruise();
