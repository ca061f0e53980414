// The table of polygon models. A model is a tree of submodels whose geometry is byte code for the 3D library.
// Reading model files is in model_file.h and drawing in polyobj.h.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "engine/util/fixed_string.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int MAX_POLYGON_MODELS = 85;
constexpr int MAX_SUBMODELS = 10;
constexpr int MAX_MODEL_TEXTURES = 50;
constexpr std::uint8_t NO_PARENT_SUBMODEL = 255;

template <typename Value>
using PerSubmodel = std::array<Value, MAX_SUBMODELS>;

struct polymodel {
    int n_models = 0;                         // submodels; number 0 is the root
    std::vector<std::uint8_t> model_data;     // the byte code
    PerSubmodel<int> submodel_ptrs{};         // where each submodel's code begins, always with a point list
    PerSubmodel<vms_vector> submodel_offsets; // from the parent
    PerSubmodel<vms_vector> submodel_norms;   // the plane that orders a submodel against its parent
    PerSubmodel<vms_vector> submodel_pnts;
    PerSubmodel<fix> submodel_rads{};
    PerSubmodel<std::uint8_t> submodel_parents{NO_PARENT_SUBMODEL};
    PerSubmodel<vms_vector> submodel_mins;
    PerSubmodel<vms_vector> submodel_maxs;
    vms_vector mins;
    vms_vector maxs;
    fix rad = 0;
    std::uint8_t n_textures = 0;
    std::uint16_t first_texture = 0; // a slot of ObjBitmapPtrs
    std::uint8_t simpler_model = 0;  // the model to draw from afar, plus 1; 0 for none

    bool operator==(const polymodel&) const = default;
};

// For each model, another model or -1.
using ModelLinks = std::array<int, MAX_POLYGON_MODELS>;

constexpr ModelLinks no_model_links()
{
    ModelLinks links{};
    links.fill(-1);
    return links;
}

extern std::array<polymodel, MAX_POLYGON_MODELS> Polygon_models;
extern int N_polygon_models;

// The file that each model was read from; empty for models from the table block.
extern std::array<FixedString<12>, MAX_POLYGON_MODELS> Qof_names;

extern ModelLinks Dying_modelnums; // shown while the object dies
extern ModelLinks Dead_modelnums;  // the wreck

// The mouth of the tunnel in the exit flight, whole and blown up.
extern int exit_modelnum;
extern int destroyed_exit_modelnum;

void init_polygon_models();
void free_polygon_models();
