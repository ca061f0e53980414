// 2D drawing on the screen through OpenGL: bitmaps, the shapes behind draw2d.h, the reticle, and reading back.
// Positions are pixels of the current canvas. Nothing here is clipped to the canvas.
#pragma once

#include <cstdint>

#include "engine/fixmath/fix.h"
#include "engine/graphics/bitmap.h"

constexpr int BITMAP_OWN_SIZE = 0;
constexpr int BITMAP_CANVAS_SIZE = -1;
constexpr int BITMAP_NO_TINT = -1;

// Draws a bitmap dw x dh large, tinted with a displayed colour. Screen coordinates are divided by `scale`.
// Only the bitmap's own transparency lets anything through: the canvas's fade level does not apply.
void ogl_ubitmapm_cs(int x, int y, int dw, int dh, const gr_bm& bm, int color = BITMAP_NO_TINT, fix scale = FIX_ONE);

// As ogl_ubitmapm_cs(0, 0, BITMAP_CANVAS_SIZE, BITMAP_CANVAS_SIZE, bm, color) for a bitmap that fills the screen, but
// the largest rectangle that only transparent texels would cover is not rasterized, unless the bitmap is shrunk. Every
// other pixel comes out as in the whole draw, since each is drawn once by the same quad.
void ogl_ubitmapm_cs_screen_around_hole(const gr_bm& bm, int color);

// Copies a part of a memory bitmap to the screen in the displayed palette, keeping no texture.
void ogl_ubitblt(int w, int h, int dx, int dy, int sx, int sy, const gr_bm& src, const gr_bm& dest);

void ogl_upixelc(int x, int y, int color);
void ogl_urect(int left, int top, int right, int bottom);
void ogl_ulinec(int x0, int y0, int x1, int y1, int color);

// The nearest game colour to a pixel of the frame being drawn.
std::uint8_t ogl_ugpixel(const gr_bm& bm, int x, int y);
// Fills a raw memory bitmap with the nearest game colours to the top left corner of the frame being drawn.
void ogl_read_screen_corner(gr_bm& dest);

// In the centre of the canvas. primary: 0 dark, 1 inner marks lit, 2 all lit. secondary: 0 to 2 the two side
// circles (1 left lit, 2 right lit), 3 and 4 the bottom circle (4 lit). alpha: 0 solid to 34 invisible.
void ogl_draw_vertex_reticle(bool cross, int primary, int secondary, int color, int alpha, int size_offset);

// Adds the flash and the gamma level to the whole screen.
void ogl_do_palfx();
