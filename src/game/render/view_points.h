// The mine's vertices in view space. Each is rotated at most once for a view, however many segments share it.
#pragma once

#include "engine/graphics/g3.h"
#include "game/world/mine/segment.h"

#include <array>
#include <cstdint>
#include <span>

// By vertex number; valid once rotate_list has been given the vertex in this view.
extern std::array<g3_point, MAX_VERTICES> Segment_points;

// The clip codes of several points.
struct ClipCodes {
    std::uint8_t all = 0xFF; // those that every point has: nonzero when the whole shape is out of view
    std::uint8_t any = 0;
};

// Begins a view: forgets what has been rotated.
void render_start_frame();

ClipCodes rotate_list(std::span<const int> vertex_numbers);

// Of points that have been rotated.
void project_list(std::span<const int> vertex_numbers);
