/*
 * Steers an object through the mine's segments and finds the run of segments that leads outside.
 * do_endlevel_flythrough moves the object by the velocity and turning rates set earlier, and plans
 * anew only on entering another segment: plan_crossing picks the sides, set_course aims at the
 * exit side's centre. flythrough_data carries the course from frame to frame. Its first_step must
 * be set for the first call, which plans without moving.
 */
#include "game/scenes/flythrough.h"

#include "game/world/mine/gameseg.h"
#include "game/world/objects/object.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr fix SIDEWAYS_TOLERANCE = 256;  // a cosine this small counts as a right angle
constexpr fix MAX_OFFSET_GROWTH = 1_fix; // in one segment
constexpr fix MAX_TURN_RATE = QUARTER_TURN;
constexpr fix CHASE_RATE = QUARTER_TURN / 4;

// The shorter way round.
fixang angle_to(fixang goal, fixang from)
{
    // The cast wraps the difference to within half a turn: from 170 to -170 degrees is -340, which
    // becomes 20.
    return static_cast<fixang>(goal - from);
}

// -1 when no side leads there.
int side_toward(const segment& seg, int neighbour)
{
    for (int sidenum = SIDES_PER_SEGMENT - 1; sidenum >= 0; --sidenum) {
        if (seg.children[sidenum] == neighbour)
            return sidenum;
    }
    return -1;
}

// The sides of the segment that is being crossed.
struct Crossing {
    int entry = 0; // -1 when none leads back
    int exit = 0;
    int floor = 0;
};

int find_floor_side(const segment& seg, const vms_vector& up)
{
    int floor = 0;
    fix best = -FIX_ONE;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        // The normals point into the segment, so the floor's is the one that lies closest to up.
        if (const fix alignment = vm_vec_dotprod(seg.sides[sidenum].normals[0], up); alignment > best) {
            best = alignment;
            floor = sidenum;
        }
    }
    return floor;
}

// The open side of the object's segment that lies most nearly in its direction of travel, or -1.
int find_exit_side(const object& obj)
{
    const segment& seg = Segments[obj.segnum];
    const vms_vector travel = vm_vec_normalized_dir_quick(obj.pos, obj.last_pos).dir;
    const vms_vector center = compute_segment_center(seg);
    int best_side = -1;
    // Below any cosine, so that even an open side straight behind is better than none.
    fix best = -2_fix;
    for (int sidenum = SIDES_PER_SEGMENT - 1; sidenum >= 0; --sidenum) {
        if (seg.children[sidenum] == CHILD_NONE)
            continue;
        const vms_vector outward = vm_vec_normalized_dir_quick(compute_center_point_on_side(seg, sidenum), center).dir;
        fix alignment = vm_vec_dotprod(travel, outward);
        // Sides at nearly a right angle all count as 0, so tiny differences do not choose between
        // them. The highest-numbered of them wins, and still beats a side that leads back.
        if (fix_abs(alignment) < SIDEWAYS_TOLERANCE)
            alignment = 0;
        if (alignment > best) {
            best = alignment;
            best_side = sidenum;
        }
    }
    return best_side;
}

Crossing plan_crossing(const flythrough_data& flight, int previous_segnum)
{
    const object& obj = *flight.flown;
    const segment& seg = Segments[obj.segnum];
    const int entry = flight.first_step ? 0 : side_toward(seg, previous_segnum);
    // An open opposite side is taken whatever the direction of travel. That direction decides on
    // the first step, at a bend, and when no side leads back to the previous segment.
    const bool straight_on = !flight.first_step && entry != -1 && seg.children[Side_opposite[entry]] != CHILD_NONE;
    return {entry, straight_on ? Side_opposite[entry] : find_exit_side(obj), find_floor_side(seg, obj.orient.uvec)};
}

fix tunnel_width(const segment& seg, const Crossing& crossing)
{
    int first_wall = -1;
    int last_wall = 0;
    // At most four sides are ruled out, so at least two are left. The width is measured between
    // the first and the last of them.
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        if (sidenum != crossing.entry && sidenum != crossing.exit && sidenum != crossing.floor &&
            sidenum != Side_opposite[crossing.floor])
            (first_wall == -1 ? first_wall : last_wall) = sidenum;
    }
    return vm_vec_dist(compute_center_point_on_side(seg, first_wall), compute_center_point_on_side(seg, last_wall));
}

void turn_toward(flythrough_data& flight, const vms_angvec& goal, fix seconds)
{
    if (seconds == 0) {
        flight.angles = goal;
        flight.angle_rates = {};
        return;
    }
    const auto rate = [seconds](fixang to, fixang from) {
        // The turn is meant to end as the exit side is reached: 45 degrees in 2 seconds is 22.5 a
        // second, but in a quarter of a second it is held to 90 a second.
        return std::clamp(fixdiv(angle_to(to, from), seconds), -MAX_TURN_RATE, MAX_TURN_RATE);
    };
    flight.angle_rates = {rate(goal.p, flight.angles.p), rate(goal.h, flight.angles.h), rate(goal.b, flight.angles.b)};
}

