// Putting bitmaps on canvases and on other bitmaps: plain copies, stretched pictures and scaled copies.
// For a bitmap drawn on the screen at any size or with a tint, see ogl_ubitmapm_cs in gl/screen_draw.h.
#pragma once

#include <optional>

#include "engine/fixmath/fix.h"
#include "engine/graphics/canvas.h"

// Draws a bitmap at its own size, through OpenGL.
void gr_bitmap(int x, int y, const gr_bm& bm);
// Stretches a picture over the whole current canvas.
void show_fullscr(const gr_bm& bm);
// Stretches all of one raw memory bitmap over all of another.
void gr_bitmap_scale_to(const gr_bm& src, gr_bm& dest);

// Copies w x h pixels from (sx, sy) to (dx, dy), with and without clipping. No colour is transparent.
void gr_bm_bitblt(int w, int h, int dx, int dy, int sx, int sy, const gr_bm& src, gr_bm& dest);

struct CanvasPoint {
    fix x = 0;
    fix y = 0;
};

enum scale_orientation { SCALE_MIRROR_X = 1, SCALE_MIRROR_Y = 2 };

// Scales a bitmap into a rectangle of the current memory canvas, leaving out its transparent pixels.
void scale_bitmap(const gr_bm& bm, CanvasPoint top_left, CanvasPoint bottom_right, int orientation = 0);

struct PixelBounds {
    int minx = 0;
    int miny = 0;
    int maxx = 0;
    int maxy = 0;

    bool operator==(const PixelBounds&) const = default;
};

// The box round a bitmap's transparent pixels (minx > maxx when it has none); nothing without BMF_TRANSPARENT.
std::optional<PixelBounds> gr_bitblt_find_transparent_area(const gr_bm& bm);
