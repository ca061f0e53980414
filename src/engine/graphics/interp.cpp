/*
 * Interprets a model's byte code by walking each list of instructions until PMOP_END. For drawing,
 * a DrawWalk carries the state of the walk: points instructions rotate vertices into the shared
 * Interp_point_list, and polygon instructions name them by slot, so the points must come before
 * the polygons that use them. Sorting nodes and submodels recurse into further lists. Two other
 * walks draw nothing: one finds a flat colour, the other gathers polygons for conversion.
 * g3_set_interp_points must supply the buffer before any drawing.
 */
#include "engine/graphics/interp.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/palette.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int MORPH_COLOR = 55; // of every flat polygon while its model materialises
constexpr vms_angvec ZERO_ANGLES{};

// A view of storage that the caller of g3_set_interp_points owns and must keep alive. Submodels
// write to the same slots as their parents, so a polygon gets whatever was rotated into its slots
// last.
std::span<g3_point> Interp_point_list;

bool faces_eye(const g3_plane& plane)
{
    return g3_check_normal_facing(plane.point, plane.normal);
}

const g3_point* corner_point(ModelInstruction polygon, int corner)
{
    return &Interp_point_list[static_cast<std::size_t>(polygon.corner_slot(corner))];
}

// Triangle `i` of the fan that covers a polygon.
std::array<const g3_point*, 3> fan_triangle(ModelInstruction polygon, int i)
{
    return {corner_point(polygon, 0), corner_point(polygon, i + 1), corner_point(polygon, i + 2)};
}

// What the drawing primitives are handed, filled anew for each polygon.
std::array<const g3_point*, MAX_POLYGON_POINTS> point_list;
std::array<g3_uvl, MAX_POLYGON_POINTS> uvl_list;
std::array<g3_lrgb, MAX_POLYGON_POINTS> light_list;

// The result views the shared point_list, so the next call overwrites it. The corners fit because
// g3_model_fault admits at most MAX_POLYGON_POINTS.
PointList gather_points(ModelInstruction polygon)
{
    const int count = polygon.count();
    for (int i = 0; i < count; ++i)
        point_list[i] = corner_point(polygon, i);
    return std::span(point_list).first(count);
}

// Not even sent: its change of texture would cost as much as if it were seen.
bool is_out_of_view(PointList points)
{
    // A bit survives only if every corner has it, which puts the whole polygon outside in the same
    // way. Codes 1, 3 and 1 leave 1, so it is skipped; codes 1 and 2 leave 0, so it is sent.
    std::uint8_t shared_codes = 0xFF;
    for (const g3_point* point : points)
        shared_codes &= point->codes;
    return shared_codes != 0;
}

// One drawing of a model. With `new_points` it is the materialising kind.
struct DrawWalk {
    std::span<const gr_bm* const> bitmaps;
    std::span<const vms_angvec> anim_angles;
    g3_lrgb light;
    std::span<const fix> glow_values;
    std::optional<std::span<const vms_vector>> new_points;
    // Set by PMOP_GLOW and used up by the next textured polygon that asks for its light; flat
    // polygons and rods leave it alone. Entering a sublist discards it.
    std::optional<fix> pending_glow = std::nullopt;

    void draw_list(ModelInstruction instruction)
    {
        pending_glow.reset();
        for (; instruction.opcode() != PMOP_END; instruction = instruction.next())
            draw_instruction(instruction);
    }

    void draw_instruction(ModelInstruction instruction)
    {
        switch (instruction.opcode()) {
        case PMOP_POINTS:
        case PMOP_POINTS_AT:
            return rotate_points(instruction);
        case PMOP_FLATPOLY:
            return new_points ? draw_morphing_flat(instruction) : draw_flat(instruction);
        case PMOP_TMAPPOLY:
            return new_points ? draw_morphing_textured(instruction) : draw_textured(instruction);
        case PMOP_SORTNORM:
            return draw_far_side_first(instruction);
        case PMOP_ROD:
            return draw_rod(instruction);
        case PMOP_SUBMODEL:
            return draw_submodel(instruction);
        case PMOP_GLOW:
            return set_glow(instruction.glow_number());
        case PMOP_END:
            return;
        }
    }

    void rotate_points(ModelInstruction list) const
    {
        const std::span<g3_point> slots = Interp_point_list.subspan(list.first_slot(), list.count());
        // Each points instruction reads new_points from the start, whatever its first slot. If
        // there are fewer new points than slots, the remaining slots keep what an earlier rotation
        // left there.
        if (new_points) {
            for (std::size_t i = 0; i < std::min(slots.size(), new_points->size()); ++i)
                g3_rotate_point(slots[i], (*new_points)[i]);
        } else {
            for (int i = 0; i < std::ssize(slots); ++i)
                g3_rotate_point(slots[i], list.point(i));
        }
    }

