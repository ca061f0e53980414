/*
 * Turns points of the world into view space and then into screen coordinates, and passes polygons
 * and rods that may be visible on to the drawing calls. g3_start_frame derives the window scale
 * from the current canvas, and g3_set_view_matrix needs that scale, so they run in this order.
 * Points are rotated and given clip codes first and projected later. Instances replace the view
 * position and matrix for a while and are undone in reverse order. The view is shared global
 * state, so there is one at a time.
 */
#include "engine/graphics/g3.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/util/error.h"

#include <array>
#include <cstdlib>
#include <optional>

TmapDrawer tmap_drawer_ptr = draw_tmap;

vms_vector View_position;
vms_matrix View_matrix;
// The factors already multiplied into View_matrix; rod_sideways needs them to measure in unscaled
// x and y.
vms_vector Matrix_scale;
int Canvas_width = 0;
int Canvas_height = 0;

namespace {

fix View_zoom = 0;
vms_vector Window_scale; // makes the view pyramid span the canvas
fix Canv_w2 = 0;         // half the canvas
fix Canv_h2 = 0;

struct SavedView {
    vms_matrix matrix;
    vms_vector position;
};

// A whole model needs five. Debris and materialising models start instances of their own around the model's.
constexpr std::size_t MAX_INSTANCE_DEPTH = 16;

std::array<SavedView, MAX_INSTANCE_DEPTH> instance_stack;
std::size_t instance_depth = 0;

void scale_matrix()
{
    // After scaling, the visible pyramid is simply |x| <= z and |y| <= z, which is what
    // g3_code_point tests.
    Matrix_scale = Window_scale;
    // A zoom up to 1 shrinks z and a larger one shrinks x and y, so that zooming never makes a
    // factor grow. A zoom of 0.5 halves z and so doubles x / z, which magnifies; a zoom of 2
    // halves x and y instead.
    if (View_zoom <= FIX_ONE) {
        Matrix_scale.z = fixmul(Matrix_scale.z, View_zoom);
    } else {
        const fix shrink = fixdiv(FIX_ONE, View_zoom);
        Matrix_scale.x = fixmul(Matrix_scale.x, shrink);
        Matrix_scale.y = fixmul(Matrix_scale.y, shrink);
    }
    vm_vec_scale(View_matrix.rvec, Matrix_scale.x);
    vm_vec_scale(View_matrix.uvec, Matrix_scale.y);
    vm_vec_scale(View_matrix.fvec, Matrix_scale.z);
}

// Stores the point's clip codes and returns them.
std::uint8_t g3_code_point(g3_point& point)
{
    std::uint8_t codes = 0;
    // The limits depend on z, so (3, 0, 2) is off to the right. Behind the eye opposite codes can
    // be set together: (0, 0, -1) gets all five.
    if (point.x < -point.z)
        codes |= CC_LEFT;
    if (point.x > point.z)
        codes |= CC_RIGHT;
    if (point.y < -point.z)
        codes |= CC_BOTTOM;
    if (point.y > point.z)
        codes |= CC_TOP;
    if (point.z < 0)
        codes |= CC_BEHIND;
    point.codes = codes;
    return codes;
}

std::uint8_t place_point(g3_point& point, const vms_vector& position)
{
    point.x = position.x;
    point.y = position.y;
    point.z = position.z;
    // Clears the projected mark, or a reused point would keep the screen position of its old
    // place.
    point.flags = 0;
    return g3_code_point(point);
}

// a * b / c, or nothing when c is not positive or the quotient might not fit.
std::optional<fix> checkmuldiv(fix a, fix b, fix c)
{
    // Odd, and kept: far below the low word's top bit, so some quotients that would just fit are refused.
    constexpr std::int64_t LOW_WORD_BOUND = 0x7FFF;
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t size = std::abs(product);
    // The smallest divisors, up to this bound, are refused. For a = b = 65536 the product is 2^32
    // and the bound 2: dividing by 2 would give 2^31, just too large for a signed 32-bit value,
    // while 3 gives 1431655765. The bound is at least 0, which also refuses zero and negative
    // divisors.
    const std::int64_t bound = (size >> 32) * 2 + ((size & 0xFFFFFFFF) > LOW_WORD_BOUND ? 1 : 0);
    if (c <= bound)
        return std::nullopt;
    return static_cast<fix>(product / c);
}

bool do_facing_check(PointList points, const g3_plane* plane)
{
    if (plane)
        return g3_check_normal_facing(plane->point, plane->normal);
    // Without a plane the normal comes from the first three points, so there must be that many.
    // They are in view space with the eye at the origin, so a negative product means that the
    // normal points back to the eye.
    const vms_vector normal = vm_vec_perp(points[0]->position(), points[1]->position(), points[2]->position());
    return vm_vec_dotprod(normal, points[1]->position()) < 0;
}

// The unit vector across a rod as the eye sees it, scaled like every point of the view.
vms_vector rod_sideways(const vms_vector& bottom, const vms_vector& top)
{
    vms_vector along = vm_vec_sub(bottom, top);
    along.x = fixdiv(along.x, Matrix_scale.x);
    along.y = fixdiv(along.y, Matrix_scale.y);
    vm_vec_normalize(along);

    vms_vector to_top = top;
    vm_vec_normalize(to_top);

    vms_vector across = vm_vec_crossprod(along, to_top);
    vm_vec_normalize(across);
    // The scale that was divided out of x and y goes back in. With z at 0, the two corners at one
    // end of the rod share the same depth.
    return {fixmul(across.x, Matrix_scale.x), fixmul(across.y, Matrix_scale.y), 0};
}

} // namespace

