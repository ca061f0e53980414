/*
 * Turns points in view space into coloured or textured vertices and hands them on as lines and
 * fans. ogl_start_frame sets up the depth test, blending, culling and 3D projection that these
 * draws rely on, and ogl_end_frame goes back to a 2D projection on the whole screen. Polygons pass
 * through an untextured or a textured helper, while bitmaps start from a world position and are
 * rotated here. The current canvas supplies the flat colour and the fade level.
 */
#include "engine/graphics/gl/primitives.h"

#include "engine/graphics/gl/state.h"
#include "engine/graphics/gl/texture.h"

namespace {

// At 90 degrees the tangent of the half angle is 1, so the sides of the view fall at |x| = z and
// |y| = z.
constexpr double FIELD_OF_VIEW = 90; // the view matrix already holds the zoom and the canvas's shape
constexpr double NEAR_PLANE = 0.1;
constexpr double FAR_PLANE = 5000;
constexpr float CLOAK_INVISIBLE_LEVEL = 32;

bool sole_in_plane = false;

GlPosition position_of(const g3_point& point)
{
    return ogl_view_position(point.x, point.y, point.z);
}

void draw_untextured_polygon(PointList points, GlColor color)
{
    ogl_set_texturing(false);
    const std::span<GlVertex> vertices = ogl_vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices[i] = {position_of(*points[i]), color};
    ogl_draw_vertices(GL_TRIANGLE_FAN, points.size());
}

// Each orientation turns the coordinates a quarter further about the texture's middle: (0.25, 0)
// becomes (1, 0.25) for 1, (0.75, 1) for 2 and (0, 0.75) for 3. Other values leave them unturned.
void set_texture_coordinates(GlVertex& vertex, const g3_uvl& uvl, int orientation)
{
    const float u = fix_to_float(uvl.u);
    const float v = fix_to_float(uvl.v);
    switch (orientation) {
    case 1:
        vertex.u = 1 - v;
        vertex.v = u;
        break;
    case 2:
        vertex.u = 1 - u;
        vertex.v = 1 - v;
        break;
    case 3:
        vertex.u = v;
        vertex.v = 1 - u;
        break;
    default:
        vertex.u = u;
        vertex.v = v;
    }
}

// Soft edges blend with what lies behind, so a texture with them keeps its place.
void draw_texture_layer(PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> light, const gr_bm& bm,
                        int orientation, DrawOrder wanted)
{
    ++ogl_render_counts.textured_polygons;
    ogl_set_texturing(true);
    ogl_texture& texture = ogl_bindbmtex(bm);
    ogl_texwrap(texture, GL_REPEAT);
    const DrawOrder order = texture.sharp_alpha ? wanted : DrawOrder::kept;

    const float alpha = ogl_fade_alpha();
    // With BMF_NO_LIGHTING the light entries are not read, and only the fade level affects the
    // colour.
    const bool lit = !(bm.flags & BMF_NO_LIGHTING);
    const std::span<GlVertex> vertices = ogl_vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        GlVertex& vertex = vertices[i];
        vertex.position = position_of(*points[i]);
        vertex.color =
            lit ? GlColor{fix_to_float(light[i].r), fix_to_float(light[i].g), fix_to_float(light[i].b), alpha}
                : GlColor{.a = alpha};
        set_texture_coordinates(vertex, uvls[i], orientation);
    }
    ogl_draw_vertices(GL_TRIANGLE_FAN, points.size(), order);
}

} // namespace

void ogl_start_frame()
{
    // Whatever is still pending was meant for the old viewport and state, so it goes out before
    // they change.
    ogl_flush_drawing();
    ogl_render_counts = {};
    const gr_bm& canvas = grd_curcanv->bitmap;
    // OpenGL measures the viewport from the bottom of the screen: on a screen 480 high, a canvas
    // at y 20 with height 400 starts at 480 - 20 - 400 = 60.
    ogl_set_viewport(canvas.x, grd_curscreen->h - canvas.y - Canvas_height, Canvas_width, Canvas_height);

    dglClearColor(0, 0, 0, 0);
    dglLineWidth(static_cast<float>(linedotscale));
    dglEnable(GL_BLEND);
    ogl_set_blend_mode(CANVAS_BLEND_NORMAL);
    dglEnable(GL_ALPHA_TEST);
    ogl_set_alpha_threshold(DEFAULT_ALPHA_THRESHOLD);
    ogl_toggle_depth_test(true);
    // Equal depths must pass, because g3_draw_tmap_2 draws its overlay on the very points of its
    // base; a strict comparison would hide the overlay.
    dglDepthFunc(GL_LEQUAL);
    dglClear(GL_DEPTH_BUFFER_BIT);
    ogl_set_culling(true);
    dglCullFace(GL_FRONT); // our visible faces are wound clockwise
    dglShadeModel(GL_SMOOTH);

    ogl_set_3d_projection(FIELD_OF_VIEW, NEAR_PLANE, FAR_PLANE);
}

