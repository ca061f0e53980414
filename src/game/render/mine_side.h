// Draws one side of a segment: picks its faces and textures, and lights each corner.
#pragma once

struct segment;

// For a side that has something to show, and whose vertices have been rotated. Faces turned from the eye are left out.
void render_side(segment& seg, int sidenum);
