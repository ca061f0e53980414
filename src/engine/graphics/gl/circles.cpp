// Circles, discs and the vector reticle. Their points are placed here rather than by the GL matrix,
// because changing the matrix costs more than these few multiplications.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/gl/state.h"

namespace {

constexpr std::size_t SPHERE_POINTS = 20;
constexpr std::size_t RETICLE_CIRCLE_POINTS = 16;
constexpr std::size_t MIN_CIRCLE_POINTS = 10;
constexpr double PIXELS_PER_CIRCLE_SIDE = 19;

constexpr int RETICLE_SIZE = 270; // of one reticle unit, in 65536ths of the screen
constexpr int RETICLE_SIZE_STEP = 20;
constexpr float RETICLE_CIRCLE_RADIUS = 2;

struct Offset {
    float x;
    float y;
};

// Maps a figure's own units to GL coordinates.
struct Placement {
    GlPosition origin;
    float x_scale;
    float y_scale;

    GlPosition operator()(Offset at) const { return {origin.x + at.x * x_scale, origin.y + at.y * y_scale, origin.z}; }
};

// The points of the unit circle, kept for as long as the same number is asked for.
class UnitCircle {
public:
    // The returned span points into the cache and holds until the next call with a different
    // count, which refills the vector.
    std::span<const Offset> points(std::size_t count)
    {
        if (points_.size() != count) {
            points_.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
                points_[i] = {std::cos(angle), std::sin(angle)};
            }
        }
        return points_;
    }

private:
    std::vector<Offset> points_;
};

// Each kind of figure has its own cache, so drawing them by turns does not work the points out
// again. The last two are asked for one fixed count each and are filled once.
UnitCircle outline_circle;
UnitCircle disk_circle;
UnitCircle sphere_circle;
UnitCircle reticle_circle;

// The first point is not repeated at the end: GL_LINE_LOOP closes itself, and a GL_TRIANGLE_FAN
// can start from a rim point because the figure is convex.
void ogl_drawcircle(GLenum primitive, std::span<const Offset> circle, const Placement& place, GlColor color)
{
    ogl_set_texturing(false);
    const std::span<GlVertex> vertices = ogl_vertices(circle.size());
    for (std::size_t i = 0; i < circle.size(); ++i)
        vertices[i] = {place(circle[i]), color};
    ogl_draw_vertices(primitive, circle.size());
}

void draw_canvas_circle(GLenum primitive, UnitCircle& circle, fix x, fix y, fix radius)
{
    const float pixels = fix_to_float(radius);
    // The number of sides grows with the circumference and stays even: a radius of 100 pixels
    // gives 100 * pi / 19 = 16.5, cut to 16 pairs, so 10 + 2 * 16 = 42 points. The absolute value
    // keeps a negative radius out of the unsigned conversion.
    const auto extra_pairs = static_cast<std::size_t>(std::abs(pixels) * std::numbers::pi / PIXELS_PER_CIRCLE_SIDE);
    // The half pixel moves the centre from the pixel's corner to its middle. Dividing by width and
    // height separately keeps the circle round on a viewport that is not square.
    const Placement place{ogl_canvas_position(fix_to_float(x) + 0.5F, fix_to_float(y) + 0.5F),
                          pixels / static_cast<float>(last_width), pixels / static_cast<float>(last_height)};
    ogl_drawcircle(primitive, circle.points(MIN_CIRCLE_POINTS + 2 * extra_pairs), place,
                   ogl_color(gr_current_pal, grd_curcanv->color, ogl_fade_alpha()));
}

// Gives a unit the same length in pixels both ways on a w x h viewport: `size` of its shorter side.
Placement round_placement(GlPosition origin, fix size, int w, int h)
{
    // For size 270 on 640 x 480 the aspect is 1.333: 270 / 1.333 = 202.5 is cut to 202, so x_scale
    // is 202 / 65536 and y_scale is 1.333 times that. Both come to about 1.97 pixels.
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect >= 1) {
        const float scale = std::trunc(static_cast<float>(size) / aspect) / FIX_ONE;
        return {origin, scale, scale * aspect};
    }
    const float scale = std::trunc(static_cast<float>(size) * aspect) / FIX_ONE;
    return {origin, scale / aspect, scale};
}

struct Reticle {
    Placement place;
    GlColor bright;
    GlColor dim;

    GlVertex at(float x, float y, bool lit) const { return {place({x, y}), lit ? bright : dim}; }

