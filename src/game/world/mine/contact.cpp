/*
 * Answers contact questions in fixed point. A face is flattened onto two axes, and a bit mask
 * tells which of its edges a point lies outside of. check_line_to_face finds where a moving sphere
 * meets the face's plane and then has check_sphere_to_face judge that spot by the mask;
 * check_line_to_edge takes such a mask for a sphere that starts beside the face. Cheap tests
 * without square roots come first, and the exact ones settle what is left.
 */
#include "game/world/mine/contact.h"

#include "game/world/mine/gameseg.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

namespace {

using Axis = fix vms_vector::*;

// The two axes onto which a face is projected, ordered so that its corners keep their winding.
std::pair<Axis, Axis> projection_axes(const vms_vector& normal)
{
    // The axis with the largest normal component is dropped, so the flattened face keeps as much
    // area as it can. On a tie y goes before x, and z before both.
    const fix x = fix_abs(normal.x);
    const fix y = fix_abs(normal.y);
    const fix z = fix_abs(normal.z);
    // A normal along +z gives (y, x), one along -z gives (x, y). Without the swap, inside and
    // outside would change places for half of the faces.
    const auto wound = [](fix dominant, Axis i, Axis j) { return dominant > 0 ? std::pair(i, j) : std::pair(j, i); };

    if (x > y && x > z)
        return wound(normal.x, &vms_vector::z, &vms_vector::y);
    if (y >= x && y > z)
        return wound(normal.y, &vms_vector::x, &vms_vector::z);
    return wound(normal.z, &vms_vector::y, &vms_vector::x);
}

Ray first_edge(const Face& face, unsigned edge_mask)
{
    // The lowest set bit names the edge: a mask of binary 0110 gives edge 1. The mask must not be
    // zero, as the count would then lie past the last corner.
    const int edge = std::countr_zero(edge_mask);
    return {face.corners[edge], face.corner_after(edge)};
}

// A test without roots that settles most misses. Projection only shortens the distance to the edge's line, and
// the sum of the two extents is at least the edge's projected length.
bool is_far_from_first_edge(const vms_vector& point, const Face& face, unsigned edge_mask, fix radius)
{
    constexpr fix ROUNDING_MARGIN = FIX_ONE / 8;
    const auto [i, j] = projection_axes(face.normal);
    const int edge = std::countr_zero(edge_mask);
    const vms_vector along = vm_vec_sub(face.corner_after(edge), face.corners[edge]);
    const vms_vector to_point = vm_vec_sub(point, face.corners[edge]);
    // The left side is the distance to the edge's line times the edge's length, both as projected,
    // and is positive on the outside. For an edge of (4, 0) and a point 3 beyond it, that is 12; a
    // radius of 2 allows 2.125 * 4 = 8.5, so the point is far.
    return fixmul64(to_point.*j, along.*i) - fixmul64(to_point.*i, along.*j) >
           fixmul64(radius + ROUNDING_MARGIN, fix_abs(along.*i) + fix_abs(along.*j));
}

// Likewise without a root. The margin covers the root's rounding.
bool is_clearly_longer(const vms_vector& v, fix length)
{
    const quadint limit = quadint{length} + FIX_ONE / 256;
    return vm_vec_dot_exact(v, v) > limit * limit;
}

// Whether num / den, the share of the move at which the plane is met, is at most one and fits a fix.
bool meets_plane(fix64 num, fix64 den)
{
    // A den of zero means a move parallel to the plane. The shift refuses shares of 32768 or more
    // in size, which a fix cannot hold; this matters for negative shares, since the next test lets
    // them pass.
    if (den == 0 || std::abs(num) >> 15 >= std::abs(den))
        return false;
    // Multiplying by a negative den turns the comparison round. With num 5 and den -2 the share is
    // -2.5, which passes and puts the contact behind the start.
    return den > 0 ? num <= den : num >= den;
}

} // namespace

Ray::Ray(const vms_vector& from, const vms_vector& to) : start(from), direction(vm_vec_sub(to, from))
{
    // Until here direction holds the whole difference; normalizing it returns the length it had.
    length = vm_vec_normalize(direction);
}

Face get_face(int segnum, int sidenum, int facenum)
{
    const SideFaces faces = create_abs_vertex_lists(segnum, sidenum);
    Face face{.normal = Segments[segnum].sides[sidenum].normals[facenum], .origin = Vertices[plane_vertex(faces)]};
    // A triangle leaves the last corner unset, so loops must stop at num_corners and not at the
    // array's size.
    for (const int vertex : faces.face(facenum))
        face.corners[face.num_corners++] = Vertices[vertex];
    return face;
}

unsigned check_point_to_face(const vms_vector& point, const Face& face)
{
    const auto [i, j] = projection_axes(face.normal);
    unsigned edge_mask = 0;
    for (int edge = 0; edge < face.num_corners; ++edge) {
        const vms_vector& a = face.corners[edge];
        const vms_vector& b = face.corner_after(edge);
        // The comparison is strict, so a point exactly on an edge counts as inside. For an edge
        // from (0, 0) to (4, 0), the point (1, 2) compares 0 < 8 and sets the bit.
        if (fixmul64(point.*i - a.*i, b.*j - a.*j) < fixmul64(point.*j - a.*j, b.*i - a.*i))
            edge_mask |= 1U << edge;
    }
    return edge_mask;
}

