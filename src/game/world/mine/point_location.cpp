// Whether a point or a sphere lies inside a segment, and which segment holds a point.
#include "engine/util/error.h"
#include "engine/util/log.h"
#include "game/assets/mission.h"
#include "game/state/game_mode.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/visit_marks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool is_behind(fix distance)
{
    return distance < -PLANE_TOLERANCE;
}

// A point's distances from the planes of one side. A quad has only the first.
struct PlaneDistances {
    std::array<fix, 2> dists{};
    int num_faces = 1;
    int faces_to_leave = 1; // behind this many planes is outside: both, where the side's crease points inwards

    // Bit 0 and bit 1 for the faces that a sphere around the point reaches behind.
    unsigned faces_behind(fix radius) const
    {
        const unsigned first = is_behind(dists[0] - radius) ? 1 : 0;
        return num_faces == 2 && is_behind(dists[1] - radius) ? first | 2 : first;
    }

    bool behind_side(fix radius) const
    {
        const unsigned faces = faces_behind(radius);
        return faces_to_leave == 1 ? faces != 0 : faces == 3;
    }
};

PlaneDistances measure_side(const vms_vector& point, int segnum, int sidenum, const char* file, int line)
{
    const auto& normals = Segments[segnum].sides[sidenum].normals;
    const SideFaces faces = create_abs_vertex_lists(segnum, sidenum, file, line);
    const vms_vector& origin = Vertices[plane_vertex(faces)];
    const fix first = vm_dist_to_plane(point, normals[0], origin);
    if (faces.num_faces == 1)
        return {.dists = {first, 0}};

    const auto& v = faces.verts;
    const fix bend = v[4] < v[1] ? vm_dist_to_plane(Vertices[v[4]], normals[0], origin)
                                 : vm_dist_to_plane(Vertices[v[1]], normals[1], origin);
    return {{first, vm_dist_to_plane(point, normals[1], origin)}, 2, bend > PLANE_TOLERANCE ? 1 : 2};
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

    segmasks masks;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        const PlaneDistances planes = measure_side(point, segnum, sidenum, file, line);
        masks.facemask |= planes.faces_behind(radius) << (2 * sidenum);
        if (planes.behind_side(radius))
            masks.sidemask |= 1 << sidenum;
        if (planes.behind_side(0))
            masks.centermask |= 1 << sidenum;
    }
    return masks;
}

SideDistances get_side_dists(const vms_vector& point, int segnum)
{
    SideDistances result;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        const PlaneDistances planes = measure_side(point, segnum, sidenum, __FILE__, __LINE__);
        if (planes.behind_side(0))
            result.centermask |= 1 << sidenum;

        fix sum = 0;
        int count = 0;
        for (const fix distance : planes.dists) {
            if (is_behind(distance)) {
                sum += distance;
                ++count;
            }
        }
        result.dists[sidenum] = count == 2 ? sum / 2 : sum;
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

void measure_segment_bounds()
{
    for (int segnum = 0; segnum <= Highest_segment_index; ++segnum)
        Segment_bounds[segnum] = bounds_of(Segments[segnum]);
}
