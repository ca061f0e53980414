// What the OpenGL context is currently set to, so that a change that changes nothing is never sent,
// and the one vertex buffer that everything is drawn from. For the graphics library's own use.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/dgl.h"
#include "engine/graphics/palette.h"

extern bool gl_initialized; // a window exists
extern int linedotscale;    // point size and line width
extern int last_width;      // the size of the viewport
extern int last_height;

// Counted from the start of the last 3D frame.
struct RenderCounts {
    int flat_polygons = 0;
    int textured_polygons = 0;
    int billboards = 0;
    int screen_copies = 0;
    int points = 0;
};

extern RenderCounts ogl_render_counts;

// Takes charge of a context that may be new, and sets it up for 2D drawing on a w x h window.
void ogl_reset_state(int w, int h);

// Only a change of size moves the viewport. (x, y) is its bottom left corner.
void ogl_set_viewport(int x, int y, int w, int h);
void ogl_set_2d_projection();
// Looking down -z from the origin, with the same field of view across and up.
void ogl_set_3d_projection(double field_of_view, double near_plane, double far_plane);
void ogl_set_texturing(bool enable);
void ogl_set_culling(bool enable);
void ogl_set_depth_test(bool enable);
void ogl_set_point_size(int size);
void ogl_set_blend_mode(canvas_blend blend);
// Applies the current canvas's blend mode.
void ogl_set_blending();
void ogl_bind_texture(GLuint name);
void ogl_delete_texture(GLuint name);

struct GlColor {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

struct GlPosition {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct GlVertex {
    GlPosition position;
    GlColor color;
    float u = 0;
    float v = 0;
};

// Room for the vertices of the next ogl_draw_vertices. Nothing else may be asked of OpenGL in between.
std::span<GlVertex> ogl_vertices(std::size_t count);

// A polygon that only the depth buffer sorts is opaque wherever it is drawn at all, and lies in no plane of another
// polygon of the frame: then, with a fine depth buffer, the order in which such polygons are drawn changes no pixel
// (where two round to one depth, the later drawn wins). The caller vouches for the plane and for a texture whose
// alpha is all or nothing; the depth buffer, the depth test, the usual blending, an alpha threshold that discards
// what is clear and the vertices' full alpha are checked here, and without them the polygon keeps its place.
//
// A layer over the polygon just before it, on the same corners, stays after that one, and where equal depths meet
// it wins. If that one goes by depth and the layer could too, the layer goes by depth against every other polygon.
enum class DrawOrder { kept, by_depth, over_last };

// Fans and triangles wait, to be drawn with others under the same state: with those that follow them, and under a
// texture that came before when each of the ones in between touches no pixel of them, or is, as they are, sorted by
// the depth buffer alone. A layer never goes before the polygon that it lies over.
void ogl_draw_vertices(GLenum primitive, std::size_t count, DrawOrder order = DrawOrder::kept);
void ogl_draw(GLenum primitive, std::initializer_list<GlVertex> vertices);
// Draws what waits. Every OpenGL call but a draw needs it first: a change of state, a read of the picture, a swap.
void ogl_flush_drawing();
bool ogl_drawing_waits();
// What the vertex arrays point at.
std::span<const GlVertex> ogl_drawn_vertices();

inline GlColor ogl_color(const Palette& palette, int index, float alpha = 1)
{
    constexpr float FULL = PALETTE_MAX_VALUE;
    const PaletteColor color = palette[static_cast<std::uint8_t>(index)];
    return {color.r / FULL, color.g / FULL, color.b / FULL, alpha};
}

// The alpha that the current canvas's fade level stands for.
inline float ogl_fade_alpha()
{
    const int level = grd_curcanv->fade_level;
    return level >= FADE_LEVEL_OPAQUE ? 1 : 1 - static_cast<float>(level) / (FADE_LEVEL_OPAQUE - 1);
}

// Where a position in screen pixels lies in the 2D projection, which runs from 0 to 1 with y up.
inline GlPosition ogl_screen_position(float x, float y)
{
    return {x / static_cast<float>(last_width), 1 - y / static_cast<float>(last_height)};
}

inline GlPosition ogl_canvas_position(float x, float y)
{
    return ogl_screen_position(x + grd_curcanv->bitmap.x, y + grd_curcanv->bitmap.y);
}

// View space has z pointing away from the eye, OpenGL towards it.
inline GlPosition ogl_view_position(fix x, fix y, fix z)
{
    return {fix_to_float(x), fix_to_float(y), -fix_to_float(z)};
}
