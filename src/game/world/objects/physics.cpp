/*
 * Moves one object through the mine for one frame. do_physics_sim() turns it, applies drag and
 * thrust, and hands the travel to a Flight, which sweeps from contact to contact until the time is
 * spent, the object stops or dies, or it has made too many sweeps. Contacts go to the collision
 * code, which may change the velocity or mark the object dead, so the flight looks at both
 * afterwards. The state in which the flight ends decides the repairs: a new velocity, a push out
 * of a wall, or a new place in the mine.
 */
#include "game/world/objects/physics.h"

#include "game/assets/weapon_ids.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/stuck_objects.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/drag.h"
#include "game/world/robots/ai.h"

#include <algorithm>

SegmentList phys_seglist;

namespace {

// The ninth counted sweep is refused, so an object caught in a corner cannot hold up the frame.
constexpr int MAX_COUNTED_SWEEPS = 8;
constexpr int MAX_IGNORED_OBJECTS = 99;
constexpr int WALL_PUSH_OUT_SPEED = 10; // units a second

// A slower approach is answered as if it had this speed, which lifts a grazing object off the wall.
constexpr fix MIN_WALL_SPEED = FIX_ONE;

void kill_if_weapon(object& obj)
{
    if (obj.type == OBJ_WEAPON)
        obj.flags |= OF_SHOULD_BE_DEAD;
}

void place_object(object& obj, const vms_vector& pos, int segnum)
{
    obj.pos = pos;
    if (segnum != obj.segnum)
        obj_relink(object_number(obj), segnum);
}

// For an object whose position is not in its segment.
void recover_position(object& obj)
{
    if (update_object_seg(obj))
        return;
    kill_if_weapon(obj);

    // Only a ship goes back to where it began the frame. Other objects, and a ship for which this
    // search fails, go to the centre of their segment.
    const int last_segnum = obj.type == OBJ_PLAYER ? find_point_seg(obj.last_pos, obj.segnum) : -1;
    if (last_segnum != -1) {
        place_object(obj, obj.last_pos, last_segnum);
        return;
    }
    obj.pos = compute_segment_center(Segments[obj.segnum]);
    obj.pos.x += object_number(obj); // so that no two objects coincide
}

// A ship may gather any number of these in one frame.
bool is_free_hit(const fvi_info& hit)
{
    if (hit.hit_type != HIT_OBJECT)
        return false;
    const object& other = Objects[hit.hit_object];
    return other.type == OBJ_POWERUP || (other.type == OBJ_WEAPON && other.id == WEAPON_ID_PROXIMITY);
}

void record_passed_segments(const SegmentList& passed)
{
    // A sweep starts in the segment where the one before ended, which would then stand twice: 4, 7
    // followed by 7, 9 becomes 4, 7, 9.
    if (!phys_seglist.empty() && !passed.empty() && phys_seglist.back() == passed[0])
        phys_seglist.pop_back();
    append_segments(phys_seglist, passed);
}

// The normal points into the mine, so an approach has a negative product. At -3, adding three
// normals cancels the approach and the object slides on; PF_BOUNCE doubles this to six and the
// object leaves at 3. An approach of -0.25 counts as -1 and leaves at 0.75.
void deflect(physics_info& physics, const vms_vector& wall_normal)
{
    fix into_wall = vm_vec_dotprod(wall_normal, physics.velocity);
    if (into_wall != 0 && fix_abs(into_wall) < MIN_WALL_SPEED)
        into_wall = into_wall < 0 ? -MIN_WALL_SPEED : MIN_WALL_SPEED;
    if (physics.flags & PF_BOUNCE)
        into_wall *= 2;
    physics.velocity = vm_vec_scale_add(physics.velocity, wall_normal, -into_wall);
}

// One frame's travel of one object: a sweep, and another after each contact that leaves it moving.
class Flight {
public:
    explicit Flight(object& obj) : obj_(obj) {}

    void run()
    {
        while (fly_leg()) {
        }
    }

    int counted_sweeps() const { return counted_sweeps_; }
    // A later sweep without contact sets the fate back to HIT_NONE, so a graze followed by free
    // flight does not count.
    bool ended_at_obstacle() const { return fate_ != HIT_NONE && !stuck_; }
    bool left_its_segment() const { return lost_; }

private:
    // Each of these says whether the flight goes on.
    bool fly_leg();
    bool hit_wall(const fvi_info& hit, const vms_vector& from, fix moved_time);
    bool hit_object(object& other);

    fvi_info sweep(const vms_vector& move) const;
    fix spend_time(fix attempted, fix travelled);

