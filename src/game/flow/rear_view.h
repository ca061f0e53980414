// The rear-view key. The view looks back while the key is held; if the pilot likes it sticky, a tap leaves it so.
#pragma once

#include "game/ports/flow.h"

// Each time the controls have been read.
void check_rear_view();
