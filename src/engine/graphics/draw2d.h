// Pixels, lines, rectangles and circles on the current canvas, be it the screen or a memory bitmap.
// Corners and end points are inclusive. The functions with a "u" in front do not clip.
#pragma once

#include <cstdint>

#include "engine/fixmath/fix.h"
#include "engine/graphics/canvas.h"

void gr_pixel(int x, int y);
void gr_bm_pixel(gr_bm& bm, int x, int y, int color);
// 0 outside the bitmap.
std::uint8_t gr_gpixel(const gr_bm& bm, int x, int y);

enum class LineResult { whole, clipped, not_drawn };

// The end points are pixels in fixed point.
LineResult gr_uline(fix x0, fix y0, fix x1, fix y1);
LineResult gr_line(fix x0, fix y0, fix x1, fix y1);

// On the screen only.
void gr_urect(int left, int top, int right, int bottom);
// Clipped on a memory canvas, where a fade level darkens what is there; unclipped and blended on the screen.
void gr_rect(int left, int top, int right, int bottom);

// On the screen only. Centre and radius are pixels in fixed point.
void gr_ucircle(fix x, fix y, fix radius);
void gr_disk(fix x, fix y, fix radius);