FaceContact check_sphere_to_face(const vms_vector& center, const Face& face, fix radius)
{
    const unsigned edge_mask = check_point_to_face(center, face);
    // The distance to the plane is not measured here, so the centre must already lie in it.
    if (edge_mask == 0)
        return IT_FACE;
    if (is_far_from_first_edge(center, face, edge_mask, radius))
        return IT_NONE;

    const Ray edge = first_edge(face, edge_mask);
    const fix along = vm_vec_dotprod(edge.direction, vm_vec_sub(center, edge.start));
    const bool nearest_is_corner = along < 0 || along > edge.length;
    return !nearest_is_corner && vm_vec_dist(center, edge.at(along)) <= radius ? IT_EDGE : IT_NONE;
}

std::optional<vms_vector> check_line_to_face(const vms_vector& p0, const vms_vector& p1, const Face& face, fix radius)
{
    vms_vector move = vm_vec_sub(p1, p0);
    // The plane is moved out by the radius, so the centre can be treated as a point. From 5 above
    // the face with radius 1 and a move that sinks by 8, num is 4 and den is 8: contact comes
    // halfway, with the centre 1 above.
    const fix num = vm_dist_to_plane(p0, face.normal, face.origin) - radius;
    const fix den = -vm_vec_dotprod(face.normal, move);
    if (!meets_plane(num, den))
        return std::nullopt;

    vm_vec_scale2(move, num, den);
    const vms_vector center = vm_vec_add(p0, move);
    // The centre goes down by the radius onto the plane, where check_sphere_to_face needs it; the
    // caller still gets the centre itself.
    const vms_vector on_plane = vm_vec_scale_add(center, face.normal, -radius);
    if (check_sphere_to_face(on_plane, face, radius) == IT_NONE)
        return std::nullopt;
    return center;
}

namespace {

// The determinant with the three vectors as rows, that is, their triple product.
fix calc_det_value(const vms_matrix& m)
{
    const auto triple = [](fix a, fix b, fix c) { return fixmul(a, fixmul(b, c)); };
    const auto& [r, u, f] = m;
    return triple(r.x, u.y, f.z) - triple(r.x, u.z, f.y) + triple(r.y, u.z, f.x) - triple(r.y, u.x, f.z) +
           triple(r.z, u.x, f.y) - triple(r.z, u.y, f.x);
}

} // namespace

std::optional<vms_vector> check_line_to_edge(const vms_vector& p0, const vms_vector& p1, const Face& face,
                                             unsigned edge_mask, fix radius)
{
    const Ray edge = first_edge(face, edge_mask);
    const Ray move(p0, p1);

    // The places where the two lines come closest; parallel lines are compared at their starts.
    const vms_vector cross = vm_vec_crossprod(edge.direction, move.direction);
    const fix cross_squared = vm_vec_dotprod(cross, cross);
    fix along_edge = 0;
    fix along_move = 0;
    if (cross_squared != 0) {
        const vms_vector apart = vm_vec_sub(p0, edge.start);
        // Each distance is worked out with the direction of the other line. For an edge along x
        // from the origin and a move along y from (3, -5, 0), this gives 3 along the edge and 5
        // along the move.
        along_edge = fixdiv(calc_det_value({apart, move.direction, cross}), cross_squared);
        along_move = fixdiv(calc_det_value({apart, edge.direction, cross}), cross_squared);
    }
    // A radius past the end is still allowed, since the sphere's front reaches that far ahead of
    // its centre.
    if (along_move < 0 || along_move > move.length + radius)
        return std::nullopt;

    // A level can have an edge so long that its length wraps below zero.
    along_edge = std::clamp(along_edge, 0, std::max(edge.length, 0));
    const fix gap = vm_vec_dist(edge.at(along_edge), move.at(std::min(along_move, move.length)));
    // Three quarters of the radius, so that ships do not snag on the rims of openings.
    if (gap >= radius * 15 / 20)
        return std::nullopt;
    // Backs off by a full radius from the closest place: 5 along the move with radius 2 gives 3.
    // If the closest place is nearer than the radius, the result lies behind p0.
    return move.at(along_move - radius);
}

std::optional<RayContact> check_ray_to_sphere(const Ray& ray, const vms_vector& center, fix radius)
{
    const vms_vector to_center = vm_vec_sub(center, ray.start);
    if (ray.length == 0) {
        const fix distance = vm_vec_mag(to_center);
        // With no direction to follow, the distance reported is the one to the centre. Zero is
        // refused because a contact's distance must be above zero.
        if (distance == 0 || distance >= radius)
            return std::nullopt;
        return RayContact{ray.start, distance};
    }

    const fix along = vm_vec_dotprod(ray.direction, to_center);
    if (along < 0 || along > ray.length + radius)
        return std::nullopt;
    const vms_vector aside = vm_vec_sub(ray.at(along), center);
    if (is_clearly_longer(aside, radius))
        return std::nullopt;
    const fix miss = vm_vec_mag(aside);
    if (miss >= radius)
        return std::nullopt;

    // Half the chord is taken off the closest approach: with along 10, radius 5 and miss 3, the
    // root is 4 and the entry is 6. The root is of a positive number because miss is below the
    // radius.
    const fix entry = along - fix_sqrt(fixmul(radius, radius) - fixmul(miss, miss));
    if (entry == 0)
        return std::nullopt;
    if (entry > 0 && entry <= ray.length)
        return RayContact{ray.at(entry), entry};
    // The entry is now either behind the start or past the end, and only a start inside the sphere
    // still counts. The distance 1 is the smallest fix above zero, not a whole unit.
    if (vm_vec_mag(to_center) < radius)
        return RayContact{ray.start, 1};
    return std::nullopt;
}
