// The mine: a graph of six-sided cells (segments) that share their corner points.
// The level reader fills these tables; their geometry then stays fixed until the next level.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int MAX_SEGMENTS = 9000;
constexpr int MAX_VERTICES = 36000;
constexpr int SIDES_PER_SEGMENT = 6;
constexpr int VERTICES_PER_SEGMENT = 8;
constexpr int VERTICES_PER_SIDE = 4;

// Values of segment::children that name no segment.
constexpr int CHILD_NONE = -1;    // solid rock
constexpr int CHILD_OUTSIDE = -2; // the mine's exit

// side::tmap_num2 holds a texture number (0 for none) below two bits of quarter turns.
constexpr int OVERLAY_TEXTURE_MASK = 0x3fff;
constexpr int OVERLAY_ROTATION_MASK = 0xc000;
constexpr int OVERLAY_ROTATION_SHIFT = 14;

constexpr int overlay_rotation(int tmap_num2)
{
    return (tmap_num2 & OVERLAY_ROTATION_MASK) >> OVERLAY_ROTATION_SHIFT;
}

// The sides of a segment, as seen by someone who has the segment's own orientation.
enum SideName { SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM, SIDE_AHEAD, SIDE_BEHIND };

enum side_type : std::int8_t {
    SIDE_IS_QUAD = 1,   // one flat face
    SIDE_IS_TRI_02 = 2, // two triangles that share corners 0 and 2
    SIDE_IS_TRI_13 = 3, // two triangles that share corners 1 and 3
};

enum segment_special : std::uint8_t {
    SEGMENT_IS_NOTHING = 0,
    SEGMENT_IS_FUELCEN = 1,
    SEGMENT_IS_IDLE_STATION = 2, // refills like a fuel centre but gives nothing
    SEGMENT_IS_CONTROLCEN = 3,
    SEGMENT_IS_ROBOTMAKER = 4,
};

// What a side lets through; see side_doorway().
constexpr int WID_FLY_FLAG = 1;      // objects pass
constexpr int WID_RENDER_FLAG = 2;   // the side is drawn
constexpr int WID_RENDPAST_FLAG = 4; // what lies behind it can be seen
constexpr int WID_OUTSIDE_FLAG = 8;  // it leads out of the mine

// Texture coordinates and light of one corner of a side.
struct uvl {
    fix u = 0;
    fix v = 0;
    fix l = 0;
};

struct side {
    side_type type = SIDE_IS_QUAD;
    std::int16_t wall_num = -1;
    std::int16_t tmap_num = 0;
    std::int16_t tmap_num2 = 0;
    std::array<uvl, VERTICES_PER_SIDE> uvls{}; // in Side_to_verts order
    std::array<vms_vector, 2> normals{};       // one a face, pointing inwards; a quad has its one twice
};

struct segment {
    std::int16_t objects = -1; // head of the list that runs through object::next
    std::int16_t value = 0;    // station number of a special segment
    std::array<std::int16_t, SIDES_PER_SEGMENT> children{CHILD_NONE, CHILD_NONE, CHILD_NONE,
                                                         CHILD_NONE, CHILD_NONE, CHILD_NONE};
    std::array<side, SIDES_PER_SEGMENT> sides{};
    std::array<int, VERTICES_PER_SEGMENT> verts{};
    segment_special special = SEGMENT_IS_NOTHING;
    std::int8_t matcen_num = -1;
    fix static_light = 0;
};

// The corners of each side, as indices into segment::verts.
constexpr std::array<std::array<int, VERTICES_PER_SIDE>, SIDES_PER_SEGMENT> Side_to_verts{
    {{7, 6, 2, 3}, {0, 4, 7, 3}, {0, 1, 5, 4}, {2, 6, 5, 1}, {4, 5, 6, 7}, {3, 2, 1, 0}}};

constexpr std::array<int, SIDES_PER_SEGMENT> Side_opposite{SIDE_RIGHT, SIDE_BOTTOM, SIDE_LEFT,
                                                           SIDE_TOP,   SIDE_BEHIND, SIDE_AHEAD};

// A level writes each of its segments whole, and nothing reads past them: there the entries are zeros or what an
// earlier level left.
union SegmentTable {
    constexpr SegmentTable() {} // begins no member, so the storage keeps its zeros
    std::array<segment, MAX_SEGMENTS> segments;
};
extern SegmentTable Segment_table;
inline constexpr std::array<segment, MAX_SEGMENTS>& Segments = Segment_table.segments;
extern std::array<vms_vector, MAX_VERTICES> Vertices;
extern int Num_segments;
extern int Num_vertices;
extern int Highest_segment_index;

// Counts the mines loaded so far. Code that calls something which may load another level (a trigger, the
// countdown) compares it before and after.
extern int Mine_generation;

inline std::span<segment> level_segments()
{
    return std::span(Segments).first(Num_segments);
}

inline int segment_number(const segment& seg)
{
    return static_cast<int>(&seg - Segments.data());
}

inline bool is_valid_segment(int segnum)
{
    return segnum >= 0 && segnum <= Highest_segment_index;
}

constexpr bool is_valid_side(int sidenum)
{
    return sidenum >= 0 && sidenum < SIDES_PER_SEGMENT;
}
