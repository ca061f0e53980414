// The automap's wire frame: every edge of the known part of the mine once, with its colour and the faces that meet in
// it. It is built when the map opens, from the mine and Automap_visited.
#pragma once

#include "game/world/mine/segment.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

enum automap_edge_flags : std::uint8_t {
    EF_USED = 0x01,
    EF_DEFINING = 0x02, // a corner of the shape, and not a seam in a flat surface
    EF_FRONTIER = 0x04, // also an edge of a segment that has not been seen
    EF_SECRET = 0x08,   // of a hidden door or closed wall, which passes for plain rock
    EF_GRATE = 0x10,    // a diagonal of a wall that can be seen through
    EF_NO_FADE = 0x20,  // as bright far away as near by
    EF_TOO_FAR = 0x40,  // beyond the viewing distance
};

struct EdgeFace {
    std::int16_t segnum = 0;
    std::uint8_t side = 0;

    const vms_vector& normal() const { return Segments[segnum].sides[side].normals[0]; }
};

struct automap_edge {
    std::array<int, 2> verts{}; // the lower number first
    std::array<EdgeFace, 4> faces{};
    std::uint8_t num_faces = 0;
    std::uint8_t flags = 0;
    std::uint8_t color = 0;

    std::span<const EdgeFace> used_faces() const { return std::span(faces).first(num_faces); }
};

using AutomapEdges = std::vector<automap_edge>;

// The palette index of plain walls.
int automap_wall_color();

AutomapEdges automap_build_edge_list();

// Hides the edges more than so many segments from the player, by the depths in Automap_visited.
void adjust_segment_limit(AutomapEdges& edges, int limit);
