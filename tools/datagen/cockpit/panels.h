// The cockpit, the rear window and the status bar. The game draws its gauges at fixed places and blanks parts of them
// with black, so each of those places is a black well here.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

Image cockpit_panel();
Image rear_window_panel();
Image status_bar_panel();

} // namespace datagen
