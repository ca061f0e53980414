// The OpenGL end of the 3D pipeline: lines, polygons and camera-facing bitmaps from points in view space.
// Flat shapes take the canvas's colour; polygons and bitmaps take its fade level.
#pragma once

#include <span>

#include "engine/fixmath/vecmat.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/g3.h"

// Switch between the 3D projection on the current canvas and the 2D one on the whole screen.
void ogl_start_frame();
void ogl_end_frame();
void ogl_toggle_depth_test(bool enable);
// Fragments with less alpha than this are discarded. Each 3D frame starts with the default.
constexpr float DEFAULT_ALPHA_THRESHOLD = 0.02F;
void ogl_set_alpha_threshold(float threshold);

void g3_draw_line(const g3_point& p0, const g3_point& p1);
void g3_draw_poly(PointList points);
// `uvls` and `light` have an entry for each point.
void g3_draw_tmap(PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> light, const gr_bm& bm);
// The same with a second texture on top, turned by `orientation` quarter turns.
void g3_draw_tmap_2(PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> light, const gr_bm& bm,
                    const gr_bm& overlay, int orientation);
// While set, each polygon that g3_draw_tmap draws is the only one in its plane, so that where it shows is for the
// depth buffer alone to say. An overlay lies on its base and stays after it; against the rest it goes by depth too.
void g3_set_sole_in_plane(bool sole);

// A bitmap that faces the camera, centred on a point of the world; width and height are half its size.
void g3_draw_bitmap(const vms_vector& pos, fix width, fix height, const gr_bm& bm);
// The same, tinted: r, g and b run from 0 to 1.
void g3_draw_bitmap_colorwarp(const vms_vector& pos, fix width, fix height, const gr_bm& bm, float r, float g, float b);

// A disc in the canvas's colour. Leaves face culling off for the rest of the frame.
void g3_draw_sphere(const g3_point& center, fix radius);
