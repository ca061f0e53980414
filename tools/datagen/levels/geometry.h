// The shapes that mines are put together from, in fixed point so that every machine builds the same ones:
// six-sided cells, and the rings of four corners by which they join.
#pragma once

#include "datagen/random.h"
#include "engine/fixmath/vecmat.h"
#include "game/world/mine/segment.h"

#include <array>
#include <span>

namespace datagen {

constexpr vms_vector WORLD_UP{0, FIX_ONE, 0};

// Corners in the order of segment::verts.
using CellShape = std::array<vms_vector, VERTICES_PER_SEGMENT>;

// A cross-section, as seen by someone who flies through it: upper right, lower right, lower left, upper left.
using Ring = std::array<vms_vector, VERTICES_PER_SIDE>;

vms_vector centre_of(std::span<const vms_vector> points);
fix radius_of(std::span<const vms_vector> points);

// Up to `reach` either way along each axis.
vms_vector random_offset(fix reach, Random& random);

// The way through the ring, and its right and up.
vms_matrix frame_of(const Ring& ring);

// A side of a cell, seen on the way out.
Ring side_ring(const CellShape& cell, int side);

// The same corners, seen from the other side.
Ring reversed(const Ring& ring);

// The same corners, renumbered so that the ring's up is as near as can be to the given direction.
Ring turned_toward(const Ring& ring, const vms_vector& up);

CellShape cell_between(const Ring& behind, const Ring& ahead);

// Whether the cell is convex enough, and roomy enough, for a ship and for the game's geometry.
bool is_sound(const CellShape& cell);

} // namespace datagen
