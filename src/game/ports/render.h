// What the world and the assets ask of the renderer. Defined in game/render.
#pragma once

#include "engine/util/fixed_vector.h"

#include <cstdint>

struct gr_bm;

// A side's base texture with its overlay (texture in the low 14 bits, quarter turns above) merged in.
// The cache owns the bitmap, which lasts until a few more have been asked for.
gr_bm& texmerge_get_cached_bitmap(int tmap_bottom, int tmap_top);
void texmerge_flush();

// The robots and ships drawn in the last frame, in drawing order: what a homing weapon may lock on to.
constexpr int MAX_RENDERED_OBJECTS = 50;
inline FixedVector<std::int16_t, MAX_RENDERED_OBJECTS> Ordered_rendered_object_list;
