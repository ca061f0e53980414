#include "game/render/side_order.h"

#include "game/world/mine/gameseg.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace {

// For each side a bit for each of its corners, and for each corner a bit for each of its sides.
constexpr auto CORNERS_OF_SIDE = [] {
    std::array<unsigned, SIDES_PER_SEGMENT> corners{};
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        for (const int corner : Side_to_verts[sidenum])
            corners[sidenum] |= 1U << corner;
    }
    return corners;
}();

constexpr auto SIDES_AT_CORNER = [] {
    std::array<unsigned, VERTICES_PER_SEGMENT> sides{};
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        for (const int corner : Side_to_verts[sidenum])
            sides[corner] |= 1U << sidenum;
    }
    return sides;
}();

// Two vertex numbers.
using Edge = std::array<int, 2>;

Edge shared_edge(const segment& seg, int side0, int side1)
{
    const unsigned corners = CORNERS_OF_SIDE[side0] & CORNERS_OF_SIDE[side1];
    return {seg.verts[std::countr_zero(corners)], seg.verts[std::bit_width(corners) - 1]};
}

// The side along the edge that is not the excluded one, or -1.
int find_seg_side(const segment& seg, const Edge& edge, int excluded)
{
    unsigned sides = excluded == -1 ? ~0U : ~(1U << excluded);
    for (const int vertex : edge) {
        const auto corner = std::ranges::find(seg.verts, vertex);
        if (corner == seg.verts.end())
            return -1;
        sides &= SIDES_AT_CORNER[corner - seg.verts.begin()];
    }
    return sides == 0 ? -1 : std::countr_zero(sides);
}

// Whether the eye is on the inside of the neighbour's other side along the edge; nothing when it has none.
std::optional<bool> faces_eye_across(const segment& seg, int sidenum, const Edge& edge, const vms_vector& eye)
{
    const segment& child = Segments[seg.children[sidenum]];
    const int joining = find_seg_side(child, edge, find_connect_side(seg, child));
    if (joining == -1)
        return std::nullopt;
    const vms_vector to_eye = vm_vec_sub(eye, side_plane_point(child, joining));
    const auto& normals = child.sides[joining].normals;
    return vm_vec_dotprod(normals[0], to_eye) >= 0 && vm_vec_dotprod(normals[1], to_eye) >= 0;
}

bool belongs_behind(const segment& seg, int side0, int side1, const vms_vector& eye)
{
    if (side1 == Side_opposite[side0])
        return false;
    const Edge edge = shared_edge(seg, side0, side1);
    return faces_eye_across(seg, side0, edge, eye) == false && faces_eye_across(seg, side1, edge, eye) == true;
}

} // namespace

// The comparison is no total order, so no library sort will do, and the passes are counted.
void sort_seg_children(const segment& seg, std::span<int> sides, const vms_vector& eye)
{
    bool swapped = true;
    for (std::size_t pass = 0; swapped && pass < sides.size(); ++pass) {
        swapped = false;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            for (std::size_t j = i + 1; j < sides.size(); ++j) {
                if (belongs_behind(seg, sides[i], sides[j], eye)) {
                    std::swap(sides[i], sides[j]);
                    swapped = true;
                }
            }
        }
    }
}
