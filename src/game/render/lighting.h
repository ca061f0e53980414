// Dynamic light: what explosions, shots, ships and the like cast on the vertices of the visible segments, on top of
// the light that is stored in the mine; and the light that falls on each object.
#pragma once

#include "engine/graphics/g3.h"
#include "game/world/mine/segment.h"

#include <array>

struct object;

// By vertex number. Only the vertices of visible segments are kept up to date.
extern std::array<g3_lrgb, MAX_VERTICES> Dynamic_light;

// Without it, Dynamic_light stays as it is.
extern bool Do_dynamic_light;

// Before each view. For a new viewer, objects take their light at once and not by degrees.
void start_lighting_frame(const object& viewer);

// After build_segment_list. Does its work at most sixty times a second.
void set_dynamic_light();

// Once a frame for each object drawn: its light follows that of its segment smoothly.
g3_lrgb compute_object_light(const object& obj);
