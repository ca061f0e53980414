// Decides for every side whether it is flat or two triangles, and computes the normals.
#include "game/world/mine/gameseg.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using SideVerts = std::array<int, VERTICES_PER_SIDE>;

// A face's vertices in ascending order. The two segments at a side list its corners differently, but they
// agree on this order, and so their normals are each other's exact opposites.
struct CanonicalOrder {
    SideVerts verts{};
    bool reversed = false; // the order runs against the side's own

    vms_vector normal() const { return vm_vec_normal(Vertices[verts[0]], Vertices[verts[1]], Vertices[verts[2]]); }
    vms_vector inward_normal() const { return reversed ? vm_vec_negated(normal()) : normal(); }
};

CanonicalOrder get_verts_for_normal(SideVerts verts)
{
    std::array<int, VERTICES_PER_SIDE> place{0, 1, 2, 3};
    for (int i = 1; i < VERTICES_PER_SIDE; ++i) {
        for (int j = 0; j < i; ++j) {
            if (verts[j] > verts[i]) {
                std::swap(verts[j], verts[i]);
                std::swap(place[j], place[i]);
            }
        }
    }
    const auto steps_back = [&place](int i) { return (place[i] + 3) % VERTICES_PER_SIDE == place[i + 1]; };
    return {verts, steps_back(0) || steps_back(1)};
}

vms_vector plain_normal(int a, int b, int c)
{
    return vm_vec_normal(Vertices[a], Vertices[b], Vertices[c]);
}

vms_vector shared_normal(int a, int b, int c)
{
    constexpr int SORTS_LAST = std::numeric_limits<int>::max();
    return get_verts_for_normal({a, b, c, SORTS_LAST}).inward_normal();
}

void add_side_as_2_triangles(side& s, const SideVerts& v, bool has_neighbour)
{
    if (has_neighbour) {
        // Through the lowest vertex, so that the neighbour chooses the same diagonal.
        s.type = std::min(v[0], v[2]) <= std::min(v[1], v[3]) ? SIDE_IS_TRI_02 : SIDE_IS_TRI_13;
    } else {
        const vms_vector diagonal = vm_vec_sub(Vertices[v[3]], Vertices[v[1]]);
        s.type = vm_vec_dotprod(plain_normal(v[0], v[1], v[2]), diagonal) < 0 ? SIDE_IS_TRI_13 : SIDE_IS_TRI_02;
    }

    const auto normal = has_neighbour ? shared_normal : plain_normal;
    if (s.type == SIDE_IS_TRI_02)
        s.normals = {normal(v[0], v[1], v[2]), normal(v[0], v[2], v[3])};
    else
        s.normals = {normal(v[0], v[1], v[3]), normal(v[1], v[2], v[3])};
}

// The limits are 250 and -251 on purpose: every machine must split the same sides.
int side_of_plane(fix distance)
{
    if (distance > PLANE_TOLERANCE)
        return 1;
    return distance < -(PLANE_TOLERANCE + 1) ? -1 : 0;
}

// Whether each triangle sees the other's free corner clearly off its plane, and on the same side.
bool has_clear_bend(const side& s, const SideFaces& faces)
{
    const vms_vector& on_both = Vertices[plane_vertex(faces)];
    const int first = side_of_plane(vm_dist_to_plane(Vertices[faces.verts[1]], s.normals[1], on_both));
    const int second = side_of_plane(vm_dist_to_plane(Vertices[faces.verts[4]], s.normals[0], on_both));
    return first != 0 && first == second;
}

void create_walls_on_side(segment& seg, int sidenum)
{
    side& s = seg.sides[sidenum];
    const SideVerts verts = get_side_verts(segment_number(seg), sidenum);
    const CanonicalOrder order = get_verts_for_normal(verts);

    const fix off_plane = vm_dist_to_plane(Vertices[order.verts[3]], order.normal(), Vertices[order.verts[0]]);
    if (off_plane > PLANE_TOLERANCE || off_plane < -PLANE_TOLERANCE) {
        add_side_as_2_triangles(s, verts, seg.children[sidenum] >= 0);
        if (has_clear_bend(s, create_abs_vertex_lists(segment_number(seg), sidenum)))
            return;
    }
    s.type = SIDE_IS_QUAD;
    s.normals.fill(order.inward_normal());
}

void validate_segment(segment& seg)
{
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum)
        create_walls_on_side(seg, sidenum);
}

} // namespace

void validate_segment_all()
{
    for (segment& seg : level_segments())
        validate_segment(seg);
    prepare_point_location();
}
