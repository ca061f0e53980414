// Finds the segments that can be seen from the eye, by walking through every side that can be seen through and
// narrowing a window of the canvas at each. The list that results is drawn from its last entry to its first.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "engine/util/fixed_vector.h"

#include <cstdint>

constexpr int MAX_RENDER_SEGS = 500;

// Pixels of the current canvas, edges included.
struct render_window {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bot = 0;

    bool operator==(const render_window&) const = default;
};

struct VisibleSegment {
    std::int16_t segnum = 0;
    std::int16_t depth = 0; // the pass of the walk that reached it
    render_window window;   // all that is seen of it lies within
};

// Breadth first from the eye's segment; no segment is in it twice.
extern FixedVector<VisibleSegment, MAX_RENDER_SEGS> Render_list;

// The entries from this one on were reached, but the walk ended before it had looked beyond them.
extern int first_terminal_seg;

// The walk's greatest number of passes. Below 1, only the first segment is listed.
extern int Render_depth;

extern vms_vector Viewer_eye;

// In a view that is set, after render_start_frame.
void build_segment_list(int start_segnum);

// The segment's index in Render_list, or -1.
int render_position(int segnum);
