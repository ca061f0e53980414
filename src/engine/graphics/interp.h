// The polygon-model interpreter: walks a model's byte code to draw it, to find its colour or to prepare it.
// The walkers trust the code, so whoever loads it must first have it pass g3_model_fault.
#pragma once

#include "engine/graphics/g3.h"
#include "engine/graphics/model_code.h"

#include <cstdint>
#include <span>

// The buffer that models rotate their points into.
void g3_set_interp_points(std::span<g3_point, MAX_MODEL_POINTS> points);

// Draws in the current view and instance. The bitmaps are paged in, and as many as the code was checked for.
// A submodel without an entry in `anim_angles` is not turned; a glow without one in `glow_values` has no effect.
void g3_draw_polygon_model(ModelList list, std::span<const gr_bm* const> model_bitmaps,
                           std::span<const vms_angvec> anim_angles, g3_lrgb light, std::span<const fix> glow_values);

// Draws a submodel that is materialising: `new_points` stand in for the points of its own list.
void g3_draw_morphing_model(ModelList list, std::span<const gr_bm* const> model_bitmaps,
                            std::span<const vms_angvec> anim_angles, g3_lrgb light,
                            std::span<const vms_vector> new_points);

// The palette index of a flat polygon that faces the eye, or 0.
int g3_poly_get_color(ModelList list);

// Turns the 15-bit colours of a model file's flat polygons into palette indices, so it must run only once.
// Returns the highest texture number of any polygon, or -1. The code has changed, so check it again afterwards.
int g3_init_polygon_model(std::span<std::uint8_t> model_data);