    object& obj_;
    fix time_left_ = FrameTime;
    int counted_sweeps_ = 0;
    HitType fate_ = HIT_NONE;
    bool stuck_ = false;
    bool lost_ = false;
    FixedVector<int, MAX_IGNORED_OBJECTS> ignored_;
};

fvi_info Flight::sweep(const vms_vector& move) const
{
    int flags = FQ_CHECK_OBJS;
    if (obj_.type == OBJ_WEAPON)
        flags |= FQ_TRANSPOINT;
    if (obj_.type == OBJ_PLAYER)
        flags |= FQ_GET_SEGLIST;
    return find_vector_intersection({.p0 = obj_.pos,
                                     .p1 = vm_vec_add(obj_.pos, move),
                                     .startseg = obj_.segnum,
                                     .rad = obj_.size,
                                     .thisobjnum = object_number(obj_),
                                     .ignore_obj_list = ignored_,
                                     .flags = flags});
}

// The time that the leg took.
fix Flight::spend_time(fix attempted, fix travelled)
{
    // Time is shared out by distance: with 0.1 seconds left, 10 units attempted and 4 travelled,
    // 0.06 remain and 0.04 are returned. If rounding makes the travelled distance the longer one,
    // nothing is charged.
    const fix left = fixmuldiv(time_left_, attempted - travelled, attempted);
    if (left < 0 || left > time_left_)
        return 0;
    const fix spent = time_left_ - left;
    time_left_ = left;
    return spent;
}

bool Flight::fly_leg()
{
    const vms_vector move = vm_vec_copy_scale(obj_.physics_info.velocity, time_left_);
    if (move == vmd_zero_vector || ++counted_sweeps_ > MAX_COUNTED_SWEEPS)
        return false;

    const fvi_info hit = sweep(move);
    fate_ = hit.hit_type;
    // Taken back, so that a ship in a heap of powerups does not run out of sweeps; the ignore list
    // still bounds them.
    if (is_free_hit(hit))
        --counted_sweeps_;
    record_passed_segments(hit.seglist);
    if (hit.hit_seg == -1) {
        kill_if_weapon(obj_);
        return false;
    }

    const vms_vector from = obj_.pos;
    const int from_segnum = obj_.segnum;
    place_object(obj_, hit.hit_pnt, hit.hit_seg);
    // Tested before the contact is handled, so that no collision is worked out for an object
    // outside its segment; do_physics_sim() then finds it a new place.
    lost_ = !segment_contains(obj_.segnum, obj_.pos);
    if (lost_ || (fate_ != HIT_WALL && fate_ != HIT_OBJECT))
        return false;

    // A sphere that overlaps a wall already "meets" it behind its start; it must not be pulled back there.
    const Bearing travelled = vm_vec_normalized_dir(obj_.pos, from);
    fix moved_time = 0;
    if (fate_ == HIT_WALL && vm_vec_dotprod(travelled.dir, move) < 0)
        place_object(obj_, from, from_segnum);
    else
        moved_time = spend_time(vm_vec_mag(move), travelled.dist);

    return fate_ == HIT_WALL ? hit_wall(hit, from, moved_time) : hit_object(Objects[hit.hit_object]);
}

bool Flight::hit_wall(const fvi_info& hit, const vms_vector& from, fix moved_time)
{
    // Moving 2 units towards the wall gives -2, and over 0.05 seconds that is a hit speed of 40.
    // An object put back at its start has no moved time and hits at 0.
    const fix along_normal = vm_vec_dotprod(vm_vec_sub(obj_.pos, from), hit.hit_wallnorm);
    const fix hit_speed = moved_time > 0 ? -fixdiv(along_normal, moved_time) : 0;
    if (hit_speed > 0 || obj_.type == OBJ_WEAPON || obj_.type == OBJ_DEBRIS)
        collide_object_with_wall(obj_, hit_speed, hit.hit_side_seg, hit.hit_side, hit.hit_pnt);
    if (obj_.type == OBJ_PLAYER)
        scrape_player_on_wall(obj_, hit.hit_side_seg, hit.hit_side, hit.hit_pnt);
    // The collision may have killed the object, and a dead one must neither stick nor slide on.
    if (obj_.flags & OF_SHOULD_BE_DEAD)
        return false;

    if (obj_.physics_info.flags & PF_STICK) {
        add_stuck_object(obj_, hit.hit_side_seg, hit.hit_side);
        obj_.physics_info.velocity = {};
        stuck_ = true;
        return false;
    }
    deflect(obj_.physics_info, hit.hit_wallnorm);
    return true;
}

bool Flight::hit_object(object& other)
{
    // The point where the spheres touch: with sizes 3 for the other and 1 for this one, it lies
    // three quarters of the way from the other's centre.
    const vms_vector contact =
        vm_vec_scale_add(other.pos, vm_vec_sub(obj_.pos, other.pos), fixdiv(other.size, other.size + obj_.size));
    const vms_vector velocity_before = obj_.physics_info.velocity;
    collide_two_objects(obj_, other, contact);

    // A change of velocity ends the travel for this frame unless PF_PERSISTENT is set. Otherwise
    // the object flies on, and the other one is ignored from then on.
    const bool bumped = !(obj_.physics_info.flags & PF_PERSISTENT) && obj_.physics_info.velocity != velocity_before;
    if ((obj_.flags & OF_SHOULD_BE_DEAD) || bumped)
        return false;
    // With the list full, the next sweep would meet the same object again.
    return ignored_.push_back(object_number(other));
}

// Puts a ship that has slipped through a closed wall back in front of it.
void push_back_from_closed_wall(object& ship, const vms_vector& start_pos, int start_segnum)
{
    const segment& start = Segments[start_segnum];
    const int sidenum = find_connect_side(Segments[ship.segnum], start);
    if (sidenum == -1 || (side_doorway(start, sidenum) & WID_FLY_FLAG))
        return;

    const SideFaces faces = create_abs_vertex_lists(start_segnum, sidenum);
    const int vertex = std::ranges::min(std::span(faces.verts).first(VERTICES_PER_SIDE));
    const vms_vector& normal = start.sides[sidenum].normals[0];
    // Measured from the old position, not the present one: the centre moves along the normal until
    // it is one radius from the wall, so 3 units away with size 5 moves 2 outwards.
    ship.pos = vm_vec_scale_add(start_pos, normal, ship.size - vm_dist_to_plane(start_pos, normal, Vertices[vertex]));
    update_object_seg(ship);
}

void fix_illegal_wall_intersection(object& obj)
{
    if (obj.type != OBJ_PLAYER && obj.type != OBJ_ROBOT)
        return;
    if (const auto face = object_intersects_wall_d(obj)) {
        const vms_vector& normal = Segments[face->segnum].sides[face->sidenum].normals[0];
        obj.pos = vm_vec_scale_add(obj.pos, normal, FrameTime * WALL_PUSH_OUT_SPEED);
        update_object_seg(obj);
    }
}

} // namespace