    void draw_cross(bool lit) const
    {
        ogl_draw(GL_LINES, {at(-4, 2, false), at(-2, 0, lit), at(-3, -4, false), at(-2, -3, lit), //
                            at(4, 2, false), at(2, 0, lit), at(3, -4, false), at(2, -3, lit)});
    }

    // `side` is -1 for the left pair of marks and 1 for the right.
    void draw_primary_marks(float side, bool inner_lit, bool outer_lit) const
    {
        // The two strips share these corners, which stay dim, so the inner and outer halves can be
        // lit separately and still meet. A side of -1 mirrors the winding, so culling has to be
        // off.
        const GlVertex joint_top = at(side * 10, -7, false);
        const GlVertex joint_bottom = at(side * 10, -8.7F, false);
        ogl_draw(GL_TRIANGLE_STRIP,
                 {at(side * 5.5F, -5, inner_lit), at(side * 6.5F, -7.5F, inner_lit), joint_top, joint_bottom});
        ogl_draw(GL_TRIANGLE_STRIP,
                 {joint_top, joint_bottom, at(side * 15, -8.5F, outer_lit), at(side * 15, -9.5F, outer_lit)});
    }

    void draw_secondary_mark(Offset center, bool lit) const
    {
        const Placement circle{place(center), place.x_scale * RETICLE_CIRCLE_RADIUS,
                               place.y_scale * RETICLE_CIRCLE_RADIUS};
        ogl_drawcircle(GL_LINE_LOOP, reticle_circle.points(RETICLE_CIRCLE_POINTS), circle, lit ? bright : dim);
    }
};

} // namespace

void gr_ucircle(fix x, fix y, fix radius)
{
    draw_canvas_circle(GL_LINE_LOOP, outline_circle, x, y, radius);
}

void gr_disk(fix x, fix y, fix radius)
{
    draw_canvas_circle(GL_TRIANGLE_FAN, disk_circle, x, y, radius);
}

void g3_draw_sphere(const g3_point& center, fix radius)
{
    const gr_bm& canvas = grd_curcanv->bitmap;
    // The circle's points run counterclockwise, but the culling set up in ogl_start_frame keeps
    // clockwise faces, so with it on the disc would vanish.
    ogl_set_culling(false);
    ogl_drawcircle(GL_TRIANGLE_FAN, sphere_circle.points(SPHERE_POINTS),
                   round_placement(ogl_view_position(center.x, center.y, center.z), radius, canvas.w, canvas.h),
                   ogl_color(gr_current_pal, grd_curcanv->color));
}

void ogl_draw_vertex_reticle(bool cross, int primary, int secondary, int color, int alpha, int size_offset)
{
    const int center_x = grd_curcanv->bitmap.w / 2;
    const int center_y = grd_curcanv->bitmap.h / 2;
    // Here alpha counts towards transparency: 0 gives an opaque colour and FADE_LEVEL_OPAQUE an
    // invisible one.
    const GlColor bright = ogl_color(gr_palette, color, 1 - static_cast<float>(alpha) / FADE_LEVEL_OPAQUE);
    const Reticle reticle{
        round_placement(ogl_canvas_position(static_cast<float>(center_x), static_cast<float>(center_y)),
                        RETICLE_SIZE + RETICLE_SIZE_STEP * size_offset, grd_curscreen->w, grd_curscreen->h),
        bright,
        {bright.r / 2, bright.g / 2, bright.b / 2, bright.a / 2}};

    // Drawing still pending must go out with the old line width before it changes. The flush at
    // the end does the same for the reticle's own lines.
    ogl_flush_drawing();
    dglLineWidth(static_cast<float>(2 * linedotscale));
    ogl_set_texturing(false);
    ogl_set_culling(false);
    reticle.draw_cross(cross);
    for (const float side : {-1.0F, 1.0F})
        reticle.draw_primary_marks(side, primary >= 1, primary == 2);
    // Up to 2 there is a pair of marks: 1 lights the left, 2 the right and 0 neither. Higher
    // values show a single mark in the middle, lit for 4 and dim for 3.
    if (secondary <= 2) {
        reticle.draw_secondary_mark({-10, -2}, secondary == 1);
        reticle.draw_secondary_mark({10, -2}, secondary == 2);
    } else {
        reticle.draw_secondary_mark({0, -8}, secondary == 4);
    }
    ogl_flush_drawing();
    dglLineWidth(static_cast<float>(linedotscale));
}
