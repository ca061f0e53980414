/*
 * Chooses a segment for a new powerup, puts one there and tells the other machines.
 * maybe_drop_net_powerup() asks choose_drop_segment() for the place, which walks outwards by
 * random ways from an opponent's ship and falls back on the local ship when no result is fit. The
 * walks share one queue and one set of marks, and starting a walk discards the one before, so a
 * search must be finished before the next begins.
 */
#include "game/world/objects/respawn.h"

#include "engine/fixmath/random.h"
#include "engine/platform/timer.h"
#include "engine/util/fixed_vector.h"
#include "game/assets/clip_ids.h"
#include "game/ports/multi.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/visit_marks.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/object.h"

#include <algorithm>

namespace {

// In segments from a player.
constexpr int LEAST_FIRST_DEPTH = 10;
// Added to the least depth, so the first try lies 10 to 29 segments out.
constexpr int FIRST_DEPTH_RANGE = 20;
constexpr int LEAST_DEPTH = 6;
constexpr int FALLBACK_DEPTH = 19;
constexpr fix DISTANCE_PER_DEPTH = 20_fix;
constexpr fix APPEARANCE_FLASH_SIZE = 5_fix;

// A breadth-first walk. The queue holds the whole mine, so that nothing is lost in open halls.
class Walk {
public:
    struct Step {
        int segnum;
        int depth;
    };

    void start(int segnum)
    {
        marks_.clear();
        queue_.clear();
        next_ = 0;
        offer(segnum, 0);
    }

    // False for what is no segment, or has been offered before.
    bool offer(int segnum, int depth)
    {
        // The mark is set before the push, so a segment enters the queue at most once and
        // MAX_SEGMENTS places suffice.
        return segnum >= 0 && marks_.visit(segnum) && queue_.push_back({segnum, depth});
    }

    bool done() const { return next_ == queue_.size(); }
    Step take() { return queue_[next_++]; }

private:
    VisitMarks marks_;
    FixedVector<Step, MAX_SEGMENTS> queue_;
    std::size_t next_ = 0;
};

Walk walk;

bool bars_the_way(const wall& w)
{
    return w.type == WALL_CLOSED || (w.type == WALL_DOOR && (w.flags & WALL_DOOR_LOCKED) != 0);
}

bool door_is_really_openable_by_player(const wall& w)
{
    // Stricter than bars_the_way(): a WALL_NORMAL wall does not count as a way here, though
    // pick_connected_segment() walks through it.
    return !bars_the_way(w) && w.type != WALL_NORMAL;
}

bool is_at_reactor(int segnum)
{
    const auto holds_reactor = [](int s) { return s >= 0 && Segments[s].special == SEGMENT_IS_CONTROLCEN; };
    return holds_reactor(segnum) || std::ranges::any_of(Segments[segnum].children, holds_reactor);
}

// Whether a ship can get from the object to that other segment.
bool segment_is_really_connected(const object& from, int target)
{
    // The start is marked at once, so asking for the object's own segment gives false. The depth
    // plays no part here.
    for (walk.start(from.segnum); !walk.done();) {
        const segment& seg = Segments[walk.take().segnum];
        for (int side = 0; side < SIDES_PER_SEGMENT; ++side) {
            const wall* w = wall_on_side(seg, side);
            const bool passable = w == nullptr || door_is_really_openable_by_player(*w);
            if (passable && walk.offer(seg.children[side], 0) && seg.children[side] == target)
                return true;
        }
    }
    return false;
}

bool is_fit_for_drop(int segnum, const object& ship)
{
    // The test for -1 must come first, because the others use the number as an index.
    return segnum != -1 && !is_at_reactor(segnum) && segment_is_really_connected(ship, segnum);
}

fix distance_through_mine(const object& from, int segnum)
{
    return find_connected_distance(from.pos, from.segnum, compute_segment_center(Segments[segnum]), segnum,
                                   NO_DEPTH_LIMIT, WID_FLY_FLAG);
}

// The local player's only when nobody else is there.
const object& random_opponent_ship()
{
    // A random start, then round in order: with 4 players and a start at 2, the order is 2, 3, 0,
    // 1.
    const int first = d_rand_below(N_players);
    for (int i = 0; i < N_players; ++i) {
        const int playernum = (first + i) % N_players;
        if (playernum != Player_num && Players[playernum].connected != CONNECT_DISCONNECTED)
            return Objects[Players[playernum].objnum];
    }
    return Objects[local_player().objnum];
}

} // namespace