    static void draw_flat(ModelInstruction polygon)
    {
        if (!faces_eye(polygon.polygon_plane()))
            return;
        gr_setcolor(static_cast<std::uint8_t>(polygon.color()));
        g3_draw_poly(gather_points(polygon));
    }

    void draw_textured(ModelInstruction polygon)
    {
        const g3_plane plane = polygon.polygon_plane();
        if (!faces_eye(plane))
            return;
        // Taken before the test of the view, so a polygon off the screen still uses up its glow,
        // while one that faces away has already returned and leaves it for the next.
        const g3_lrgb lit = take_light(plane.normal);
        const PointList points = gather_points(polygon);
        if (is_out_of_view(points))
            return;
        const int count = polygon.count();
        for (int i = 0; i < count; ++i)
            uvl_list[i] = polygon.corner_uvl(i);
        std::fill_n(light_list.begin(), count, lit);
        g3_draw_tmap(points, std::span(uvl_list).first(count), std::span(light_list).first(count),
                     *bitmaps[polygon.texture()]);
    }

    // Moving points leave a polygon neither flat nor on its stored plane, so each triangle is tested by itself.
    static void draw_morphing_flat(ModelInstruction polygon)
    {
        gr_setcolor(MORPH_COLOR);
        // A polygon of n corners gives n - 2 triangles that share corner 0: five corners give
        // 0-1-2, 0-2-3 and 0-3-4.
        for (int i = 0; i < polygon.count() - 2; ++i)
            g3_check_and_draw_poly(fan_triangle(polygon, i));
    }

    void draw_morphing_textured(ModelInstruction polygon)
    {
        // Taken once, outside the loop, so that a glow covers all the triangles and not just the
        // first. The normal is the stored one, so the shading does not follow the moving points.
        const g3_lrgb lit = take_light(polygon.polygon_plane().normal);
        for (int i = 0; i < polygon.count() - 2; ++i) {
            const std::array uvls{polygon.corner_uvl(0), polygon.corner_uvl(i + 1), polygon.corner_uvl(i + 2)};
            g3_check_and_draw_tmap(fan_triangle(polygon, i), uvls, std::array{lit, lit, lit},
                                   *bitmaps[polygon.texture()]);
        }
    }

    // A pending glow, else a quarter of the light plus three quarters by how squarely the polygon meets the view.
    g3_lrgb take_light(const vms_vector& normal)
    {
        if (const std::optional<fix> glow = std::exchange(pending_glow, std::nullopt))
            return {*glow, *glow, *glow};
        // Odd, and kept: not clamped, so a polygon at the edge of the view can get less than nothing.
        const fix share = FIX_ONE / 4 + -vm_vec_dotprod(View_matrix.fvec, normal) * 3 / 4;
        // With unit vectors, a polygon square to the view has a dot product of -1 and a share of
        // 1/4 + 3/4 = 1. At 0 the share is 1/4, and at +2/3 it is 1/4 - 1/2 = -1/4.
        return {fixmul(share, light.r), fixmul(share, light.g), fixmul(share, light.b)};
    }

    void set_glow(int number)
    {
        // A morphing drawing has no glow values, so its polygons take the ordinary light.
        if (number < std::ssize(glow_values))
            pending_glow = glow_values[number];
    }

    void draw_far_side_first(ModelInstruction node)
    {
        // Offsets count from the start of this instruction, not from its end.
        const ModelInstruction front = node.jump(node.front_offset());
        const ModelInstruction back = node.jump(node.back_offset());
        const bool eye_in_front = faces_eye(node.dividing_plane());
        // The side away from the eye goes first, so that the nearer side paints over it.
        draw_list(eye_in_front ? back : front);
        draw_list(eye_in_front ? front : back);
    }

    void draw_rod(ModelInstruction rod) const
    {
        g3_point bottom;
        g3_point top;
        g3_rotate_point(bottom, rod.rod_bottom());
        g3_rotate_point(top, rod.rod_top());
        g3_draw_rod_tmap(*bitmaps[rod.rod_bitmap()], bottom, rod.rod_bottom_width(), top, rod.rod_top_width(),
                         FULL_LIGHT);
    }

