// Draws polygon models: picks the level of detail, gathers and pages in the textures, and runs the byte code.
#pragma once

#include "game/assets/bitmap_index.h"
#include "game/assets/polymodel.h"

#include <span>

struct g3_lrgb;
struct gr_bm;

// A model gives way to its simpler one beyond this many of its radii.
extern int Simple_model_threshhold_scale;

// The model's own texture number i, as effects have it now.
bitmap_index model_texture(const polymodel& model, int i);

// Makes the model's textures resident, and gives the interpreter its point buffer. The list holds until the next call.
// Where replacements are given, they take the place of the model's own textures.
std::span<const gr_bm* const> prepare_model_drawing(const polymodel& model,
                                                    std::span<const bitmap_index> replacements = {});

// Draws in the current 3D frame; a negative model draws nothing. Flags 0 means the whole model; otherwise bit i draws
// submodel i alone, about its own centre. An empty span stands for none.
void draw_polygon_model(const vms_vector& pos, const vms_matrix& orient, std::span<const vms_angvec> anim_angles,
                        int model_num, int flags, g3_lrgb light, std::span<const fix> glow_values = {},
                        std::span<const bitmap_index> alt_textures = {});

// Clears the current canvas and shows the model in the middle of it.
void draw_model_picture(int model_num, const vms_angvec& orient_angles);
