// All the robots' paths lie in one store, each as a run of points that its object_ai_info names. New paths are
// appended; the store is compacted as it fills, and emptied when that is not enough.
#pragma once

#include "game/world/objects/object.h"

#include <array>
#include <span>

struct point_seg {
    int segnum = 0;
    vms_vector point;

    bool operator==(const point_seg&) const = default;
};

constexpr int MAX_POINT_SEGS = 2500;

extern std::array<point_seg, MAX_POINT_SEGS> Point_segs;
extern int Point_segs_free_ptr; // the first free entry; those before it are paths or garbage

// Empty when the robot has none.
std::span<const point_seg> robot_path(const object& robot);

void drop_path(object& robot);
void ai_reset_all_paths();

// Closes the gaps that replaced paths have left.
void ai_path_garbage_collect();

// The same when the store is filling; the fuller, the more often.
void maybe_ai_path_garbage_collect();

// Moves the free pointer past a path that was just found. False when that left the store nearly full, in which case
// every path was dropped.
bool claim_path_points(int count);

// After a saved game was restored: drops the paths that do not lie in the store and the mine, and sets the free
// pointer behind the others.
void recover_path_store();
