/*
 * Does the fixed-point geometry of cells and of the rings where they meet. The order of a ring's
 * corners carries its meaning: frame_of reads right, up and forward from it, so reversing or
 * rotating a ring changes its frame though the corners stay put. cell_between makes a cell of two
 * rings, side_ring takes a ring back out, and is_sound measures depths behind the planes of each
 * side.
 */
#include "datagen/levels/geometry.h"

#include <algorithm>

namespace datagen {
namespace {

constexpr fix LEAST_CLEARANCE = 6_fix; // from a cell's centre to any of its faces
constexpr fix LEAST_DEPTH = 4_fix;     // from a face to the corners of the opposite side
constexpr fix MOST_BEND = 6_fix;       // of a side's fourth corner out of the plane of the other three

// A side may be split along either diagonal, so each of its four triangles has to do.
bool side_is_sound(const CellShape& cell, int side)
{
    const Ring ring = side_ring(cell, side);
    const vms_vector centre = centre_of(cell);
    for (int i = 0; i < VERTICES_PER_SIDE; ++i) {
        // Corners i to i + 2 make the plane and i + 3 is the fourth, so the four turns cover both
        // triangles of both diagonals.
        const vms_vector inward = vm_vec_normal(ring[i], ring[(i + 1) % 4], ring[(i + 2) % 4]);
        const auto depth = [&](const vms_vector& point) { return vm_dist_to_plane(point, inward, ring[i]); };
        // The sign matters for the centre, which fails when it lies outside the plane, while the
        // fourth corner may be up to 6 units off either way.
        if (depth(centre) < LEAST_CLEARANCE || fix_abs(depth(ring[(i + 3) % 4])) > MOST_BEND)
            return false;
        for (const vms_vector& corner : side_ring(cell, Side_opposite[side]))
            if (depth(corner) < LEAST_DEPTH)
                return false;
    }
    return true;
}

} // namespace

vms_vector centre_of(std::span<const vms_vector> points)
{
    const int count = static_cast<int>(points.size());
    vms_vector centre;
    // Dividing before adding keeps the running sum within the size of the points, at the cost of a
    // little rounding for each.
    for (const vms_vector& point : points)
        vm_vec_add2(centre, {point.x / count, point.y / count, point.z / count});
    return centre;
}

fix radius_of(std::span<const vms_vector> points)
{
    const vms_vector centre = centre_of(points);
    fix radius = 0;
    for (const vms_vector& point : points)
        radius = std::max(radius, vm_vec_dist(point, centre));
    return radius;
}

vms_vector random_offset(fix reach, Random& random)
{
    const fix x = random.between(-reach, reach);
    const fix y = random.between(-reach, reach);
    const fix z = random.between(-reach, reach);
    return {x, y, z};
}

vms_matrix frame_of(const Ring& ring)
{
    const vms_vector right = vm_vec_sub(vm_vec_avg(ring[0], ring[1]), vm_vec_avg(ring[2], ring[3]));
    const vms_vector up = vm_vec_sub(vm_vec_avg(ring[0], ring[3]), vm_vec_avg(ring[1], ring[2]));
    vms_matrix frame = vmd_identity_matrix;
    vm_vector_2_matrix(frame, vm_vec_crossprod(right, up), &up);
    return frame;
}

Ring side_ring(const CellShape& cell, int side)
{
    const auto& corners = Side_to_verts[side];
    return {cell[corners[0]], cell[corners[1]], cell[corners[2]], cell[corners[3]]};
}

Ring reversed(const Ring& ring)
{
    // Right and left change places while up stays, which turns the forward direction round.
    return {ring[3], ring[2], ring[1], ring[0]};
}

Ring turned_toward(const Ring& ring, const vms_vector& up)
{
    const auto uprightness = [&](const Ring& candidate) { return vm_vec_dotprod(frame_of(candidate).uvec, up); };
    Ring best = ring;
    Ring turned = ring;
    for (int quarter = 1; quarter < VERTICES_PER_SIDE; ++quarter) {
        std::rotate(turned.begin(), turned.begin() + 1, turned.end());
        // Only a strictly better turn wins, so on a tie the earlier numbering stays.
        if (uprightness(turned) > uprightness(best))
            best = turned;
    }
    return best;
}

CellShape cell_between(const Ring& behind, const Ring& ahead)
{
    return {behind[0], behind[1], behind[2], behind[3], ahead[0], ahead[1], ahead[2], ahead[3]};
}

bool is_sound(const CellShape& cell)
{
    for (int side = 0; side < SIDES_PER_SEGMENT; ++side)
        if (!side_is_sound(cell, side))
            return false;
    return true;
}

} // namespace datagen
