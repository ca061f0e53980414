// The cockpit's weapon boxes are rectangles, but the windows through which they are seen are rounded. So the pieces of
// the cockpit picture around the windows are drawn once more, over the boxes.
#pragma once

// Cuts the pieces out when the picture is new. A picture that is too small to hold the windows gets none.
void draw_wbu_overlay();

void free_wbu_overlay();