void g3_start_frame()
{
    Canvas_width = grd_curcanv->bitmap.w;
    Canvas_height = grd_curcanv->bitmap.h;
    // Half the size in fixed point: 640 pixels become 320.0.
    Canv_w2 = Canvas_width * (FIX_ONE / 2);
    Canv_h2 = Canvas_height * (FIX_ONE / 2);

    // A 640 x 480 canvas with square pixels has shape 0.75, so x is scaled by 0.75 and more fits
    // in sideways. At 480 x 640 the shape is about 1.33 and y is scaled by 0.75 instead. Neither
    // factor exceeds 1.
    const fix shape = fixmuldiv(grd_curscreen->aspect, Canvas_height, Canvas_width);
    if (shape > FIX_ONE)
        Window_scale = {FIX_ONE, fixdiv(FIX_ONE, shape), FIX_ONE};
    else
        Window_scale = {shape, FIX_ONE, FIX_ONE};

    ogl_start_frame();
}

void g3_end_frame()
{
    ogl_end_frame();
}

void g3_set_view_matrix(const vms_vector& view_pos, const vms_matrix& view_matrix, fix zoom)
{
    View_position = view_pos;
    // A fresh copy on each call, since scale_matrix changes it in place and would otherwise add
    // one scaling to another.
    View_matrix = view_matrix;
    View_zoom = zoom;
    scale_matrix();
}

void g3_set_special_render(TmapDrawer drawer)
{
    tmap_drawer_ptr = drawer;
}

std::uint8_t g3_rotate_point(g3_point& dest, const vms_vector& src)
{
    return place_point(dest, vm_vec_rotate(vm_vec_sub(src, View_position), View_matrix));
}

std::uint8_t g3_add_delta_vec(g3_point& dest, const g3_point& src, const vms_vector& delta)
{
    // The delta must already be in view space, as g3_rotate_delta_vec returns it.
    return place_point(dest, vm_vec_add(src.position(), delta));
}

vms_vector g3_rotate_delta_vec(const vms_vector& delta)
{
    // An offset between points has no position, so the eye's is not subtracted.
    return vm_vec_rotate(delta, View_matrix);
}

void g3_project_point(g3_point& point)
{
    // A point is projected once, and one behind the eye not at all.
    if ((point.flags & PNT_PROJECTED) || (point.codes & CC_BEHIND))
        return;
    const std::optional<fix> right = checkmuldiv(point.x, Canv_w2, point.z);
    const std::optional<fix> up = checkmuldiv(point.y, Canv_h2, point.z);
    if (!right || !up) {
        // sx and sy stay as they were and the point is not marked as projected, so callers have to
        // look at the flags before using them.
        point.flags |= PNT_OVERFLOW;
        return;
    }
    // The centre of the canvas is the origin, and screen y grows downwards, hence the minus below.
    // On a canvas 640 wide, x = z / 2 lands at 320 + 160 = 480.
    point.sx = Canv_w2 + *right;
    point.sy = Canv_h2 - *up;
    point.flags |= PNT_PROJECTED;
}

