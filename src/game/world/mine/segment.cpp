// The mine's tables, and what can be read off a single segment.
#include "game/world/mine/segment.h"

#include "engine/fixmath/random.h"
#include "engine/util/error.h"
#include "game/world/mine/gameseg.h"

#include <algorithm>

namespace {

constexpr SideFaces QUAD_CORNERS{1, {0, 1, 2, 3}};
constexpr SideFaces TRI_02_CORNERS{2, {0, 1, 2, 2, 3, 0}};
constexpr SideFaces TRI_13_CORNERS{2, {3, 0, 1, 1, 2, 3}};

const SideFaces* corners_of(side_type type)
{
    switch (type) {
    case SIDE_IS_QUAD:
        return &QUAD_CORNERS;
    case SIDE_IS_TRI_02:
        return &TRI_02_CORNERS;
    case SIDE_IS_TRI_13:
        return &TRI_13_CORNERS;
    }
    return nullptr;
}

} // namespace

// Left as the zeroed memory that the program starts with, rather than filled with blank segments: their five megabytes
// of -1s would be in the program file or written whole at start-up, while a level touches only the pages of its own.
SegmentTable Segment_table;
std::array<vms_vector, MAX_VERTICES> Vertices;
int Num_segments = 0;
int Num_vertices = 0;
int Highest_segment_index = -1;
int Mine_generation = 0;

vms_vector compute_segment_center(const segment& seg)
{
    vms_vector sum;
    for (const int vertex : seg.verts)
        vm_vec_add2(sum, Vertices[vertex]);
    return vm_vec_copy_scale(sum, FIX_ONE / VERTICES_PER_SEGMENT);
}

vms_vector compute_center_point_on_side(const segment& seg, int sidenum)
{
    vms_vector sum;
    for (const int corner : Side_to_verts[sidenum])
        vm_vec_add2(sum, Vertices[seg.verts[corner]]);
    return vm_vec_copy_scale(sum, FIX_ONE / VERTICES_PER_SIDE);
}

vms_matrix extract_orient_from_segment(const segment& seg)
{
    const auto across = [&seg](int to_side) {
        return vm_vec_sub(compute_center_point_on_side(seg, to_side),
                          compute_center_point_on_side(seg, Side_opposite[to_side]));
    };
    const vms_vector up = across(SIDE_TOP);
    vms_matrix orient = vmd_identity_matrix;
    vm_vector_2_matrix(orient, across(SIDE_AHEAD), &up);
    return orient;
}

vms_vector pick_random_point_in_seg(int segnum)
{
    const segment& seg = Segments[segnum];
    const vms_vector center = compute_segment_center(seg);
    const int corner = d_rand_below(VERTICES_PER_SEGMENT);
    const fix share = d_rand(); // as a fix, just under a half at most
    return vm_vec_scale_add(center, vm_vec_sub(Vertices[seg.verts[corner]], center), share);
}

int find_connect_side(const segment& base, const segment& other)
{
    const auto child = std::ranges::find(other.children, segment_number(base));
    return child == other.children.end() ? -1 : static_cast<int>(child - other.children.begin());
}

std::array<int, VERTICES_PER_SIDE> get_side_verts(int segnum, int sidenum)
{
    const auto& verts = Segments[segnum].verts;
    const auto& corners = Side_to_verts[sidenum];
    return {verts[corners[0]], verts[corners[1]], verts[corners[2]], verts[corners[3]]};
}

int get_num_faces(const side& s)
{
    const SideFaces* corners = corners_of(s.type);
    if (!corners)
        Error("Illegal type = %i\n", s.type);
    return corners->num_faces;
}

SideFaces create_all_vertnum_lists(int segnum, int sidenum)
{
    const side_type type = Segments[segnum].sides[sidenum].type;
    const SideFaces* corners = corners_of(type);
    if (!corners)
        Error("Illegal side type (2), type = %i, segment # = %i, side # = %i\n Please report this bug.\n", type, segnum,
              sidenum);
    return *corners;
}

SideFaces create_abs_vertex_lists(int segnum, int sidenum, const char* file, int line)
{
    const side_type type = Segments[segnum].sides[sidenum].type;
    const SideFaces* corners = corners_of(type);
    if (!corners)
        Error("Illegal side type (3), type = %i, segment # = %i, side # = %i caller:%s:%i\n"
              " Please report this bug.\n",
              type, segnum, sidenum, file, line);

    const auto side_verts = get_side_verts(segnum, sidenum);
    SideFaces faces = *corners;
    for (int& vertex : faces.verts)
        vertex = side_verts[vertex];
    return faces;
}

int plane_vertex(const SideFaces& faces)
{
    const auto& v = faces.verts;
    // Entries 0 and 2 of two triangles are the ends of the diagonal that they share.
    return faces.num_faces == 1 ? std::min({v[0], v[1], v[2], v[3]}) : std::min(v[0], v[2]);
}
