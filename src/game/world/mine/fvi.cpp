/*
 * Traces a sphere along a straight move through the mine and reports the closest object or wall
 * that it touches, the contact point and the segment where the move ends. find_vector_intersection
 * checks the start, lets a Sweep search from segment to segment, and has locate_end settle the
 * final segment before the result is copied out. Within a Sweep, search tests a segment's objects
 * and then its faces; a face that is met either leads into the next segment, through enter, or
 * counts as a hit. sphere_intersects_wall is a separate search for a sphere at rest.
 */
#include "game/world/mine/fvi.h"

#include "game/assets/robot_info.h"
#include "game/state/cheats.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/mine/contact.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/collide.h"
#include "game/world/weapons/laser.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int NO_ENTRY_SEGMENT = -1;

bool has_face(unsigned facemask, int sidenum, int facenum)
{
    // The mask has two bits for each side: face 1 of side 3 is bit 7.
    return (facemask & (1U << (2 * sidenum + facenum))) != 0;
}

bool is_melee_robot(const object& obj)
{
    return obj.type == OBJ_ROBOT && Robot_info[obj.id].attack_type != 0;
}

bool can_touch(const object& mover, const object& other)
{
    // An entry in either direction of the table is enough.
    if (!CollisionResult[mover.type][other.type] && !CollisionResult[other.type][mover.type])
        return false;
    if (mover.type == OBJ_ROBOT && other.type == OBJ_ROBOT)
        return is_melee_robot(mover) && is_melee_robot(other);
    return true;
}

// Melee robots shrink so that they get close enough to strike, and ships so that they can pass their friends.
fix contact_radius(const object& obj, fix radius, const object* opposite)
{
    if (is_melee_robot(obj))
        return radius * 3 / 4;
    // Without an opposite object a ship keeps its full radius. Both objects are shrunk in turn, so
    // two ships of radius 4 touch when their centres are 4 apart, not 8.
    if (obj.type != OBJ_PLAYER || !opposite)
        return radius;

    const bool friendly_shot =
        game_mode_has(GM_MULTI_COOP) && opposite->type == OBJ_WEAPON && opposite->laser_info.parent_type == OBJ_PLAYER;
    return opposite->type == OBJ_PLAYER || friendly_shot ? radius / 2 : radius;
}

// The largest possible distance stands for no contact yet, so the first one found is taken without
// a special case.
struct Hit {
    HitType type = HIT_NONE;
    vms_vector point{};
    fix distance = std::numeric_limits<fix>::max();
    bool is_straight = false; // the distance is that of the point from the start, rather than along the move
    int objnum = -1;
    int sidenum = -1;
    int side_segnum = -1;
    vms_vector wall_normal{};
};

// What the search found in one segment and in those it entered from there.
struct Outcome {
    Hit hit;
    int segnum = -1; // where the move ends, as far as is known
    SegmentList path;
};

// One query. It spreads from the start segment through every open side that the sphere reaches, and the
// closest contact wins; of two equally close ones, the one found first.
class Sweep {
public:
    // Keeps a reference to the query, which must outlive the Sweep. The start segment is marked as
    // visited at once, so that no later segment leads back into it.
    explicit Sweep(const fvi_query& query)
        : query_(query), mover_(query.thisobjnum >= 0 ? &Objects[query.thisobjnum] : nullptr)
    {
        visited_.push_back(query.startseg);
    }

    // A second run does not enter the segments that the first one entered.
    Outcome run(fix radius)
    {
        radius_ = radius;
        // A mover that does not collide with walls is a mere point to them, but meets objects with
        // its full radius.
        wall_radius_ = mover_ && !CollisionResult[mover_->type][OBJ_WALL] ? 0 : radius;
        out_of_room_ = false;
        return search(query_.startseg, NO_ENTRY_SEGMENT);
    }

    // The last segment whose wall was hit at a point outside that segment, or -1.
    int overreached_segment() const { return overreached_segnum_; }

private:
    // The search within one segment. Its outcome is the very one that search() returns, which saves a copy.
    struct Visit {
        Visit(int segnum, Outcome& best) : segnum(segnum), best(best) {}

