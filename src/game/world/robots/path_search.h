// Finds a way from segment to segment, through the openings and doors that a traveller can pass, and writes it into
// the path store as a run of segment centres.
#pragma once

#include "game/world/mine/segment.h"
#include "game/world/robots/path_store.h"

struct PathQuery {
    int start_seg = 0;
    int end_seg = 0;           // when it is out of reach, the path leads to the last segment found
    int max_depth = 30;        // a segment this many steps away takes the place of the end
    bool random_order = false; // of the sides tried
    bool safety = false;       // adds a point in each opening, so that no corner is cut
    int avoid_seg = -1;
};

// Writes the path at Point_segs_free_ptr, without claiming it, and returns its number of points. When the store has
// no room, drops every path and returns -1.
int create_path_points(const object& traveller, PathQuery query);

// Whether the traveller can open the closed wall on that side.
bool ai_door_is_openable(const object& traveller, const segment& seg, int sidenum);

// Spreads the first `count` points over 2 * count - 1, with a new one just past each side crossed. Returns how many.
int insert_center_points(std::span<point_seg> points, int count);

// The sides in a random order.
std::array<int, SIDES_PER_SEGMENT> create_random_xlate();