fix g3_calc_point_depth(const vms_vector& point)
{
    // View_matrix.fvec carries the z scale, so the depth includes the zoom when that is below 1.
    return vm_vec_dotprod(vm_vec_sub(point, View_position), View_matrix.fvec);
}

void g3_start_instance_matrix(const vms_vector& pos, const vms_matrix* orient)
{
    if (instance_depth == instance_stack.size())
        Error("3D instances are nested too deeply");
    instance_stack[instance_depth++] = {View_matrix, View_position};

    // Instead of moving the model, this moves the eye into the model's space. With the eye at the
    // origin and the model at (0, 0, 10), the eye becomes (0, 0, -10). The shift comes before the
    // rotation, which has to turn about the model's own origin.
    View_position = vm_vec_sub(View_position, pos);
    if (orient) {
        View_position = vm_vec_rotate(View_position, *orient);
        View_matrix = vm_matrix_x_matrix(vm_copy_transpose_matrix(*orient), View_matrix);
    }
}

void g3_start_instance_angles(const vms_vector& pos, const vms_angvec* angles)
{
    if (!angles) {
        g3_start_instance_matrix(pos, nullptr);
        return;
    }
    const vms_matrix orient = vm_angles_2_matrix(*angles);
    g3_start_instance_matrix(pos, &orient);
}

void g3_done_instance()
{
    if (instance_depth == 0)
        Error("A 3D instance was ended that had not been started");
    // Restoring the saved copies, rather than undoing the transforms, brings back the exact values
    // without rounding errors.
    const SavedView& saved = instance_stack[--instance_depth];
    View_matrix = saved.matrix;
    View_position = saved.position;
}

bool g3_check_normal_facing(const vms_vector& point, const vms_vector& normal)
{
    // Point and normal must be in the space of the current instance, as View_position is. A
    // surface seen exactly edge-on gives 0 and counts as facing away.
    return vm_vec_dotprod(vm_vec_sub(View_position, point), normal) > 0;
}

bool g3_check_and_draw_poly(PointList points, const g3_plane* plane)
{
    if (!do_facing_check(points, plane))
        return false;
    g3_draw_poly(points);
    return true;
}

bool g3_check_and_draw_tmap(PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> light,
                            const gr_bm& bm, const g3_plane* plane)
{
    if (!do_facing_check(points, plane))
        return false;
    g3_draw_tmap(points, uvls, light, bm);
    return true;
}

bool g3_draw_rod_tmap(const gr_bm& bm, const g3_point& bot_point, fix bot_width, const g3_point& top_point,
                      fix top_width, g3_lrgb light)
{
    // Inset a little, so that the texture's opposite edge does not bleed in.
    constexpr fix FIRST = FIX_ONE / 128;
    constexpr fix LAST = FIX_ONE - FIRST;
    static constexpr std::array<g3_uvl, 4> UVLS{{{FIRST, FIRST}, {LAST, FIRST}, {LAST, LAST}, {FIRST, LAST}}};

    const vms_vector bottom = bot_point.position();
    const vms_vector top = top_point.position();
    const vms_vector sideways = rod_sideways(bottom, top);
    // The offset is applied to both sides, so the rod is twice the given width across.
    const vms_vector top_half = vm_vec_copy_scale(sideways, top_width);
    const vms_vector bottom_half = vm_vec_copy_scale(sideways, bot_width);

    std::array<g3_point, 4> corners;
    // The corners run around the outline in the same order as UVLS. Crossing them would twist the
    // rod.
    std::uint8_t shared_codes = place_point(corners[0], vm_vec_add(top, top_half));
    shared_codes &= place_point(corners[1], vm_vec_sub(top, top_half));
    shared_codes &= place_point(corners[2], vm_vec_sub(bottom, bottom_half));
    shared_codes &= place_point(corners[3], vm_vec_add(bottom, bottom_half));
    // A code shared by the four corners puts the whole rod beyond one side of the view. Corners
    // off to different sides share none, and the rod is drawn, as it may cross the view.
    if (shared_codes != 0)
        return false;

    const std::array<const g3_point*, 4> points{&corners[0], &corners[1], &corners[2], &corners[3]};
    g3_draw_tmap(points, UVLS, std::array{light, light, light, light}, bm);
    return true;
}
