// The 3D pipeline: the view, the rotation and projection of points, nested object instances and facing tests.
// In view space x points right, y up and z away from the eye; the view is the pyramid |x| <= z, |y| <= z.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <cstdint>
#include <span>

struct gr_bm;

// The sides of the view that a point lies beyond. Points are wholly outside when their codes share a bit.
enum clip_codes : std::uint8_t {
    CC_LEFT = 0x01,
    CC_RIGHT = 0x02,
    CC_BOTTOM = 0x04,
    CC_TOP = 0x08,
    CC_BEHIND = 0x80,
};

enum point_flags : std::uint8_t {
    PNT_PROJECTED = 0x01, // sx and sy are valid
    PNT_OVERFLOW = 0x02,  // the point has no usable screen position
};

struct g3_point {
    fix x = 0; // in view space, scaled by Matrix_scale
    fix y = 0;
    fix z = 0;
    fix u = 0; // u, v and l are the caller's; the pipeline leaves them alone
    fix v = 0;
    fix l = 0;
    fix sx = 0; // canvas pixels, y downwards
    fix sy = 0;
    std::uint8_t codes = 0;
    std::uint8_t flags = 0;

    vms_vector position() const { return {x, y, z}; }
};

// A polygon corner's place on its texture.
struct g3_uvl {
    fix u = 0;
    fix v = 0;
    fix l = 0;
};

// Coloured light; 1.0 is full.
struct g3_lrgb {
    fix r = 0;
    fix g = 0;
    fix b = 0;
};

constexpr g3_lrgb FULL_LIGHT{FIX_ONE, FIX_ONE, FIX_ONE};

// The corners of a polygon, in order.
using PointList = std::span<const g3_point* const>;

// How textured polygons are drawn.
enum TmapDrawer : std::uint8_t {
    draw_tmap,
    draw_tmap_flat, // untextured, black and translucent, for cloaked objects
};

extern TmapDrawer tmap_drawer_ptr;

extern vms_vector View_position; // the eye, in the space of the current instance
extern vms_matrix View_matrix;   // its rows are scaled by Matrix_scale
extern vms_vector Matrix_scale;  // makes the view pyramid span the canvas, with the zoom applied
extern int Canvas_width;
extern int Canvas_height;

// 3D drawing into the current canvas lies between these two.
void g3_start_frame();
void g3_end_frame();

// Follows g3_start_frame in every frame. A zoom below 1.0 narrows the view, one above widens it.
void g3_set_view_matrix(const vms_vector& view_pos, const vms_matrix& view_matrix, fix zoom);

// Holds until it is set again.
void g3_set_special_render(TmapDrawer drawer);

// These two store the point's clip codes and return them.
std::uint8_t g3_rotate_point(g3_point& dest, const vms_vector& src);
std::uint8_t g3_add_delta_vec(g3_point& dest, const g3_point& src, const vms_vector& delta);

// Turns an offset in the world into an offset in view space.
vms_vector g3_rotate_delta_vec(const vms_vector& delta);

// Sets PNT_PROJECTED or PNT_OVERFLOW, or neither for a point behind the eye.
void g3_project_point(g3_point& point);

fix g3_calc_point_depth(const vms_vector& point);

// Makes the view relative to an object until the matching g3_done_instance. Null means not turned.
void g3_start_instance_matrix(const vms_vector& pos, const vms_matrix* orient);
void g3_start_instance_angles(const vms_vector& pos, const vms_angvec* angles);
void g3_done_instance();

// Whether the eye is in front of the plane, which is given in the space of the current instance.
bool g3_check_normal_facing(const vms_vector& point, const vms_vector& normal);

struct g3_plane {
    vms_vector point;
    vms_vector normal;
};

// These draw a polygon if it faces the eye, and say whether it did. Without a plane its first three points decide.
bool g3_check_and_draw_poly(PointList points, const g3_plane* plane = nullptr);
bool g3_check_and_draw_tmap(PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> light,
                            const gr_bm& bm, const g3_plane* plane = nullptr);

// A textured quad that faces the eye, between two rotated points; the widths are half widths.
// False when it is out of view.
bool g3_draw_rod_tmap(const gr_bm& bm, const g3_point& bot_point, fix bot_width, const g3_point& top_point,
                      fix top_width, g3_lrgb light);
