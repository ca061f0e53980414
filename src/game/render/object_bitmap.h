// Draws an object as one bitmap, which is paged in first.
#pragma once

#include "game/assets/bitmap_index.h"

struct object;

// Facing the viewer, as large as the object and with the bitmap's own proportions.
void draw_object_blob(const object& obj, bitmap_index bitmap);

// As a rod along the object's up vector: in the light that falls on the object, or else at full brightness.
void draw_object_tmap_rod(const object& obj, bitmap_index bitmap, bool lighted);
