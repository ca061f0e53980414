// Decides with which visible segment each object is drawn, and in which order.
#pragma once

#include <cstdint>
#include <span>

// After build_segment_list. An object that reaches into a segment nearer the eye is drawn with that one.
void build_object_lists();

// The object numbers for an entry of Render_list, the farthest from the eye first.
std::span<const std::int16_t> segment_object_list(int entry);
