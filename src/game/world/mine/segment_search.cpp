// Breadth-first searches over the segments: the distance between two places, and every segment's depth.
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/visit_marks.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int LONGEST_LIMITED_SEARCH = 62;

struct Step {
    std::int16_t segnum = 0;
    std::int16_t depth = 0;
    std::int16_t previous = 0; // index of the step that led here
};

// A segment is queued at most once a search, so the queue never wraps and doubles as the search tree.
std::array<Step, MAX_SEGMENTS> Queue;
VisitMarks Queued;

Step make_step(int segnum, int depth, int previous)
{
    return {static_cast<std::int16_t>(segnum), static_cast<std::int16_t>(depth), static_cast<std::int16_t>(previous)};
}

void start_search(int segnum)
{
    Queued.clear();
    Queued.visit(segnum);
    Queue[0] = make_step(segnum, 0, 0);
}

// The index in Queue of the step that reaches the goal, or -1.
int search_route(int start, int goal, int max_depth, int doorway_mask)
{
    start_search(start);
    int count = 1;
    for (int index = 0; index < count; ++index) {
        const Step here = Queue[index];
        if (here.segnum == goal)
            return index;

        const segment& seg = Segments[here.segnum];
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
            const int child = seg.children[sidenum];
            if (child < 0 || Queued.visited(child) || !(side_doorway(seg, sidenum) & doorway_mask))
                continue;
            Queued.visit(child);
            Queue[count++] = make_step(child, here.depth + 1, index);

            if (max_depth == NO_DEPTH_LIMIT && child == goal)
                return count - 1;
            if (max_depth != NO_DEPTH_LIMIT && here.depth + 1 >= max_depth)
                return -1;
        }
    }
    return -1;
}

} // namespace

fix find_connected_distance(const vms_vector& p0, int seg0, const vms_vector& p1, int seg1, int max_depth,
                            int doorway_mask)
{
    // Neighbours count as connected whatever stands between them; every machine must agree on that.
    if (seg0 == seg1 || find_connect_side(Segments[seg0], Segments[seg1]) != -1)
        return vm_vec_dist_quick(p0, p1);

    const int arrival = search_route(seg0, seg1, std::min(max_depth, LONGEST_LIMITED_SEARCH), doorway_mask);
    if (arrival == -1)
        return -1;

    fix distance = 0;
    vms_vector last = p1;
    for (int index = Queue[arrival].previous; index != 0; index = Queue[index].previous) {
        const vms_vector center = compute_segment_center(Segments[Queue[index].segnum]);
        distance += vm_vec_dist_quick(last, center);
        last = center;
    }
    return distance + vm_vec_dist_quick(last, p0);
}

int set_segment_depths(int start_segnum, std::span<std::uint8_t> depths)
{
    constexpr int DEEPEST = std::numeric_limits<std::uint8_t>::max();
    if (depths[start_segnum] == 0)
        return 1;

    start_search(start_segnum);
    int count = 1;
    for (int index = 0; index < count; ++index) {
        const Step here = Queue[index];
        depths[here.segnum] = static_cast<std::uint8_t>(std::min(here.depth + 1, DEEPEST));
        for (const int child : Segments[here.segnum].children) {
            if (child >= 0 && depths[child] != 0 && Queued.visit(child))
                Queue[count++] = make_step(child, here.depth + 1, index);
        }
    }
    return depths[Queue[count - 1].segnum] + 1;
}
