/*
 * Turns a model number and a pose into runs of byte code. draw_polygon_model picks the level of
 * detail, has prepare_model_drawing fill the texture list and hand the interpreter its point
 * buffer, then runs the code inside an instance frame. The list and the buffer are shared by all
 * models, so each model has to be drawn before the next one is prepared.
 */
#include "game/assets/polyobj.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/interp.h"
#include "engine/graphics/palette.h"
#include "engine/util/bounds.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"

int Simple_model_threshhold_scale = 50;

namespace {

constexpr fix PICTURE_ZOOM = 0x9000;
constexpr fix PICTURE_DISTANCE = 6_fix; // for a model of this radius:
constexpr fix PICTURE_RADIUS = 2.5_fix;

std::array<g3_point, MAX_MODEL_POINTS> robot_points;
std::array<const gr_bm*, MAX_MODEL_TEXTURES> texture_list;

// Each step down the chain asks for one more multiple of the radius of the model reached so far.
// With a scale of 50 and a radius of 2, the first simpler model takes over beyond depth 100; if
// its radius is 2 as well, the next one follows beyond 200.
const polymodel& level_of_detail(const polymodel& full, const vms_vector& pos)
{
    if (full.simpler_model == 0)
        return full;
    const fix depth = g3_calc_point_depth(pos);
    const polymodel* model = &full;
    // The count also ends a chain of models that leads back to itself.
    for (int step = 1; step <= MAX_POLYGON_MODELS && model->simpler_model != 0; ++step) {
        // Widened before multiplying, since radius times scale times step can outgrow a fix.
        if (depth <= fix64{Simple_model_threshhold_scale} * model->rad * step)
            break;
        model = &Polygon_models[model->simpler_model - 1];
    }
    return *model;
}

} // namespace

bitmap_index model_texture(const polymodel& model, int i)
{
    return ObjBitmaps[ObjBitmapPtrs[model.first_texture + i]];
}

std::span<const gr_bm* const> prepare_model_drawing(const polymodel& model, std::span<const bitmap_index> replacements)
{
    const auto page_in_textures = [&] {
        // Cleared first, so that a nonzero value afterwards means the cache was emptied during
        // this very pass.
        piggy_page_flushed = 0;
        for (int i = 0; i < model.n_textures; ++i)
            texture_list[i] =
                &resident_bitmap(is_index_of(i, replacements) ? replacements[i] : model_texture(model, i));
    };
    page_in_textures();
    // A cache that overflowed on the way has lost the earlier textures.
    if (piggy_page_flushed != 0)
        page_in_textures();
    g3_set_interp_points(robot_points);
    return std::span(texture_list).first(model.n_textures);
}

void draw_polygon_model(const vms_vector& pos, const vms_matrix& orient, std::span<const vms_angvec> anim_angles,
                        int model_num, int flags, g3_lrgb light, std::span<const fix> glow_values,
                        std::span<const bitmap_index> alt_textures)
{
    if (!is_index_of(model_num, Polygon_models) || Polygon_models[model_num].model_data.empty())
        return;
    // The flag bits count the submodels of the full model, so a draw by flags never changes to a
    // simpler one, whose submodels may be numbered differently.
    const polymodel& model = flags == 0 ? level_of_detail(Polygon_models[model_num], pos) : Polygon_models[model_num];
    const std::span<const gr_bm* const> textures = prepare_model_drawing(model, alt_textures);
    const auto draw_list = [&](int offset) {
        g3_draw_polygon_model({model.model_data, static_cast<std::size_t>(offset)}, textures, anim_angles, light,
                              glow_values);
    };

    g3_start_instance_matrix(pos, &orient);
    if (flags == 0)
        draw_list(0);
    for (int i = 0; i < model.n_models; ++i) {
        if (flags & (1 << i)) {
            const vms_vector center = vm_vec_avg(model.submodel_mins[i], model.submodel_maxs[i]);
            // Brings the middle of the bounding box to pos: a box from 2 to 6 along an axis has
            // its centre at 4 and is moved by -4.
            g3_start_instance_matrix(vm_vec_negated(center), nullptr);
            draw_list(model.submodel_ptrs[i]);
            g3_done_instance();
        }
    }
    g3_done_instance();
}

void draw_model_picture(int model_num, const vms_angvec& orient_angles)
{
    gr_clear_canvas(gr_find_closest_color(0, 0, 0));
    if (!is_index_of(model_num, Polygon_models))
        return;
    const fix radius = Polygon_models[model_num].rad;
    // The distance grows with the radius, so that large and small models look about equally big:
    // radius 5 is shown at distance 12. A radius of 0 would put the model right at the eye, hence
    // the fixed distance.
    const fix distance = radius == 0 ? PICTURE_DISTANCE : fixmuldiv(PICTURE_DISTANCE, radius, PICTURE_RADIUS);

    g3_start_frame();
    g3_set_view_matrix(vmd_zero_vector, vmd_identity_matrix, PICTURE_ZOOM);
    draw_polygon_model({0, 0, distance}, vm_angles_2_matrix(orient_angles), {}, model_num, 0, FULL_LIGHT);
    g3_end_frame();
}
