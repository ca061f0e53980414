// The sweep: what does a sphere hit first when it moves in a straight line through the mine? Physics asks
// this for every move; with a radius of zero it is the line-of-sight test.
#pragma once

#include "engine/util/fixed_vector.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/object.h"

#include <optional>
#include <span>

constexpr int MAX_FVI_SEGS = 100;

enum fvi_flags {
    FQ_CHECK_OBJS = 1,  // objects can be hit
    FQ_TRANSWALL = 2,   // pass every see-through wall
    FQ_TRANSPOINT = 4,  // pass a see-through wall where the texel hit is transparent
    FQ_GET_SEGLIST = 8, // report the segments passed
};

enum HitType {
    HIT_NONE = 0,
    HIT_WALL = 1,
    HIT_OBJECT = 2,
    HIT_BAD_P0 = 3, // the start point is not in the start segment
};

// A short run of segment numbers. What does not fit is dropped.
using SegmentList = FixedVector<int, MAX_FVI_SEGS - 1>;

inline void append_segments(SegmentList& list, const SegmentList& more)
{
    for (const int segnum : more)
        list.push_back(segnum);
}

struct fvi_query {
    vms_vector p0{};
    vms_vector p1{};
    int startseg = -1; // contains p0
    fix rad = 0;
    int thisobjnum = -1;                    // the moving object, if there is one
    std::span<const int> ignore_obj_list{}; // objects to pass through
    int flags = 0;
};

struct fvi_info {
    HitType hit_type = HIT_NONE;
    vms_vector hit_pnt{};      // where the sphere's centre stops
    int hit_seg = -1;          // contains hit_pnt; -1 when no segment does
    int hit_side = -1;         // HIT_WALL
    int hit_side_seg = -1;     // HIT_WALL: the segment whose side that is
    int hit_object = -1;       // HIT_OBJECT
    vms_vector hit_wallnorm{}; // HIT_WALL
    SegmentList seglist{};     // FQ_GET_SEGLIST
};

fvi_info find_vector_intersection(const fvi_query& query);

// The texture coordinates of a point on a face; the light is left at zero.
uvl find_hitpoint_uv(const vms_vector& point, const segment& seg, int sidenum, int facenum);

// Whether the side's texture is transparent at that point.
bool check_trans_wall(const vms_vector& point, const segment& seg, int sidenum, int facenum);

// The same for the overlay alone, as it is turned. The point is taken to lie on the side's first face.
bool overlay_is_transparent_at(const vms_vector& point, const segment& seg, int sidenum);

struct MineFace {
    int segnum = -1;
    int sidenum = -1;
    int facenum = -1;
};

// The first face of the mine's outer boundary that the sphere pokes through. Doors and other walls between
// two segments do not count.
std::optional<MineFace> sphere_intersects_wall(const vms_vector& center, int segnum, fix radius);

inline std::optional<MineFace> object_intersects_wall_d(const object& obj)
{
    return sphere_intersects_wall(obj.pos, obj.segnum, obj.size);
}

inline bool object_intersects_wall(const object& obj)
{
    return object_intersects_wall_d(obj).has_value();
}
