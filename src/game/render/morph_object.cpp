/*
 * Draws a growing model by walking its tree of submodels from the root, each in its parent's
 * frame. draw_morph_object finds the morph slot and sets up the object's frame; draw_model then
 * recurses, asking drawing_order at each level what to draw and when. The frame is recorded for a
 * demo once the drawing is done.
 */
#include "game/render/morph_object.h"

#include "engine/graphics/interp.h"
#include "engine/util/fixed_vector.h"
#include "game/assets/polyobj.h"
#include "game/ports/demo.h"
#include "game/world/robots/morph.h"

#include <algorithm>

namespace {

// Holds only references and spans besides the light, so it must not outlive the morph slot, model
// and object behind it.
struct MorphDrawing {
    const morph_data& morph;
    const polymodel& model;
    std::span<const gr_bm* const> textures;
    std::span<const vms_angvec> angles;
    g3_lrgb light;
};

// The submodel and those of its children that have begun to grow; a child whose plane faces the eye comes first.
FixedVector<int, MAX_SUBMODELS> drawing_order(const MorphDrawing& drawing, int submodel)
{
    // The facing test works in the current instance frame, so this must be called while the
    // submodel's own frame is set.
    const polymodel& model = drawing.model;
    FixedVector<int, MAX_SUBMODELS> order;
    order.push_back(submodel);
    for (int child = 1; child < model.n_models; ++child) {
        if (model.submodel_parents[child] != submodel ||
            drawing.morph.submodels[child].state == morph_data::Growth::WAITING)
            continue;
        order.push_back(child);
        // Moves the child just added to the front. If 1, 2 and 3 are children of 0 and only 1 and
        // 3 face the eye, the order becomes 3, 1, 0, 2.
        if (g3_check_normal_facing(model.submodel_pnts[child], model.submodel_norms[child]))
            std::rotate(order.begin(), order.end() - 1, order.end());
    }
    return order;
}

void draw_model(const MorphDrawing& drawing, int submodel)
{
    const polymodel& model = drawing.model;
    for (const int next : drawing_order(drawing, submodel)) {
        // The submodel is in its own list, and this branch draws its polygons instead of recursing
        // into it again.
        if (next == submodel) {
            const ModelList code{model.model_data, static_cast<std::size_t>(model.submodel_ptrs[submodel])};
            const auto points = std::span(drawing.morph.points).subspan(drawing.morph.submodels[submodel].first_point);
            g3_draw_morphing_model(code, drawing.textures, drawing.angles, drawing.light, points);
        } else {
            const vms_matrix turn = vm_angles_2_matrix(drawing.angles[next]);
            g3_start_instance_matrix(model.submodel_offsets[next], &turn);
            draw_model(drawing, next);
            // Each start needs its matching done, or the next sibling would be placed in this
            // child's frame.
            g3_done_instance();
        }
    }
}

} // namespace

void draw_morph_object(object& obj, g3_lrgb light)
{
    const morph_data* morph = find_morph_data(obj);
    if (!morph)
        return;

    const polymodel& model = Polygon_models[obj.polyobj_info.model_num];
    g3_start_instance_matrix(obj.pos, &obj.orient);
    draw_model({*morph, model, prepare_model_drawing(model), obj.polyobj_info.anim_angles, light}, 0);
    g3_done_instance();
    newdemo_record_morph_frame(obj);
}