void set_course(flythrough_data& flight, const Crossing& crossing)
{
    const object& obj = *flight.flown;
    const segment& seg = Segments[obj.segnum];
    vms_vector target = compute_center_point_on_side(seg, crossing.exit);
    const int next = seg.children[crossing.exit];
    const vms_vector next_center = next == CHILD_OUTSIDE ? target : compute_segment_center(Segments[next]);

    if (flight.side_offset_fraction != 0) {
        // With a width of 20 units and a fraction of 0.25 the goal is 5 units, reached from 0 in
        // the fifth segment.
        flight.side_offset = std::min(fixmul(tunnel_width(seg, crossing), flight.side_offset_fraction),
                                      flight.side_offset + MAX_OFFSET_GROWTH);
        vm_vec_scale_add2(target, obj.orient.rvec, flight.side_offset);
    }
    const Bearing course = vm_vec_normalized_dir_quick(target, obj.pos);
    flight.velocity = vm_vec_copy_scale(course.dir, flight.speed);

    vms_matrix goal = obj.orient;
    // The nose follows the line between segment centres, not the line of flight, and the floor's
    // normal settles the bank.
    vm_vector_2_matrix(goal, vm_vec_sub(next_center, compute_segment_center(seg)),
                       &seg.sides[crossing.floor].normals[0]);
    if (flight.first_step)
        flight.angles = vm_extract_angles_matrix(obj.orient);
    // The time to the target is distance over speed, so the speed must not be zero.
    turn_toward(flight, vm_extract_angles_matrix(goal), fixdiv(course.dist, flight.speed));
}

void advance(flythrough_data& flight, fix seconds)
{
    const auto turned = [seconds](fixang angle, fix rate) {
        return static_cast<fixang>(angle + fixmul(rate, seconds));
    };
    const vms_vector& rates = flight.angle_rates;
    // The rates keep pitch, heading and bank in x, y and z, while the angles are listed as pitch,
    // bank, heading.
    flight.angles = {turned(flight.angles.p, rates.x), turned(flight.angles.b, rates.z),
                     turned(flight.angles.h, rates.y)};
    flight.flown->orient = vm_angles_2_matrix(flight.angles);
    vm_vec_scale_add2(flight.flown->pos, flight.velocity, seconds);
}

int total_turn(const vms_angvec& from, const vms_angvec& to)
{
    return std::abs(angle_to(to.p, from.p)) + std::abs(angle_to(to.b, from.b)) + std::abs(angle_to(to.h, from.h));
}

} // namespace

// The list starts after the object's own segment and runs straight on through opposite sides. It
// is empty when the way ends at a wall, when a segment has no side back, or when the list has
// grown to Num_segments, which means a loop.
std::vector<int> find_exit_tunnel(const object& obj)
{
    const int first_side = find_exit_side(obj);
    if (first_side == -1)
        return {};
    std::vector<int> tunnel;
    int previous = obj.segnum;
    int segnum = Segments[previous].children[first_side];
    while (segnum >= 0) {
        const int entry = side_toward(Segments[segnum], previous);
        if (entry == -1 || std::ssize(tunnel) == Num_segments)
            return {};
        tunnel.push_back(segnum);
        previous = segnum;
        segnum = Segments[segnum].children[Side_opposite[entry]];
    }
    return segnum == CHILD_OUTSIDE ? tunnel : std::vector<int>();
}

bool do_endlevel_flythrough(flythrough_data& flight, fix seconds)
{
    object& obj = *flight.flown;
    const int previous_segnum = obj.segnum;
    if (!flight.first_step)
        advance(flight, seconds);
    const bool inside = update_object_seg(obj);
    // Within the same segment the course still holds, and the result tells whether the object is
    // still in the mine.
    if (!flight.first_step && obj.segnum == previous_segnum)
        return inside;

    const Crossing crossing = plan_crossing(flight, previous_segnum);
    if (crossing.exit == -1)
        return false;
    set_course(flight, crossing);
    // Cleared last, because both calls above read it.
    flight.first_step = false;
    return true;
}

void chase_angles(vms_angvec& current, const vms_angvec& goal, fix seconds)
{
    // The same orientation, reached by pitching over the top.
    const vms_angvec flipped{angle_to(HALF_TURN, current.p), angle_to(current.b, HALF_TURN),
                             angle_to(current.h, HALF_TURN)};
    // Flipping changes the numbers but not the orientation. From pitch 80, bank 0, heading 0 to
    // pitch 80, bank 180, heading 180 the turns add up to 360 degrees, but from the flipped angles
    // to 20.
    if (total_turn(flipped, goal) < total_turn(current, goal))
        current = flipped;

    const fix step = fixmul(seconds, CHASE_RATE);
    const auto chased = [step](fixang from, fixang to) {
        // The clamp stops an angle exactly on its goal instead of swinging past it. In 0.1 seconds
        // a step is at most 2.25 degrees; seconds must not be negative.
        return static_cast<fixang>(from + std::clamp<fix>(angle_to(to, from), -step, step));
    };
    current = {chased(current.p, goal.p), chased(current.b, goal.b), chased(current.h, goal.h)};
}
