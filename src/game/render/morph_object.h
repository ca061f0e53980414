// Draws a robot that is materialising: its model as far as it has grown, with the moving points in place of the
// model's own.
#pragma once

#include "engine/graphics/g3.h"

struct object;

// Draws nothing for an object that has no morph slot.
void draw_morph_object(object& obj, g3_lrgb light);
