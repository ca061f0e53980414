// Whether a point or a sphere lies inside a segment, and which segment holds a point.
#include "engine/util/error.h"
#include "engine/util/log.h"
#include "game/assets/mission.h"
#include "game/state/game_mode.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/visit_marks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

bool is_behind(fix distance)
{
    return distance < -PLANE_TOLERANCE;
}

struct Plane {
    vms_vector normal;
    quadint offset = 0; // unrounded, so that distances come out exactly as from vm_dist_to_plane()

    fix distance(const vms_vector& point) const { return fixquadadjust(vm_vec_dot_exact(point, normal) - offset); }
};

// Nearly everything that moves or looks tests points against segments several times a frame, so each segment's
// planes are worked out once and kept together. Masks here have a bit for each face, as in segmasks::facemask.
struct SegmentPlanes {
    unsigned faces = 0;      // those that exist: a quad has only its first
    unsigned needs_both = 0; // first faces of sides whose crease points inwards, where behind one face is still inside
    // Those of the faces that exist, in the order of their bits: a segment of quads reads half as much memory.
    std::array<Plane, 2 * SIDES_PER_SEGMENT> planes;

    const Plane& plane_of(int face) const { return planes[std::popcount(faces & ((1U << face) - 1))]; }

    // The faces behind which the sphere lies, and those behind which its centre does: one distance serves both.
    std::pair<unsigned, unsigned> faces_behind(const vms_vector& point, fix radius) const
    {
        unsigned by_sphere = 0;
        unsigned by_center = 0;
        const Plane* plane = planes.data();
        for (unsigned left = faces; left != 0; left &= left - 1) {
            const int face = std::countr_zero(left);
            const fix distance = plane++->distance(point);
            by_sphere |= unsigned{is_behind(distance - radius)} << face;
            by_center |= unsigned{is_behind(distance)} << face;
        }
        return {by_sphere, by_center};
    }

    std::uint8_t sides_behind(unsigned facemask) const
    {
        if (facemask == 0)
            return 0;
        const unsigned second = facemask >> 1;
        const unsigned at_first_face = (facemask & second) | ((facemask | second) & ~needs_both);
        unsigned mask = 0;
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum)
            mask |= (at_first_face >> (2 * sidenum) & 1) << sidenum;
        return static_cast<std::uint8_t>(mask);
    }
};

std::array<SegmentPlanes, MAX_SEGMENTS> Segment_planes;

SegmentPlanes planes_of(const segment& seg)
{
    SegmentPlanes result;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        const auto& normals = seg.sides[sidenum].normals;
        const SideFaces faces = create_abs_vertex_lists(segment_number(seg), sidenum);
        const vms_vector& origin = Vertices[plane_vertex(faces)];
        for (int facenum = 0; facenum < faces.num_faces; ++facenum) {
            result.planes[std::popcount(result.faces)] = {normals[facenum], vm_vec_dot_exact(origin, normals[facenum])};
            result.faces |= 1U << (2 * sidenum + facenum);
        }
        if (faces.num_faces == 1)
            continue;

        const auto& v = faces.verts;
        const fix bend = v[4] < v[1] ? vm_dist_to_plane(Vertices[v[4]], normals[0], origin)
                                     : vm_dist_to_plane(Vertices[v[1]], normals[1], origin);
        if (bend <= PLANE_TOLERANCE)
            result.needs_both |= 1U << (2 * sidenum);
    }
    return result;
}

VisitMarks Traced;

// Depth first, always trying the side that the point lies farthest behind.
int trace_from(const vms_vector& point, int segnum, int depth)
{
    if (depth >= Num_segments) {
        con_printf(CON_DEBUG, "trace_segs: Segment not found\n");
        return -1;
    }
    if (!Traced.visit(segnum))
        return -1;

    SideDistances behind = get_side_dists(point, segnum);
    if (behind.centermask == 0)
        return segnum;

    const auto& children = Segments[segnum].children;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        if (!(behind.centermask & (1 << sidenum)) || children[sidenum] < 0)
            behind.dists[sidenum] = 0;
    }
    for (;;) {
        const auto farthest = std::ranges::min_element(behind.dists);
        if (*farthest == 0)
            return -1;
        *farthest = 0;
        const int found = trace_from(point, children[farthest - behind.dists.begin()], depth + 1);
        if (found != -1)
            return found;
    }
}