void ogl_end_frame()
{
    ogl_set_viewport(0, 0, grd_curscreen->w, grd_curscreen->h);
    ogl_set_2d_projection();
    ogl_set_culling(false);
    ogl_toggle_depth_test(false);
}

void ogl_toggle_depth_test(bool enable)
{
    ogl_set_depth_test(enable);
}

void g3_draw_line(const g3_point& p0, const g3_point& p1)
{
    const GlColor color = ogl_color(gr_palette, grd_curcanv->color);
    ogl_set_texturing(false);
    ogl_draw(GL_LINES, {{position_of(p0), color}, {position_of(p1), color}});
}

void g3_draw_poly(PointList points)
{
    ++ogl_render_counts.flat_polygons;
    draw_untextured_polygon(points, ogl_color(gr_palette, grd_curcanv->color, ogl_fade_alpha()));
}

void g3_draw_tmap(PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> light, const gr_bm& bm)
{
    if (tmap_drawer_ptr == draw_tmap) {
        draw_texture_layer(points, uvls, light, bm, 0, sole_in_plane ? DrawOrder::by_depth : DrawOrder::kept);
    } else if (tmap_drawer_ptr == draw_tmap_flat) {
        // A fade level of 0 gives solid black, 8 gives 1 - 8 / 32 = 0.75, and 32 leaves nothing to
        // see.
        const float alpha = 1 - static_cast<float>(grd_curcanv->fade_level) / CLOAK_INVISIBLE_LEVEL;
        draw_untextured_polygon(points, {0, 0, 0, alpha});
    }
}

void g3_draw_tmap_2(PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> light, const gr_bm& bm,
                    const gr_bm& overlay, int orientation)
{
    g3_draw_tmap(points, uvls, light, bm);
    draw_texture_layer(points, uvls, light, overlay, orientation, DrawOrder::over_last);
}

void g3_set_sole_in_plane(bool sole)
{
    sole_in_plane = sole;
}

void g3_draw_bitmap(const vms_vector& pos, fix width, fix height, const gr_bm& bm)
{
    g3_draw_bitmap_colorwarp(pos, width, height, bm, 1, 1, 1);
}

void g3_draw_bitmap_colorwarp(const vms_vector& pos, fix width, fix height, const gr_bm& bm, float r, float g, float b)
{
    ++ogl_render_counts.billboards;
    ogl_set_texturing(true);
    ogl_texture& texture = ogl_bindbmtex(bm);
    ogl_texwrap(texture, GL_CLAMP_TO_EDGE);

    const vms_vector center = vm_vec_rotate(vm_vec_sub(pos, View_position), View_matrix);
    // The rows of View_matrix carry Matrix_scale, so the centre is already scaled. The half sizes
    // are added after the rotation and need the same scale applied by hand.
    const fix dx = fixmul(width, Matrix_scale.x);
    const fix dy = fixmul(height, Matrix_scale.y);
    const GlColor color{r, g, b, ogl_fade_alpha()};
    const auto corner = [&](fix x, fix y, float u, float v) {
        return GlVertex{ogl_view_position(center.x + x, center.y + y, center.z), color, u, v};
    };
    // The corners run clockwise from the top left, as the culling requires, and share the centre's
    // depth. The texture coordinates stop at u_max and v_max, where the picture ends within its
    // texture.
    ogl_draw(GL_TRIANGLE_FAN, {corner(-dx, dy, 0, 0), corner(dx, dy, texture.u_max, 0),
                               corner(dx, -dy, texture.u_max, texture.v_max), corner(-dx, -dy, 0, texture.v_max)});
}
