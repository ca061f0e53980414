// The second half of save_screen_shot. A frame is read just before it is shown, because reading the front buffer
// afterwards gives black on some drivers, Mesa's software renderer among them.
#pragma once

// Writes the frame in the back buffer, if a screenshot has been asked for.
void write_requested_screenshot();
