/*
 * Searches the mine breadth first and turns the result into points in the path store.
 * create_path_points settles the query, runs search and checks that the free part of Point_segs
 * has room. search leaves its steps in the shared queue, each with the index of the one before it,
 * and write_segment_centers follows those links, so the queue must not change between the two. For
 * a safe path, insert_center_points then spreads the points to make room for the openings.
 */
#include "game/world/robots/path_search.h"

#include "engine/fixmath/random.h"
#include "engine/util/fixed_vector.h"
#include "game/assets/robot_ids.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/visit_marks.h"
#include "game/world/robots/ai_move.h"

#include <utility>

namespace {

using SideOrder = std::array<int, SIDES_PER_SEGMENT>;
constexpr SideOrder SIDES_IN_ORDER{0, 1, 2, 3, 4, 5};

struct SearchStep {
    int segnum;
    int from; // the step before, as an index into the queue
    int depth;
};

VisitMarks marks;
// A segment is marked as it is pushed, so it enters at most once and MAX_SEGMENTS entries are
// enough. Nothing is taken out, because later steps refer to earlier ones by index.
FixedVector<SearchStep, MAX_SEGMENTS> queue;

// Whether the traveller can open the closed wall on that side.
bool ai_door_is_openable(const object& traveller, const segment& seg, int sidenum)
{
    const wall* w = wall_on_side(seg, sidenum);
    if (!w)
        return false;
    if (&traveller == ConsoleObject)
        return w->type == WALL_DOOR;
    return (traveller.id == ROBOT_DOOR_OPENER || traveller.ai_info.behavior == AIB_RUN_FROM) && is_plain_door(*w);
}

bool can_pass(const object& traveller, const segment& seg, int sidenum)
{
    return (side_doorway(seg, sidenum) & WID_FLY_FLAG) || ai_door_is_openable(traveller, seg, sidenum);
}

// The sides in a random order.
std::array<int, SIDES_PER_SEGMENT> create_random_xlate()
{
    SideOrder sides = SIDES_IN_ORDER;
    for (int& side : sides)
        std::swap(side, sides[d_rand_below(SIDES_PER_SEGMENT)]);
    return sides;
}

// Breadth first. Returns the last step of the path.
SearchStep search(const object& traveller, const PathQuery& query)
{
    const SideOrder sides = query.random_order ? create_random_xlate() : SIDES_IN_ORDER;
    marks.clear();
    // Marked as visited beforehand, so no step leads into it. It is ignored when it is also the
    // end, which could then never be reached.
    if (is_valid_segment(query.avoid_seg) && query.avoid_seg != query.end_seg)
        marks.visit(query.avoid_seg);
    marks.visit(query.start_seg);
    queue.clear();
    // The -1 tells write_segment_centers where to stop.
    queue.push_back({query.start_seg, -1, 0});

    for (int current = 0; current < std::ssize(queue); ++current) {
        const SearchStep step = queue[current];
        // Depths never fall along the queue, so when the first step at the limit comes up, all the
        // nearer segments have been looked at.
        if (step.depth == query.max_depth)
            break;
        // Odd, and kept: the end is given up as soon as any segment at the depth limit has been found.
        if (step.segnum == query.end_seg && queue.back().depth != query.max_depth)
            return step;

        const segment& seg = Segments[step.segnum];
        for (const int sidenum : sides) {
            const int child = seg.children[sidenum];
            if (child >= 0 && !marks.visited(child) && can_pass(traveller, seg, sidenum)) {
                marks.visit(child);
                queue.push_back({child, current, step.depth + 1});
            }
        }
    }
    // The last entry is as deep as any in the queue, so a failed search still gives a path to one
    // of the farthest segments found.
    return queue.back();
}

void write_segment_centers(std::span<point_seg> points, SearchStep step)
{
    while (true) {
        // The depth is the index, so the points lie in order from the start although the links run
        // back from the end.
        points[step.depth] = {step.segnum, compute_segment_center(Segments[step.segnum])};
        if (step.from == -1)
            return;
        step = queue[step.from];
    }
}

point_seg point_past_opening(const point_seg& from, int to_segnum)
{
    const segment& seg = Segments[from.segnum];
    // A negative result falls back to side 0, which keeps the index valid.
    const int sidenum = std::max(find_connect_side(Segments[to_segnum], seg), 0);
    const vms_vector opening = compute_center_point_on_side(seg, sidenum);
    const vms_vector approach = vm_vec_sub(opening, from.point);
    // Goes on by a sixteenth of the approach: from a centre 16 units away, the point lies 1 unit
    // past the opening.
    return {to_segnum, vm_vec_scale_add(opening, approach, FIX_ONE / 16)};
}

// Spreads the first `count` points over 2 * count - 1, with a new one just past each side crossed. Returns how many.
int insert_center_points(std::span<point_seg> points, int count)
{
    // Runs from the back so that no point is overwritten before it has moved. With 3 points, point
    // 2 goes to place 4 and a new one to 3, then point 1 goes to 2 and a new one to 1.
    for (int k = count - 1; k > 0; --k) {
        points[2 * k] = points[k];
        points[2 * k - 1] = point_past_opening(points[k - 1], points[2 * k].segnum);
    }
    return 2 * count - 1;
}

} // namespace

int create_path_points(const object& traveller, PathQuery query)
{
    if (has_robot_mind(traveller) && traveller.ai_info.behavior == AIB_RUN_FROM) {
        query.random_order = true;
        query.avoid_seg = ConsoleObject->segnum;
    }

    const SearchStep last = search(traveller, query);
    const int count = last.depth + 1;
    const std::span<point_seg> room = std::span(Point_segs).subspan(Point_segs_free_ptr);
    // A safe path of 5 points grows to 9 and is asked to find 12 free entries, so three are left
    // over.
    if (std::ssize(room) < (query.safety ? 2 * count + 2 : count)) {
        ai_reset_all_paths();
        return -1;
    }
    write_segment_centers(room, last);
    return query.safety ? insert_center_points(room, count) : count;
}