        int segnum;
        Outcome& best;
        int open_end = -1; // where the move ends if nothing is hit
        SegmentList open_path;
    };

    Outcome search(int segnum, int entry_segnum);
    void test_objects(Visit& visit);
    void test_faces(Visit& visit, int entry_segnum);
    bool is_obstacle(int objnum) const;
    bool passes(const vms_vector& point, int segnum, int sidenum, int facenum) const;
    void enter(Visit& visit, int child);
    void hit_wall(Visit& visit, int sidenum, const Face& face, const vms_vector& point);

    const fvi_query& query_;
    const object* mover_;
    std::optional<Ray> ray_; // made for the first object that could be hit: it costs a square root
    fix radius_ = 0;
    fix wall_radius_ = 0;
    SegmentList visited_;
    bool out_of_room_ = false;
    int searches_ = 0;
    int overreached_segnum_ = -1;
};

Outcome Sweep::search(int segnum, int entry_segnum)
{
    // Counted over both runs, so the start segment of a second run is not treated as the first.
    const bool is_first = searches_++ == 0;
    Outcome best;
    Visit visit(segnum, best);
    best.path.push_back(segnum);

    // Objects come before faces. A later contact must be strictly closer to replace an earlier
    // one, so an object wins over a wall at the same distance.
    if (query_.flags & FQ_CHECK_OBJS)
        test_objects(visit);
    test_faces(visit, entry_segnum);

    if (best.hit.type != HIT_NONE) {
        // Still unknown after contact with an object of this segment, or with a wall at a point
        // outside the segment. The fallback is a guess that locate_end checks.
        if (best.segnum == -1)
            best.segnum = overreached_segnum_ != -1 ? overreached_segnum_ : visit.open_end;
        return best;
    }

    best.hit.point = query_.p1;
    best.segnum = visit.open_end;
    // A segment that neither holds the end nor leads to it drops out of the path. The very first
    // one stays, as the path starts there.
    if (visit.open_end == -1 && !is_first)
        best.path.clear();
    else
        append_segments(best.path, visit.open_path);
    return best;
}

bool Sweep::is_obstacle(int objnum) const
{
    const object& other = Objects[objnum];
    if ((other.flags & OF_SHOULD_BE_DEAD) || objnum == query_.thisobjnum ||
        std::ranges::count(query_.ignore_obj_list, objnum) != 0)
        return false;
    // Without a mover, whatever passed the tests above is an obstacle.
    return !mover_ || (can_touch(*mover_, other) && !laser_are_related(objnum, query_.thisobjnum));
}

void Sweep::test_objects(Visit& visit)
{
    for (int objnum = Segments[visit.segnum].objects; objnum != -1; objnum = Objects[objnum].next) {
        if (!is_obstacle(objnum))
            continue;
        if (!ray_)
            ray_.emplace(query_.p0, query_.p1);

        const object& other = Objects[objnum];
        // Two spheres meet where a ray meets a single sphere with the sum of their radii. Each
        // radius can depend on the other object, so it is worked out anew for each pair.
        const fix own_radius = mover_ ? contact_radius(*mover_, radius_, &other) : radius_;
        const auto contact =
            check_ray_to_sphere(*ray_, other.pos, own_radius + contact_radius(other, other.size, mover_));
        if (contact && contact->distance < visit.best.hit.distance)
            visit.best.hit = {
                .type = HIT_OBJECT, .point = contact->point, .distance = contact->distance, .objnum = objnum};
    }
}