// A box around a segment, in whole units. It is much larger than the segment, because the planes of bent
// sides enclose a little more than the corners do.
struct Bounds {
    std::array<std::int16_t, 3> low{};
    std::array<std::int16_t, 3> high{};
};

std::array<Bounds, MAX_SEGMENTS> Segment_bounds;

std::array<int, 3> whole_units(const vms_vector& v)
{
    return {fix_to_int(v.x), fix_to_int(v.y), fix_to_int(v.z)};
}

Bounds bounds_of(const segment& seg)
{
    std::array<int, 3> low = whole_units(Vertices[seg.verts[0]]);
    std::array<int, 3> high = low;
    for (const int vertex : seg.verts) {
        const auto corner = whole_units(Vertices[vertex]);
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], corner[axis]);
            high[axis] = std::max(high[axis], corner[axis]);
        }
    }

    using Limits = std::numeric_limits<std::int16_t>;
    const int margin = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]}) / 2 + 1;
    Bounds bounds;
    for (int axis = 0; axis < 3; ++axis) {
        bounds.low[axis] = static_cast<std::int16_t>(std::max<int>(low[axis] - margin, Limits::min()));
        bounds.high[axis] = static_cast<std::int16_t>(std::min<int>(high[axis] + margin, Limits::max()));
    }
    return bounds;
}

bool is_within(const Bounds& bounds, const std::array<int, 3>& point)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (point[axis] < bounds.low[axis] || point[axis] > bounds.high[axis])
            return false;
    }
    return true;
}

} // namespace

segmasks get_seg_masks(const vms_vector& point, int segnum, fix radius, const char* file, int line)
{
    if (!is_valid_segment(segnum))
        Error("segnum == %i (%i) in get_seg_masks() \ncheckp: %i,%i,%i, rad: %i \nfrom file: %s, line: %i \n"
              "Mission: %s (%i) \nPlease report this bug.\n",
              segnum, Highest_segment_index, point.x, point.y, point.z, radius, file, line,
              Current_mission ? Current_mission->filename.c_str() : "", Current_level_num);

    const SegmentPlanes& seg = Segment_planes[segnum];
    const auto [by_sphere, by_center] = seg.faces_behind(point, radius);
    return {static_cast<std::uint16_t>(by_sphere), seg.sides_behind(by_sphere), seg.sides_behind(by_center)};
}

SideDistances get_side_dists(const vms_vector& point, int segnum)
{
    const SegmentPlanes& seg = Segment_planes[segnum];
    const unsigned facemask = seg.faces_behind(point, 0).second;
    const auto behind_by = [&](int face) { return facemask & (1U << face) ? seg.plane_of(face).distance(point) : 0; };

    SideDistances result{seg.sides_behind(facemask)};
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        const fix first = behind_by(2 * sidenum);
        const fix second = behind_by(2 * sidenum + 1);
        result.dists[sidenum] = first != 0 && second != 0 ? (first + second) / 2 : first + second;
    }
    return result;
}

int trace_segs(const vms_vector& point, int segnum)
{
    Traced.clear();
    return trace_from(point, segnum, 0);
}

int find_point_seg(const vms_vector& point, int start_segnum)
{
    if (is_valid_segment(start_segnum)) {
        const int found = trace_segs(point, start_segnum);
        if (found != -1)
            return found;
    }

    const auto rough = whole_units(point);
    for (int segnum = 0; segnum <= Highest_segment_index; ++segnum) {
        if (is_within(Segment_bounds[segnum], rough) && segment_contains(segnum, point))
            return segnum;
    }
    return -1;
}

void prepare_point_location()
{
    for (int segnum = 0; segnum <= Highest_segment_index; ++segnum) {
        Segment_planes[segnum] = planes_of(Segments[segnum]);
        Segment_bounds[segnum] = bounds_of(Segments[segnum]);
    }
}