    // A submodel keeps its own shape, even under a parent that is materialising.
    void draw_submodel(ModelInstruction call)
    {
        const int number = call.angle_number();
        const vms_angvec& angles = number < std::ssize(anim_angles) ? anim_angles[number] : ZERO_ANGLES;
        // Put aside for the submodel's walk and put back below, since the rest of the parent's
        // list still needs it.
        const auto parent_points = std::exchange(new_points, std::nullopt);
        // Must be paired with g3_done_instance, or the rest of the parent would be drawn in the
        // submodel's frame.
        g3_start_instance_angles(call.submodel_origin(), &angles);
        draw_list(call.jump(call.submodel_offset()));
        g3_done_instance();
        new_points = parent_points;
    }
};

int find_color(ModelInstruction instruction)
{
    int color = 0;
    for (; instruction.opcode() != PMOP_END; instruction = instruction.next()) {
        if (instruction.opcode() == PMOP_FLATPOLY) {
            if (faces_eye(instruction.polygon_plane()))
                color = static_cast<std::uint8_t>(instruction.color());
        } else if (instruction.opcode() == PMOP_SORTNORM) {
            // Only the side nearer the eye is searched, as it is the one drawn last. A later find
            // replaces an earlier one.
            const bool eye_in_front = faces_eye(instruction.dividing_plane());
            color = find_color(instruction.jump(eye_in_front ? instruction.front_offset() : instruction.back_offset()));
        } else if (instruction.opcode() == PMOP_SUBMODEL) {
            color = find_color(instruction.jump(instruction.submodel_offset()));
        }
    }
    return color;
}

// Adds the polygons of a list, and of those that it leads to, in the order of the code.
void collect_polygons(ModelInstruction instruction, std::vector<ModelInstruction>& polygons)
{
    for (; instruction.opcode() != PMOP_END; instruction = instruction.next()) {
        if (instruction.opcode() == PMOP_FLATPOLY || instruction.opcode() == PMOP_TMAPPOLY) {
            polygons.push_back(instruction);
        } else if (instruction.opcode() == PMOP_SORTNORM) {
            // Both sides, wherever the eye is, because hidden polygons need their colours
            // converted too. A list reached twice adds its polygons twice.
            collect_polygons(instruction.jump(instruction.front_offset()), polygons);
            collect_polygons(instruction.jump(instruction.back_offset()), polygons);
        } else if (instruction.opcode() == PMOP_SUBMODEL) {
            collect_polygons(instruction.jump(instruction.submodel_offset()), polygons);
        }
    }
}

} // namespace

void g3_set_interp_points(std::span<g3_point, MAX_MODEL_POINTS> points)
{
    Interp_point_list = points;
}

void g3_draw_polygon_model(ModelList list, std::span<const gr_bm* const> model_bitmaps,
                           std::span<const vms_angvec> anim_angles, g3_lrgb light, std::span<const fix> glow_values)
{
    DrawWalk{model_bitmaps, anim_angles, light, glow_values, std::nullopt}.draw_list(ModelInstruction(list));
}

void g3_draw_morphing_model(ModelList list, std::span<const gr_bm* const> model_bitmaps,
                            std::span<const vms_angvec> anim_angles, g3_lrgb light,
                            std::span<const vms_vector> new_points)
{
    DrawWalk{model_bitmaps, anim_angles, light, {}, new_points}.draw_list(ModelInstruction(list));
}

int g3_poly_get_color(ModelList list)
{
    return find_color(ModelInstruction(list));
}

int g3_init_polygon_model(std::span<std::uint8_t> model_data)
{
    // Read from a copy: a polygon that two lists share must not have its colour converted twice.
    const std::vector<std::uint8_t> stored(model_data.begin(), model_data.end());
    // These point into `stored`, which must stay alive and unmoved until the loop ends. Their
    // distance from its start is also their offset in the model itself.
    std::vector<ModelInstruction> polygons;
    collect_polygons(ModelInstruction({stored}), polygons);

    int highest_texture_num = -1;
    for (const ModelInstruction polygon : polygons) {
        if (polygon.opcode() == PMOP_TMAPPOLY) {
            highest_texture_num = std::max(highest_texture_num, polygon.texture());
        } else {
            const auto field = model_data.subspan(polygon.address() - stored.data() + ModelInstruction::COLOR_FIELD);
            // Low byte first, as ModelInstruction reads it: index 200 is stored as 200, 0. The
            // search uses gr_palette, so the game palette must be loaded before.
            field[0] = static_cast<std::uint8_t>(gr_find_closest_color_15bpp(polygon.color()));
            field[1] = 0;
        }
    }
    return highest_texture_num;
}
