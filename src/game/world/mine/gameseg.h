// Questions about the mine's geometry: centres, faces and normals, which segment holds a point, and how far
// apart two places are along the tunnels.
#pragma once

#include "game/world/mine/segment.h"

#include <array>
#include <cstdint>
#include <span>

// A point this close to a plane (raw fix units) lies on it.
constexpr fix PLANE_TOLERANCE = 250;

// The corners of a side's faces: four for a quad, three and three for two triangles.
struct SideFaces {
    int num_faces = 1;
    std::array<int, 6> verts{};

    std::span<const int> face(int facenum) const
    {
        return std::span(verts).subspan(3 * facenum, num_faces == 1 ? 4 : 3);
    }
};

// A set bit means "behind that face or side".
struct segmasks {
    std::uint16_t facemask = 0;  // bit 2 * side + face: the sphere reaches behind the face's plane
    std::uint8_t sidemask = 0;   // the sphere reaches behind the side
    std::uint8_t centermask = 0; // its centre does; zero exactly when the point is in the segment
};

// How far a point lies behind each side: negative, or 0 when it is not behind.
struct SideDistances {
    std::uint8_t centermask = 0;
    std::array<fix, SIDES_PER_SEGMENT> dists{};
};

// Centres and sides

vms_vector compute_segment_center(const segment& seg);
vms_vector compute_center_point_on_side(const segment& seg, int sidenum);
vms_matrix extract_orient_from_segment(const segment& seg);

// A point between the centre and a random corner, at most half way. Draws from d_rand twice.
vms_vector pick_random_point_in_seg(int segnum);

// The side of `other` that leads to `base`, or -1.
int find_connect_side(const segment& base, const segment& other);

std::array<int, VERTICES_PER_SIDE> get_side_verts(int segnum, int sidenum);
int get_num_faces(const side& s);

// The faces as corners of the side (0..3), which index side::uvls.
SideFaces create_all_vertnum_lists(int segnum, int sidenum);

// The faces as indices into Vertices. The last two arguments name the caller in a fatal message.
SideFaces create_abs_vertex_lists(int segnum, int sidenum, const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE());

// The vertex from which distances to a side's faces are measured. Both segments at a side pick the same one.
int plane_vertex(const SideFaces& faces);

// Side set-up, after the vertices and segments are in place

void validate_segment_all();

// Point location

// Tests a sphere against a segment. A segment number outside the mine is fatal and names the caller.
segmasks get_seg_masks(const vms_vector& point, int segnum, fix radius, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE());

inline bool segment_contains(int segnum, const vms_vector& point, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE())
{
    return get_seg_masks(point, segnum, 0, file, line).centermask == 0;
}

SideDistances get_side_dists(const vms_vector& point, int segnum);

// Walks from a segment towards the point; the segment that contains it, or -1.
int trace_segs(const vms_vector& point, int segnum);

// The segment that contains the point, or -1. Starts near `start_segnum` unless that is -1.
int find_point_seg(const vms_vector& point, int start_segnum);

// Renews the planes and bounding boxes from which the functions above work. validate_segment_all() does
// this; call it only after moving a vertex by hand.
void prepare_point_location();

// Distances

constexpr int NO_DEPTH_LIMIT = -1;

// The length of the way from p0 to p1 through segment centres, using sides that have one of the WID_ flags
// in `doorway_mask`; -1 when there is none within `max_depth` segments.
fix find_connected_distance(const vms_vector& p0, int seg0, const vms_vector& p1, int seg1, int max_depth,
                            int doorway_mask);

// Numbers the segments whose byte is not zero by their steps from the start (which gets 1), up to 255.
// Returns the largest number plus one.
int set_segment_depths(int start_segnum, std::span<std::uint8_t> depths);
