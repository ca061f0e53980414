/*
 * Grows a robot's model into its full shape, one submodel after another. morph_start claims a free
 * slot in the shared morph_objects, saves the object's control, movement and physics, and sets
 * submodel 0 growing. do_morph_frame then moves the points frame by frame; a submodel that is done
 * starts its children, and once none is active morph_finish hands the saved settings back and
 * frees the slot. Outside demo playback, an object that reaches do_morph_frame without a slot is
 * marked to die.
 */
#include "game/world/robots/morph.h"

#include "engine/graphics/model_code.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"

#include <algorithm>
#include <limits>

std::array<morph_data, MAX_MORPH_OBJECTS> morph_objects;

namespace {

using Growth = morph_data::Growth;

constexpr fix MORPH_RATE = 3_fix; // units a second, for every point
constexpr vms_vector MORPH_ROTVEL{0x4000, 0x2000, 0x1000};
constexpr std::array AXES{&vms_vector::x, &vms_vector::y, &vms_vector::z};

const polymodel& model_of(const object& obj)
{
    return Polygon_models[obj.polyobj_info.model_num];
}

// Reads the instruction at the submodel's offset in the model data. can_morph has to accept the
// model before the points are used.
ModelInstruction point_list(const polymodel& model, int submodel)
{
    return ModelInstruction({model.model_data, static_cast<std::size_t>(model.submodel_ptrs[submodel])});
}

// Looks at every submodel before a slot is claimed, because the later steps index the slot's
// arrays without a test. A list that starts at slot 4990 with 10 points just fits; with 11 it
// would end at 5001 and the model is refused.
bool can_morph(const polymodel& model)
{
    if (model.model_data.empty())
        return false;
    for (int submodel = 0; submodel < model.n_models; ++submodel) {
        const ModelInstruction list = point_list(model, submodel);
        if ((list.opcode() != PMOP_POINTS && list.opcode() != PMOP_POINTS_AT) ||
            list.first_slot() + list.count() > MAX_MORPH_POINTS)
            return false;
    }
    return true;
}

bool is_free(const morph_data& morph)
{
    // The signature tells the object that was growing from a later one in the same place, so a
    // slot whose robot died halfway becomes free by itself.
    return !morph.obj || morph.obj->type == OBJ_NONE || morph.obj->signature != morph.signature;
}

// From the centre to a corner of a box half as large as the points reach.
vms_vector starting_box(const ModelInstruction& list)
{
    vms_vector box;
    for (int i = 0; i < list.count(); ++i) {
        const vms_vector point = list.point(i);
        // Each axis has its own maximum: points that reach 10 units on x and 4 on y give a box of
        // 5 and 2.
        for (const auto axis : AXES)
            box.*axis = std::max(box.*axis, fix_abs(point.*axis) / 2);
    }
    return box;
}

// Where the line from the centre to the point meets the box.
vms_vector point_on_box(const vms_vector& point, const vms_vector& box)
{
    constexpr fix NO_SCALE = std::numeric_limits<fix>::max();
    // The smallest quotient wins, since that axis meets the box first. With a box of 5, 2, 2 and a
    // point at 8, 4, 1 the quotients are 0.625, 0.5 and 2, so the point starts at 4, 2, 0.5.
    fix scale = NO_SCALE;
    for (const auto axis : AXES) {
        const fix reach = fix_abs(point.*axis);
        // A quotient has to stay below 32768 to fit a fix, which is the same as the box in whole
        // units being below half the raw reach. A reach of 0 fails this too, so there is no
        // division by zero.
        if (fix_to_int(box.*axis) < reach / 2) // else the quotient would overflow
            scale = std::min(scale, fixdiv(box.*axis, reach));
    }
    // When no axis gave a quotient, as for a point at the centre, the point starts at the centre.
    return vm_vec_copy_scale(point, scale == NO_SCALE ? 0 : scale);
}

// The body grows out of a box, a limb out of its joint.
void start_growing(morph_data& morph, const polymodel& model, int submodel)
{
    const ModelInstruction list = point_list(model, submodel);
    const vms_vector box = submodel == 0 ? starting_box(list) : vmd_zero_vector;
    morph_data::Submodel& growth = morph.submodels[submodel];
    growth = {Growth::GROWING, list.first_slot()};
    ++morph.active_submodels;

    for (int i = 0; i < list.count(); ++i) {
        const int slot = growth.first_point + i;
        morph.points[slot] = point_on_box(list.point(i), box);
        const Bearing way = vm_vec_normalized_dir_quick(list.point(i), morph.points[slot]);
        morph.velocities[slot] = vm_vec_copy_scale(way.dir, MORPH_RATE);
        // Every point has the same speed, so those with farther to go arrive later: 6 units at 3
        // units a second take 2 seconds.
        morph.times_left[slot] = fixdiv(way.dist, MORPH_RATE);
    }
}

// True once every point of the submodel is in its place.
bool grow(morph_data& morph, const polymodel& model, int submodel)
{
    const ModelInstruction list = point_list(model, submodel);
    bool done = true;
    for (int i = 0; i < list.count(); ++i) {
        const int slot = list.first_slot() + i;
        fix& time_left = morph.times_left[slot];
        time_left = std::max(time_left - FrameTime, 0);
        if (time_left > 0) {
            vm_vec_scale_add2(morph.points[slot], morph.velocities[slot], FrameTime);
            done = false;
        } else {
            // Takes the exact place from the model, so that rounding from the quick direction and
            // the frame steps does not stay in the shape.
            morph.points[slot] = list.point(i);
        }
    }
    return done;
}

// The count falls by one here and rises by one in start_growing for each child, so it reaches 0
// only when the last growing submodel has no children left to start.
void finish_submodel(morph_data& morph, const polymodel& model, int submodel)
{
    morph.submodels[submodel].state = Growth::DONE;
    --morph.active_submodels;
    for (int child = 1; child < model.n_models; ++child)
        if (model.submodel_parents[child] == submodel)
            start_growing(morph, model, child);
}

} // namespace

