/*
 * Solids are made as lists of facets by lofting: shape functions lay out loops of corners as
 * stations, open_loft joins neighbouring loops with quads, and loft closes the ends. add_facet
 * receives all of these and drops or splits what would make a bad face. Faces point outward
 * because loops run from +x toward +y while stations run from back to front; turning round just
 * one of these orders turns a solid inside out. The placing methods return changed copies, so
 * calls chain and act in the order written, about the origin and not the solid's own middle.
 */
#include "datagen/models/solid.h"

#include <cstdlib>

namespace datagen::models {
namespace {

using Loop = std::vector<vms_vector>; // runs from +x toward +y

// The loops of one loft need equally many corners, since open_loft joins them by index.
struct Station {
    Loop loop;
    Skin skin;
};

Solid transformed(Solid solid, const auto& move)
{
    for (Facet& facet : solid.facets)
        std::ranges::transform(facet.corners, facet.corners.begin(), move);
    return solid;
}

Solid rotated(const Solid& solid, const vms_angvec& angles)
{
    // vm_vec_rotate takes a point into a matrix's frame by dot products with its rows. The
    // transpose does the reverse, so that a point on the z axis ends up along the forward vector
    // of these angles.
    const vms_matrix outward = vm_copy_transpose_matrix(vm_angles_2_matrix(angles));
    return transformed(solid, [&](const vms_vector& point) { return vm_vec_rotate(point, outward); });
}

bool is_warped(const Facet& facet)
{
    constexpr fix TOLERANCE = 0.2_fix;
    const vms_vector normal = normal_of(facet);
    return std::ranges::any_of(facet.corners, [&](const vms_vector& corner) {
        return fix_abs(vm_dist_to_plane(corner, normal, facet.corners[0])) > TOLERANCE;
    });
}

// Leaves out what has shrunk to a point or a line, and splits what is not flat.
void add_facet(Solid& solid, Loop corners, Skin skin)
{
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    // The outline is closed, so its ends are neighbours too. Between two equal stations a quad is
    // {p, q, q, p}: unique leaves {p, q, p} and this leaves {p, q}, which has no area and is
    // dropped below. That is why repeating a station changes the skin of the cap alone.
    if (corners.size() > 1 && corners.front() == corners.back())
        corners.pop_back();
    const Facet facet{corners, skin};
    if (normal_of(facet) == vmd_zero_vector)
        return;
    // The two triangles share the diagonal from corner 0 to corner 2 and keep the winding. Having
    // three corners, they are not split again.
    if (corners.size() == 4 && is_warped(facet)) {
        add_facet(solid, {corners[0], corners[1], corners[2]}, skin);
        add_facet(solid, {corners[2], corners[3], corners[0]}, skin);
    } else {
        solid.facets.push_back(facet);
    }
}

Solid open_loft(const std::vector<Station>& stations)
{
    Solid solid;
    for (std::size_t station = 1; station < stations.size(); ++station) {
        const Loop& back = stations[station - 1].loop;
        const Loop& front = stations[station].loop;
        for (std::size_t i = 0; i < back.size(); ++i) {
            const std::size_t next = (i + 1) % back.size();
            add_facet(solid, {back[i], back[next], front[next], front[i]}, stations[station].skin);
        }
    }
    return solid;
}

Solid loft(const std::vector<Station>& stations)
{
    Solid solid = open_loft(stations);
    const Station& tail = stations.front();
    // Loops run clockwise as seen from the front, so the back cap needs the reverse order. An end
    // of radius 0 gets no cap, as add_facet drops it.
    add_facet(solid, Loop(tail.loop.rbegin(), tail.loop.rend()), tail.skin);
    add_facet(solid, stations.back().loop, stations.back().skin);
    return solid;
}

Loop circle(const vms_vector& centre, const vms_matrix& axes, int radius, int sides, int first_angle)
{
    Loop loop;
    for (int i = 0; i < sides; ++i) {
        const auto [sin, cos] = fix_sincos(static_cast<fixang>(first_angle + i * FIX_ONE / sides));
        loop.push_back(vm_vec_scale_add(vm_vec_scale_add(centre, axes.rvec, cos * radius), axes.uvec, sin * radius));
    }
    return loop;
}

std::vector<Station> lathe_stations(Skin skin, int sides, const std::vector<Ring>& rings)
{
    // Half a step past the top puts a flat side there instead of a corner: with 8 sides the first
    // corner is at 112.5 degrees and the last at 67.5.
    const int level_top = QUARTER_TURN + FIX_ONE / (2 * sides);
    std::vector<Station> stations;
    stations.reserve(rings.size());
    for (const Ring& ring : rings)
        stations.push_back({circle(to_vector({0, 0, ring.z}), vmd_identity_matrix, ring.radius, sides, level_top),
                            ring.skin.value_or(skin)});
    return stations;
}

// The cut is as wide as it is high, which keeps its facets flat whatever the sections' proportions.
Solid boxy_loft(Skin skin, const std::vector<Section>& sections, fix cut_share)
{
    std::vector<Station> stations;
    for (const Section& section : sections) {
        const auto [w, h, z] = to_vector({section.half_width, section.half_height, section.z});
        const fix y = int_to_fix(section.y);
        // For a hull with w = 20 and h = 12 the cut is 6. With a share of 0 the eight corners
        // coincide in pairs, and add_facet removes the empty sides, which leaves a sharp box.
        const fix cut = fixmul(std::min(w, h), cut_share);
        const Loop loop{{w, y + h - cut, z},  {w - cut, y + h, z}, {cut - w, y + h, z}, {-w, y + h - cut, z},
                        {-w, y - h + cut, z}, {cut - w, y - h, z}, {w - cut, y - h, z}, {w, y - h + cut, z}};
        stations.push_back({loop, section.skin.value_or(skin)});
    }
    return loft(stations);
}

Solid repeated(const Solid& solid, int count, fixang vms_angvec::*axis)
{
    Solid all;
    for (int i = 0; i < count; ++i) {
        vms_angvec angles;
        angles.*axis = static_cast<fixang>(i * FIX_ONE / count);
        all += rotated(solid, angles);
    }
    return all;
}

} // namespace

vms_vector normal_of(const Facet& facet)
{
    // Twice the area as seen along each axis, with 32 fraction bits.
    quadint x = 0;
    quadint y = 0;
    quadint z = 0;
    for (std::size_t i = 2; i < facet.corners.size(); ++i) {
        const vms_vector a = vm_vec_sub(facet.corners[i - 1], facet.corners[0]);
        const vms_vector b = vm_vec_sub(facet.corners[i], facet.corners[0]);
        x += quadint{a.y} * b.z - quadint{a.z} * b.y;
        y += quadint{a.z} * b.x - quadint{a.x} * b.z;
        z += quadint{a.x} * b.y - quadint{a.y} * b.x;
    }
    // Brings the largest component just below 16.0, so that all three fit a fix. For a square with
    // sides of 10, twice the area is 200 and the divisor 819201. The 1 added also prevents
    // division by zero when there is no area.
    const quadint divisor = std::max({std::abs(x), std::abs(y), std::abs(z)}) / 16_fix + 1;
    return vm_vec_normalized(
        {static_cast<fix>(x / divisor), static_cast<fix>(y / divisor), static_cast<fix>(z / divisor)});
}

Solid Solid::at(int x, int y, int z) const
{
    return transformed(*this, [=](const vms_vector& point) { return vm_vec_add(point, to_vector({x, y, z})); });
}

Solid Solid::pitched(int angle) const
{
    return rotated(*this, {.p = degrees(angle)});
}

Solid Solid::turned(int angle) const
{
    return rotated(*this, {.h = degrees(angle)});
}

Solid Solid::banked(int angle) const
{
    return rotated(*this, {.b = degrees(angle)});
}

Solid Solid::stretched(int x_percent, int y_percent, int z_percent) const
{
    return transformed(*this, [=](const vms_vector& point) {
        return vms_vector{fixmuldiv(point.x, x_percent, 100), fixmuldiv(point.y, y_percent, 100),
                          fixmuldiv(point.z, z_percent, 100)};
    });
}

Solid Solid::mirrored() const
{
    // A reflection reverses the winding, so the corners are reversed as well; otherwise normal_of
    // would point into the solid.
    Solid image = stretched(-100, 100, 100);
    for (Facet& facet : image.facets)
        std::ranges::reverse(facet.corners);
    return image;
}

Solid Solid::covered(Skin skin) const
{
    Solid copy = *this;
    for (Facet& facet : copy.facets)
        facet.skin = skin;
    return copy;
}

Solid& Solid::operator+=(const Solid& other)
{
    facets.insert(facets.end(), other.facets.begin(), other.facets.end());
    return *this;
}

Solid operator+(Solid a, const Solid& b)
{
    a += b;
    return a;
}

Solid paired(const Solid& solid)
{
    // The mirror plane is x = 0, so a part has to be moved to its place on the right before it is
    // paired. Moving the pair afterwards shifts both halves the same way.
    return solid + solid.mirrored();
}

Solid spokes(const Solid& solid, int count)
{
    return repeated(solid, count, &vms_angvec::b);
}

Solid carousel(const Solid& solid, int count)
{
    return repeated(solid, count, &vms_angvec::h);
}

Solid lathe(Skin skin, int sides, const std::vector<Ring>& rings)
{
    return loft(lathe_stations(skin, sides, rings));
}

Solid hoop(Skin skin, int sides, std::vector<Ring> rings)
{
    // Returning to the first ring closes the loop, so no caps are needed. The first ring's own
    // skin covers this last stretch.
    rings.push_back(rings.front());
    return open_loft(lathe_stations(skin, sides, rings));
}

Solid hull(Skin skin, const std::vector<Section>& sections)
{
    return boxy_loft(skin, sections, 0.5_fix);
}

Solid beam(Skin skin, const std::vector<Section>& sections)
{
    return boxy_loft(skin, sections, 0);
}

Solid tube(Skin skin, int sides, const std::vector<Knot>& path)
{
    const auto centre = [&](int i) {
        const Knot& knot = path[std::clamp<std::ptrdiff_t>(i, 0, std::ssize(path) - 1)];
        return to_vector({knot.x, knot.y, knot.z});
    };
    std::vector<Station> stations;
    vms_matrix axes = vmd_identity_matrix;
    for (int i = 0; i < std::ssize(path); ++i) {
        // Each loop keeps the roll of the one before, so that the tube does not twist.
        const vms_vector up = axes.uvec;
        // An inner loop faces along the line between its two neighbours, which shares out the
        // bend; at the ends the clamped index leaves just the one neighbour. A path needs at least
        // two knots for a direction. The up vector is passed as a copy because the call overwrites
        // axes.
        vm_vector_2_matrix(axes, vm_vec_sub(centre(i + 1), centre(i - 1)), i == 0 ? nullptr : &up);
        stations.push_back({circle(centre(i), axes, path[i].radius, sides, 0), path[i].skin.value_or(skin)});
    }
    return loft(stations);
}

Solid block(Skin skin, int x, int y, int z)
{
    return beam(skin, {{-z, x, y}, {z, x, y}});
}

Solid bevelled_box(Skin skin, int x, int y, int z)
{
    const int cut = std::max(std::min({x, y, z}) / 3, 1);
    return hull(skin, {{-z, x - cut, y - cut}, {cut - z, x, y}, {z - cut, x, y}, {z, x - cut, y - cut}});
}

Solid ball(Skin skin, int radius)
{
    // Drawn at a radius of 100, so that the wanted radius serves as the percentage: for 12, the
    // ring at z = 38 lands at 4.56.
    return lathe(skin, 8, {{-92, 45}, {-38, 100}, {38, 100}, {92, 45}}).stretched(radius, radius, radius);
}

Solid shield(Skin skin, int half_thickness, std::vector<Corner> outline)
{
    constexpr fix FACE_SHARE = 0.78_fix;
    const Corner a = outline[0];
    const Corner b = outline[1];
    const Corner c = outline[2];
    // The sign of this cross product tells which way the outline runs, so callers may list it
    // either way. For (0, 0), (0, 10), (10, 0) it compares 0 < 100 and reverses. The first three
    // corners must not lie in a line.
    if ((b.a - a.a) * (c.b - a.b) < (b.b - a.b) * (c.a - a.a))
        std::ranges::reverse(outline);

    Loop edge;
    vms_vector middle;
    for (const Corner corner : outline) {
        edge.push_back(to_vector({corner.a, corner.b, 0}));
        vm_vec_add2(middle, vm_vec_divided_by_int(edge.back(), static_cast<int>(outline.size())));
    }
    // Both faces are the outline drawn in to 78% about its middle, while the full outline lies at
    // z = 0; the slopes between them form the sharp edge.
    const auto face = [&](int z) {
        Loop loop;
        for (const vms_vector& point : edge)
            loop.push_back(
                vm_vec_scale_add({middle.x, middle.y, int_to_fix(z)}, vm_vec_sub(point, middle), FACE_SHARE));
        return loop;
    };
    return loft({{face(-half_thickness), skin}, {edge, skin}, {face(half_thickness), skin}});
}

Solid wing(Skin skin, int half_thickness, const std::vector<Corner>& outline)
{
    return shield(skin, half_thickness, outline).pitched(90);
}

Solid fin(Skin skin, int half_thickness, const std::vector<Corner>& outline)
{
    return shield(skin, half_thickness, outline).turned(-90);
}

} // namespace datagen::models