void do_physics_sim(object& obj)
{
    do_physics_sim_rot(obj);
    physics_info& physics = obj.physics_info;
    if (physics.velocity == vmd_zero_vector && physics.thrust == vmd_zero_vector)
        return;

    const vms_vector start_pos = obj.pos;
    const int start_segnum = obj.segnum;
    phys_seglist.clear();
    physics.velocity = apply_drag_and_thrust(physics, physics.velocity, physics.thrust, physics.drag);

    Flight flight(obj);
    flight.run();
    if (flight.left_its_segment()) {
        recover_position(obj);
        return;
    }

    // Counts the repeats: one clean sweep stores 0, and running into the limit stores 8, because
    // the refused ninth was counted.
    if (obj.control_type == CT_AI && flight.counted_sweeps() > 0)
        Ai_local_info[object_number(obj)].retry_count = static_cast<std::int8_t>(flight.counted_sweeps() - 1);
    // The velocity becomes what was really covered, so a ship held in a corner does not keep its
    // speed: 1 unit in 0.05 seconds gives 20. The push out of a wall comes later and stays out of
    // this figure.
    if (flight.ended_at_obstacle() && (obj.type == OBJ_PLAYER || obj.type == OBJ_ROBOT || obj.type == OBJ_DEBRIS))
        physics.velocity = vm_vec_copy_scale(vm_vec_sub(obj.pos, start_pos), fixdiv(FIX_ONE, FrameTime));

    fix_illegal_wall_intersection(obj);
    if (physics.flags & PF_LEVELLING)
        do_physics_align_object(obj);
    if (obj.type == OBJ_PLAYER && obj.segnum != start_segnum && !cheats.ghosty)
        push_back_from_closed_wall(obj, start_pos, start_segnum);
    if (!segment_contains(obj.segnum, obj.pos))
        recover_position(obj);
}

void phys_apply_force(object& obj, const vms_vector& force)
{
    physics_info& physics = obj.physics_info;
    if (obj.movement_type == MT_PHYSICS)
        physics.velocity = vm_vec_scale_add(physics.velocity, force, fixdiv(FIX_ONE, physics.mass));
}

void set_thrust_from_velocity(object& obj)
{
    physics_info& physics = obj.physics_info;
    // With mass 4 and drag 0.2 the factor is 0.8 / 0.8, so the thrust equals the velocity. The
    // drag must stay below FIX_ONE, or the divisor is not positive.
    physics.thrust = vm_vec_copy_scale(physics.velocity, fixmuldiv(physics.mass, physics.drag, FIX_ONE - physics.drag));
}