void init_morphs()
{
    for (morph_data& morph : morph_objects)
        morph.obj = nullptr;
}

morph_data* find_morph_data(object& obj)
{
    // In playback the call also writes: slot 0 then belongs to whichever object asked last.
    if (Newdemo_state == ND_STATE_PLAYBACK) {
        morph_objects[0].obj = &obj;
        return &morph_objects[0];
    }
    const auto found = std::ranges::find(morph_objects, &obj, &morph_data::obj);
    return found == morph_objects.end() ? nullptr : &*found;
}

void morph_start(object& obj)
{
    // With no free slot, or a model that can_morph refuses, the object is left as it was and so
    // appears whole.
    const auto slot = std::ranges::find_if(morph_objects, is_free);
    if (slot == morph_objects.end() || !can_morph(model_of(obj)))
        return;

    morph_data& morph = *slot;
    morph.obj = &obj;
    morph.signature = obj.signature;
    // These must be saved before the lines below overwrite them. The render type is not saved, as
    // morph_finish sets it to RT_POLYOBJ in any case.
    morph.saved_control_type = obj.control_type;
    morph.saved_movement_type = obj.movement_type;
    morph.saved_physics = obj.physics_info;

    obj.control_type = CT_MORPH;
    obj.render_type = RT_MORPH;
    obj.movement_type = MT_PHYSICS;
    obj.physics_info.rotvel = MORPH_ROTVEL;

    // The slot may still hold the states of its last user, so all submodels go back to WAITING
    // before the first one starts.
    morph.submodels = {};
    morph.active_submodels = 0;
    start_growing(morph, model_of(obj), 0);
}

void do_morph_frame(object& obj)
{
    morph_data* morph = find_morph_data(obj);
    if (!morph) {
        obj.flags |= OF_SHOULD_BE_DEAD;
        return;
    }

    const polymodel& model = model_of(obj);
    // A child with a higher number than its parent is started and then reached in this same pass,
    // so it already grows in this frame; one with a lower number begins to move in the next.
    for (int submodel = 0; submodel < model.n_models; ++submodel)
        if (morph->submodels[submodel].state == Growth::GROWING && grow(*morph, model, submodel))
            finish_submodel(*morph, model, submodel);
    if (morph->active_submodels == 0)
        morph_finish(*morph);
}

// Needs a slot whose object is set. The physics comes back as a whole, so the spin and whatever
// else changed in it during the growth are dropped.
void morph_finish(morph_data& morph)
{
    object& obj = *morph.obj;
    obj.control_type = morph.saved_control_type;
    obj.movement_type = morph.saved_movement_type;
    obj.physics_info = morph.saved_physics;
    obj.render_type = RT_POLYOBJ;
    morph.obj = nullptr;
}
