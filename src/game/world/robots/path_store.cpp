/*
 * Keeps every robot's path in one array and wins back the entries that replaced paths leave
 * behind. claim_path_points moves the shared free pointer past a new path, and the robot's
 * hide_index and path_length name its run. Compaction slides the owned runs to the front and
 * updates those indices, so a span from robot_path does not hold across it. Dropping all paths
 * ends in a compaction that finds no owners, which sets the free pointer to 0.
 */
#include "game/world/robots/path_store.h"

#include "engine/util/fixed_vector.h"
#include "game/state/game_clock.h"
#include "game/world/mine/segment.h"
#include "game/world/robots/ai.h"

#include <algorithm>

std::array<point_seg, MAX_POINT_SEGS> Point_segs;
int Point_segs_free_ptr = 0;

namespace {

// Entries in use.
constexpr int STORE_FULL = MAX_POINT_SEGS - 60;
constexpr int STORE_CRITICAL = MAX_POINT_SEGS - 30;

// Ticks between compactions, when the store is three quarters and half full.
constexpr int EAGER_COMPACTION = 16;
constexpr int LAZY_COMPACTION = 256;

int Last_tick_garbage_collected = 0;

bool owns_path(const object& obj)
{
    return obj.type == OBJ_ROBOT && has_robot_mind(obj) && obj.ai_info.path_length != 0;
}

// Also false when the tick count is below the last compaction's, so a count that has started over
// does not hold back the next one.
bool compacted_within(int ticks)
{
    return d_tick_count >= Last_tick_garbage_collected && d_tick_count <= Last_tick_garbage_collected + ticks;
}

} // namespace

std::span<const point_seg> robot_path(const object& robot)
{
    const object_ai_info& ai = robot.ai_info;
    // The whole run must lie in the store: index 2490 with length 10 ends at 2500 and passes, with
    // length 11 it gives an empty span.
    if (ai.hide_index < 0 || ai.path_length < 0 || ai.hide_index + ai.path_length > MAX_POINT_SEGS)
        return {};
    return std::span(Point_segs).subspan(ai.hide_index, ai.path_length);
}

void drop_path(object& robot)
{
    robot.ai_info.hide_index = -1;
    robot.ai_info.path_length = 0;
}

void ai_reset_all_paths()
{
    for (object& obj : object_slots())
        if (has_robot_mind(obj))
            drop_path(obj);
    ai_path_garbage_collect();
}

void ai_path_garbage_collect()
{
    Last_tick_garbage_collected = d_tick_count;

    FixedVector<object*, MAX_OBJECTS> owners;
    for (object& obj : object_slots())
        if (owns_path(obj))
            owners.push_back(&obj);
    // In order of position, each path moves forward or stays, so the copying below does not
    // overwrite one that is still to come. The pointer settles the order of equal indices.
    std::ranges::sort(owners, {}, [](const object* robot) { return std::pair(robot->ai_info.hide_index, robot); });

    int used = 0;
    for (object* robot : owners) {
        // Only a path from a file or from another machine can lie outside the store or across another one.
        const std::span<const point_seg> path = robot_path(*robot);
        // An index below used means that the start of this path has already been overwritten.
        if (path.empty() || robot->ai_info.hide_index < used) {
            drop_path(*robot);
            continue;
        }
        robot->ai_info.hide_index = static_cast<std::int16_t>(used);
        for (const point_seg& point : path)
            Point_segs[used++] = point;
    }
    Point_segs_free_ptr = used;
}

void maybe_ai_path_garbage_collect()
{
    const int used = Point_segs_free_ptr;
    if (used > STORE_CRITICAL) {
        // Above 2470 entries, a compaction in this tick or the last one has not helped, so all
        // paths go.
        if (compacted_within(1))
            ai_reset_all_paths();
        else
            ai_path_garbage_collect();
    } else if (used > MAX_POINT_SEGS / 2) {
        // Above 1875 entries this compacts if the last time was more than 16 ticks ago, above 1250
        // if it was more than 256.
        if (!compacted_within(used > MAX_POINT_SEGS * 3 / 4 ? EAGER_COMPACTION : LAZY_COMPACTION))
            ai_path_garbage_collect();
    }
}

bool claim_path_points(int count)
{
    Point_segs_free_ptr += count;
    if (Point_segs_free_ptr <= STORE_FULL)
        return true;
    // The path just found goes with the rest: the free pointer is back at 0, and the next path is
    // written over it.
    ai_reset_all_paths();
    return false;
}

void recover_path_store()
{
    Point_segs_free_ptr = 0;
    for (object& obj : object_slots()) {
        if (!owns_path(obj))
            continue;
        const std::span<const point_seg> path = robot_path(obj);
        if (path.empty() || !std::ranges::all_of(path, is_valid_segment, &point_seg::segnum))
            drop_path(obj);
        else
            Point_segs_free_ptr = std::max(Point_segs_free_ptr, obj.ai_info.hide_index + obj.ai_info.path_length);
    }
}