int pick_connected_segment(const object& from, int depth)
{
    std::array<int, SIDES_PER_SEGMENT> sides = {0, 1, 2, 3, 4, 5};
    if (depth <= 0)
        return from.segnum;
    for (int& side : sides)
        std::swap(side, sides[d_rand_below(SIDES_PER_SEGMENT)]);

    for (walk.start(from.segnum); !walk.done();) {
        const Walk::Step step = walk.take();
        // Steps leave the queue in order of depth, so the first one this deep is exactly this
        // deep; the shuffled sides decide which it is.
        if (step.depth >= depth)
            return step.segnum;

        const int first = d_rand_below(SIDES_PER_SEGMENT);
        const int other = d_rand_below(SIDES_PER_SEGMENT);
        // One more swap for each segment, so the walk does not keep to one order of sides.
        std::swap(sides[first], sides[other]);

        const segment& seg = Segments[step.segnum];
        for (int i = 0; i < SIDES_PER_SEGMENT; ++i) {
            const int side = sides[(first + i) % SIDES_PER_SEGMENT];
            if (const wall* w = wall_on_side(seg, side); w == nullptr || !bars_the_way(*w))
                walk.offer(seg.children[side], step.depth + 1);
        }
    }
    return -1;
}

int choose_drop_segment()
{
    d_srand(static_cast<std::uint32_t>(timer_query()));
    const object& own_ship = Objects[local_player().objnum];

    for (int depth = LEAST_FIRST_DEPTH + d_rand_below(FIRST_DEPTH_RANGE); depth >= LEAST_DEPTH; --depth) {
        const object& ship = random_opponent_ship();
        const int segnum = pick_connected_segment(ship, depth);
        // At depth 12 the way from the local ship must be at least 240 units. Each failure goes
        // one segment less deep, with a newly drawn opponent.
        if (is_fit_for_drop(segnum, ship) && distance_through_mine(own_ship, segnum) >= DISTANCE_PER_DEPTH * depth)
            return segnum;
    }
    // No distance is asked for here: the deepest try that is fit wins, and failing that the ship's
    // own segment.
    for (int depth = FALLBACK_DEPTH; depth > 0; --depth)
        if (const int segnum = pick_connected_segment(own_ship, depth); is_fit_for_drop(segnum, own_ship))
            return segnum;
    return own_ship.segnum;
}

void maybe_drop_net_powerup(int powerup)
{
    if (!is_competitive() || Control_center_destroyed || Endlevel_sequence != 0)
        return;

    const int segnum = choose_drop_segment();
    Net_create_loc = 0;
    const int objnum = call_object_create_egg(Objects[local_player().objnum], 1, OBJ_POWERUP, powerup);
    if (objnum == -1)
        return;

    // Drawn once and sent, so that the other machines can use the same point.
    const vms_vector pos = pick_random_point_in_seg(segnum);
    multi_send_create_powerup(powerup, segnum, objnum, pos);
    // The powerup was created from the local ship, so its place, motion and segment must all be
    // set anew.
    Objects[objnum].pos = pos;
    Objects[objnum].physics_info.velocity = vmd_zero_vector;
    obj_relink(objnum, segnum);
    object_create_explosion(segnum, pos, APPEARANCE_FLASH_SIZE, VCLIP_POWERUP_FLASH);
}
