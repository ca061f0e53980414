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