void Sweep::test_faces(Visit& visit, int entry_segnum)
{
    const int segnum = visit.segnum;
    const segmasks at_end = get_seg_masks(query_.p1, segnum, wall_radius_);
    if (at_end.centermask == 0)
        visit.open_end = segnum;
    // At its end the sphere reaches no face of this segment, so there is nothing to hit and
    // nowhere further to go.
    if (at_end.facemask == 0)
        return;
    const segmasks at_start = get_seg_masks(query_.p0, segnum, wall_radius_);

    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        const int child = Segments[segnum].children[sidenum];
        // Does not go back through the side it came in by. The test for a real child matters in
        // the start segment, where an entry of -1 would otherwise match a side whose child is -1
        // and leave its wall untested.
        if (child >= 0 && child == entry_segnum)
            continue;
        for (int facenum = 0; facenum < 2 && !out_of_room_; ++facenum) {
            if (!has_face(at_end.facemask, sidenum, facenum))
                continue;

            const Face face = get_face(segnum, sidenum, facenum);
            const bool starts_in_plane = has_face(at_start.facemask, sidenum, facenum);
            // If the sphere reaches the plane of the face from the start, while its centre lies
            // beside the face, it can only meet an edge, and the edge test takes the place of the
            // face test.
            const unsigned beside = starts_in_plane ? check_point_to_face(query_.p0, face) : 0;
            const auto point = beside ? check_line_to_edge(query_.p0, query_.p1, face, beside, wall_radius_)
                                      : check_line_to_face(query_.p0, query_.p1, face, wall_radius_);
            if (!point)
                continue;
            if (passes(*point, segnum, sidenum, facenum))
                enter(visit, child);
            else
                hit_wall(visit, sidenum, face, *point);
        }
    }
}

bool Sweep::passes(const vms_vector& point, int segnum, int sidenum, int facenum) const
{
    const segment& seg = Segments[segnum];
    if (seg.children[sidenum] < 0)
        return false;
    if (cheats.ghosty && query_.thisobjnum == local_player().objnum)
        return true;

    // Only a side that can be seen and seen past, but not flown through, depends on the query's
    // flags: FQ_TRANSWALL lets the move through anywhere, FQ_TRANSPOINT only where
    // check_trans_wall agrees for that point. For other sides the fly flag decides.
    const int doorway = side_doorway(seg, sidenum);
    if (doorway != (WID_RENDER_FLAG | WID_RENDPAST_FLAG))
        return (doorway & WID_FLY_FLAG) != 0;
    return (query_.flags & FQ_TRANSWALL) ||
           ((query_.flags & FQ_TRANSPOINT) && check_trans_wall(point, seg, sidenum, facenum));
}

void Sweep::enter(Visit& visit, int child)
{
    if (visited_.contains(child))
        return;
    if (visited_.full()) {
        // Ends the face loops of this segment and of those still waiting further up the recursion.
        out_of_room_ = true;
        return;
    }
    visited_.push_back(child);

    const Outcome beyond = search(child, visit.segnum);
    if (beyond.hit.type == HIT_NONE) {
        if (beyond.segnum != -1)
            visit.open_end = beyond.segnum;
        visit.open_path.clear(); // copies only the segments in use
        append_segments(visit.open_path, beyond.path);
        return;
    }

    // An object hit carries its distance along the move. Here it is measured again, straight from
    // the start, so that it compares with wall hits; the flag set below saves doing so at each
    // level on the way back.
    const fix distance = beyond.hit.is_straight ? beyond.hit.distance : vm_vec_dist(beyond.hit.point, query_.p0);
    if (distance >= visit.best.hit.distance)
        return;
    visit.best.hit = beyond.hit;
    visit.best.hit.distance = distance;
    visit.best.hit.is_straight = true;
    if (beyond.segnum != -1)
        visit.best.segnum = beyond.segnum;
    append_segments(visit.best.path, beyond.path);
}

void Sweep::hit_wall(Visit& visit, int sidenum, const Face& face, const vms_vector& point)
{
    const fix distance = vm_vec_dist(point, query_.p0);
    if (distance >= visit.best.hit.distance)
        return;

    visit.best.hit = {.type = HIT_WALL,
                      .point = point,
                      .distance = distance,
                      .is_straight = true,
                      .sidenum = sidenum,
                      .side_segnum = visit.segnum,
                      .wall_normal = face.normal};
    // The sphere's contact point can lie outside the segment that owns the wall. That segment is
    // then only remembered, for locate_end to try.
    if (segment_contains(visit.segnum, point))
        visit.best.segnum = visit.segnum;
    else
        overreached_segnum_ = visit.segnum;
}

