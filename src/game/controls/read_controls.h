// Turns input events into Controls, through the binding tables and the pilot's settings.
#pragma once

#include "engine/platform/event.h"
#include "game/ports/controls.h"
#include "game/state/controls.h"

// Takes in one event of any kind, then works out the six movement values afresh. The automap ignores the weapon keys.
void kconfig_read_controls(const d_event& event, bool automap_flag);

// Whether the event is the press of a key that pitches, turns or banks the ship.
bool is_key_rotate_event(const d_event& event);

void reset_cruise();
