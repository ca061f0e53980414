// A robot from a maker or a boss materialises: the points of its body grow out of a box, and then each limb out of its
// joint. Up to five robots do so at a time; any more are there at once.
#pragma once

#include "game/assets/polymodel.h"
#include "game/world/objects/object.h"

#include <array>

constexpr int MAX_MORPH_OBJECTS = 5;
constexpr int MAX_MORPH_POINTS = 5000;

struct morph_data {
    enum class Growth { WAITING, GROWING, DONE };

    struct Submodel {
        Growth state = Growth::WAITING;
        int first_point = 0;
    };

    object* obj = nullptr; // null in a free slot
    int signature = 0;

    // By the model's point numbers.
    std::array<vms_vector, MAX_MORPH_POINTS> points{};
    std::array<vms_vector, MAX_MORPH_POINTS> velocities{};
    std::array<fix, MAX_MORPH_POINTS> times_left{};

    PerSubmodel<Submodel> submodels{};
    int active_submodels = 0;

    // What the object gets back when it is whole.
    control_type saved_control_type = CT_NONE;
    movement_type saved_movement_type = MT_NONE;
    physics_info saved_physics;
};

extern std::array<morph_data, MAX_MORPH_OBJECTS> morph_objects;

// Frees every slot, at the start of a level.
void init_morphs();

void morph_start(object& obj);
void do_morph_frame(object& obj);

// The object's slot or null. During demo playback every object is given slot 0.
morph_data* find_morph_data(object& obj);

// Makes the slot's object whole at once, and frees the slot.
void morph_finish(morph_data& morph);
