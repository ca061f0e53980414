/*
 * Finds ways through the mine in two stages. survey() runs Dijkstra's algorithm from the ship's
 * segment and stores for each segment how it is entered; next_waypoint() follows those steps back
 * from a goal and picks the farthest nearby point that a sweep of the ship's size can reach. The
 * stored steps describe the mine at the time of the survey, so it has to be repeated when the ship
 * moves on, a door opens or a key is picked up.
 */
#include "route.h"

#include "game/state/player.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"

#include <algorithm>
#include <queue>

namespace {

constexpr std::size_t SEGMENTS_LOOKED_AHEAD = 4;
constexpr fix WALL_CLEARANCE = 1.5_fix;
constexpr fix DETOUR_ROUND_REACTOR = 200_fix;

bool is_open(const segment& seg, int sidenum)
{
    return (side_doorway(seg, sidenum) & WID_FLY_FLAG) != 0;
}

bool gives_way(const segment& seg, int sidenum)
{
    const wall* w = wall_on_side(seg, sidenum);
    if (w == nullptr || w->type != WALL_DOOR)
        return w != nullptr && w->type == WALL_BLASTABLE;
    // Tested before the lock and the keys: a door already on the move lets the ship through
    // whatever it would otherwise ask for.
    if (w->state == WALL_DOOR_OPENING)
        return true;
    return !(w->flags & WALL_DOOR_LOCKED) && (w->keys == WALL_KEY_NONE || (local_player().flags & w->keys));
}

fvi_info sweep_to(const vms_vector& point, fix radius)
{
    const object& ship = *ConsoleObject;
    return find_vector_intersection({.p0 = ship.pos, .p1 = point, .startseg = ship.segnum, .rad = radius});
}

bool can_fly_straight_to(const Waypoint& waypoint)
{
    const fix radius = ConsoleObject->size + WALL_CLEARANCE;
    const fvi_info hit = sweep_to(waypoint.pos, radius);
    // A shut door stops the sweep short of its own middle, so a hit close to the waypoint still
    // counts as getting there. With a radius of 6, that is a hit less than 12 away.
    return hit.hit_type == HIT_NONE || (waypoint.is_shut && vm_vec_dist(hit.hit_pnt, waypoint.pos) < 2 * radius);
}

} // namespace

void Routes::survey()
{
    using Reached = std::pair<fix, int>;
    std::priority_queue<Reached, std::vector<Reached>, std::greater<>> frontier;
    steps_.assign(Num_segments, {});
    steps_[ConsoleObject->segnum].length = 0;

    for (frontier.emplace(0, ConsoleObject->segnum); !frontier.empty();) {
        // A segment may be queued more than once. When an outdated entry comes up, its longer
        // length improves no neighbour, so it does no harm.
        const auto [length, segnum] = frontier.top();
        frontier.pop();
        const segment& seg = Segments[segnum];
        for (int side = 0; side < SIDES_PER_SEGMENT; ++side) {
            const int next = seg.children[side];
            if (next < 0 || !(is_open(seg, side) || gives_way(seg, side)))
                continue;
            const fix stride = vm_vec_dist_quick(compute_segment_center(seg), compute_segment_center(Segments[next]));
            // Going round in 300 beats going through the reactor's segment in 150, which costs 350
            // with the detour. The segment can still be reached as a goal.
            const fix detour = Segments[next].special == SEGMENT_IS_CONTROLCEN ? DETOUR_ROUND_REACTOR : 0;
            if (reaches(next) && length_to(next) <= length + stride + detour)
                continue;
            steps_[next] = {length + stride + detour, segnum, side};
            frontier.emplace(steps_[next].length, next);
        }
    }
}

// The middles of the first few segments and of the sides between them, as far as the first side that is shut.
std::vector<Waypoint> Routes::waypoints_to(const Place& goal) const
{
    std::vector<Step> way;
    // Only the start has no `from` among reached segments, so the walk back ends there. For a goal
    // in the ship's own segment the way is empty.
    for (Step step = steps_[goal.segnum]; step.from != -1; step = steps_[step.from])
        way.push_back(step);
    std::ranges::reverse(way);

    std::vector<Waypoint> waypoints;
    // The middle of the first segment is left out, as the ship is already in there. A way of two
    // open steps gives side, middle, side and goal.
    for (const Step& step : std::span(way).first(std::min(way.size(), SEGMENTS_LOOKED_AHEAD))) {
        const segment& seg = Segments[step.from];
        if (!waypoints.empty())
            waypoints.push_back({compute_segment_center(seg)});
        waypoints.push_back({compute_center_point_on_side(seg, step.side), !is_open(seg, step.side)});
        if (waypoints.back().is_shut)
            return waypoints;
    }
    if (way.size() <= SEGMENTS_LOOKED_AHEAD)
        waypoints.push_back({goal.pos});
    return waypoints;
}

Waypoint Routes::next_waypoint(const Place& goal) const
{
    const std::vector<Waypoint> waypoints = waypoints_to(goal);
    const auto farthest = std::find_if(waypoints.rbegin(), waypoints.rend(), can_fly_straight_to);
    // The list is never empty, since an empty way still yields the goal itself, so front() is
    // valid.
    return farthest != waypoints.rend() ? *farthest : waypoints.front();
}

bool is_in_sight(const vms_vector& point)
{
    // Thinner than the sweep used for flying, so a target can be in sight through a gap that the
    // ship would not fit.
    constexpr fix SHOT_RADIUS = 1_fix;
    return sweep_to(point, SHOT_RADIUS).hit_type == HIT_NONE;
}