// Makes sure of the segment in which the move ends. When the end lies in none, the way of the bare centre
// is the last resort. A free move ends in a segment that the search found to hold the end already.
void locate_end(Sweep& sweep, int startseg, Outcome& outcome)
{
    const vms_vector& point = outcome.hit.point;
    if (outcome.segnum != -1 && (outcome.hit.type == HIT_NONE || segment_contains(outcome.segnum, point)))
        return;
    outcome.segnum = find_point_seg(point, startseg);
    if (outcome.segnum != -1)
        return;

    const int overreached = sweep.overreached_segment();
    if (outcome.hit.type == HIT_WALL && overreached != -1 && segment_contains(overreached, point)) {
        outcome.segnum = overreached;
        return;
    }

    // Radius 0 lets the centre pass where the sphere was stopped. The new path is taken in any
    // case, the new segment only if there is one.
    const Outcome retry = sweep.run(0);
    outcome.path = retry.path;
    if (retry.segnum == -1)
        return;
    outcome.segnum = retry.segnum;
    // If the two runs differ in what they hit, the first run's type, object and side stand, and
    // only the point is taken over.
    if (retry.hit.type == outcome.hit.type)
        outcome.hit = retry.hit;
    else
        outcome.hit.point = retry.hit.point;
}

void end_path_at(SegmentList& path, int segnum)
{
    // Added first so that the search below has something to find. For segment 7, the path 4, 7, 9
    // becomes 4, 7, 9, 7 and is cut to 4, 7; for segment 12 it ends up as 4, 7, 9, 12.
    path.push_back(segnum);
    const int* first = std::ranges::find(path, segnum);
    while (path.end() - first > 1)
        path.pop_back();
}

// Goes depth first through each side that the sphere overlaps and that has a neighbour, whether or
// not a wall stands there, until it meets a side with none. The shared visited list prevents
// circles and limits the depth.
std::optional<MineFace> find_boundary_face(const vms_vector& center, int segnum, fix radius, SegmentList& visited)
{
    visited.push_back(segnum);
    const unsigned facemask = get_seg_masks(center, segnum, radius).facemask;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        for (int facenum = 0; facenum < 2; ++facenum) {
            if (!has_face(facemask, sidenum, facenum) ||
                check_sphere_to_face(center, get_face(segnum, sidenum, facenum), radius) == IT_NONE)
                continue;

            const int child = Segments[segnum].children[sidenum];
            if (child < 0)
                return MineFace{segnum, sidenum, facenum};
            if (visited.full() || visited.contains(child))
                continue;
            if (const auto beyond = find_boundary_face(center, child, radius, visited))
                return beyond;
        }
    }
    return std::nullopt;
}

} // namespace

fvi_info find_vector_intersection(const fvi_query& query)
{
    const bool has_start = is_valid_segment(query.startseg);
    // The start segment's number is checked first, since segment_contains is only to be asked
    // about a valid one. A bad number is reported as segment 0.
    if (!has_start || !segment_contains(query.startseg, query.p0))
        return {.hit_type = HIT_BAD_P0,
                .hit_pnt = query.p0,
                .hit_seg = has_start ? query.startseg : 0,
                .hit_side = 0,
                .hit_object = 0};

    Sweep sweep(query);
    Outcome outcome = sweep.run(query.rad);
    locate_end(sweep, query.startseg, outcome);

    const Hit& hit = outcome.hit;
    fvi_info info{hit.type, hit.point, outcome.segnum, hit.sidenum, hit.side_segnum, hit.objnum, hit.wall_normal};
    if (query.flags & FQ_GET_SEGLIST) {
        info.seglist = outcome.path;
        // If no final segment was found, the path is handed over uncut.
        if (outcome.segnum != -1)
            end_path_at(info.seglist, outcome.segnum);
    }
    return info;
}

std::optional<MineFace> sphere_intersects_wall(const vms_vector& center, int segnum, fix radius)
{
    SegmentList visited;
    return find_boundary_face(center, segnum, radius, visited);
}
