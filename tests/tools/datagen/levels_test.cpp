/*
 * Loads each level of the campaign with the game's own loader and checks that it can be won, has
 * room for its objects and does not overlap itself. The level lives in the game's globals, so the
 * helpers work only after SetUp has loaded it. Reachability comes from a search through the
 * segments that asks, side by side, whether a ship with given keys gets through, before or after
 * the reactor's destruction. The tests compare such searches for different keys and starting
 * points.
 */
#include "datagen/levels/campaign.h"

#include "engine/util/error.h"
#include "engine/util/strutil.h"
#include "game/assets/object_info.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_info.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/level_file.h"
#include "game/world/mine/matcen.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/wall.h"
#include "support/generated_data.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <queue>

namespace datagen {

// googletest finds this by the namespace of LevelPlan, so it has to stay in datagen. Failures then
// show the level's number.
void PrintTo(const LevelPlan& plan, std::ostream* out)
{
    *out << plan.number;
}

} // namespace datagen

namespace {

using datagen::LevelPlan;

// Larger than any real distance, so an upper limit on a distance also fails for a segment that
// cannot be reached.
constexpr fix UNREACHED = INT32_MAX;

// Whether a ship with these keys can pass the side, by opening or shooting what is in the way.
bool can_pass(int segnum, int side, int keys, bool reactor_destroyed)
{
    const wall* w = wall_on_side(Segments[segnum], side);
    // Without a wall, a side is open when a segment lies behind it; negative children are no
    // segments.
    if (w == nullptr)
        return Segments[segnum].children[side] >= 0;
    // A wall without a key carries WALL_KEY_NONE, which is added to the ship's keys so that it
    // opens for everyone. A blue door shares no bit with a ship that has no keys, and stays shut.
    if ((w->flags & WALL_DOOR_LOCKED) == 0)
        return w->type != WALL_CLOSED && (w->keys & (keys | WALL_KEY_NONE)) != 0;

    const control_center_triggers& links = ControlCenterTriggers;
    // A locked door opens only through the reactor's links. While the reactor stands, the
    // condition ends the loop before its first round.
    for (int i = 0; i < links.num_links && reactor_destroyed; ++i)
        if (links.seg[i] == segnum && links.side[i] == side)
            return true;
    return false;
}

// The length of a way to each segment, from centre to centre.
std::vector<fix> distances_from(int start, int keys, bool reactor_destroyed)
{
    std::vector<fix> distances(Num_segments, UNREACHED);
    distances[start] = 0;
    // Breadth first: each segment keeps the length of the first way that arrives, the one through
    // the fewest segments. A way through more but shorter segments is not looked for, so the
    // result may exceed the shortest distance but never falls below it.
    for (std::queue<int> waiting({start}); !waiting.empty(); waiting.pop()) {
        const segment& seg = Segments[waiting.front()];
        for (int side = 0; side < SIDES_PER_SEGMENT; ++side) {
            const int child = seg.children[side];
            // can_pass goes first: on a side without a wall it turns away negative children, which
            // must not index the vector.
            if (!can_pass(waiting.front(), side, keys, reactor_destroyed) || distances[child] != UNREACHED)
                continue;
            distances[child] = distances[waiting.front()] +
                               vm_vec_dist(compute_segment_center(seg), compute_segment_center(Segments[child]));
            waiting.push(child);
        }
    }
    return distances;
}

// The pointers lead into the object table itself, so they are good only while this level is
// loaded.
std::vector<const object*> objects_where(const auto& wanted)
{
    std::vector<const object*> found;
    for (const object& obj : object_slots())
        if (wanted(obj))
            found.push_back(&obj);
    return found;
}

std::vector<const object*> objects_of(object_type type)
{
    return objects_where([type](const object& obj) { return obj.type == type; });
}

// The segments behind the walls that carry such a trigger.
std::vector<int> segments_behind(trigger_flags action)
{
    std::vector<int> found;
    // A trigger with several actions counts for each of them, and a segment behind two such walls
    // is listed twice.
    for (const wall& w : level_walls())
        if (w.trigger != -1 && (Triggers[w.trigger].flags & action) != 0)
            found.push_back(Segments[w.segnum].children[w.sidenum]);
    return found;
}

class GeneratedLevel : public testing::TestWithParam<LevelPlan> {
protected:
    void SetUp() override
    {
        // A warning from the loader fails the test, and so does anything that it prints, which the
        // capture below collects. The data member is built before SetUp runs, so the tables are
        // there when the level loads.
        set_warn_func([](const char* text) { ADD_FAILURE() << text; });
        testing::internal::CaptureStdout();
        const LevelLoad result = load_level(GetParam().file_name());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // A fatal failure in SetUp keeps googletest from running the test body on a level that did
        // not load.
        ASSERT_TRUE(result.ok()) << result.problem;
    }

    LoadedGameData data_;
};

TEST_P(GeneratedLevel, CanBeWonKeyByKeyAndLeftInTime)
{
    const object& reactor = *objects_of(OBJ_CNTRLCEN).at(0);
    int keys = 0;
    // Each round allows exactly one new key within reach and requires the reactor to be still out
    // of reach. With three keys this forces one order and shows that the reactor needs all three.
    for (int found = 0; found < GetParam().key_count(); ++found) {
        const std::vector<fix> reach = distances_from(Objects[0].segnum, keys, false);
        ASSERT_EQ(reach[reactor.segnum], UNREACHED) << "a key is not needed";
        // Relies on the key powerups and the wall flags having the same order: the powerup after
        // the blue one gives WALL_KEY_BLUE shifted by one.
        const auto key_bit = [](const object& key) { return WALL_KEY_BLUE << (key.id - POW_KEY_BLUE); };
        const auto new_keys = objects_where([&](const object& obj) {
            return obj.type == OBJ_POWERUP && obj.id >= POW_KEY_BLUE && obj.id <= POW_KEY_GOLD &&
                   (keys & key_bit(obj)) == 0 && reach[obj.segnum] != UNREACHED;
        });
        ASSERT_EQ(new_keys.size(), 1U);
        keys |= key_bit(*new_keys[0]);
    }

    const std::vector<fix> reach = distances_from(Objects[0].segnum, keys, false);
    for (const object& obj : object_slots())
        EXPECT_NE(reach[obj.segnum], UNREACHED) << "object of type " << int{obj.type};

    std::vector<int> exits = segments_behind(TRIGGER_EXIT);
    ASSERT_EQ(exits.size(), 1U);
    const std::vector<int> secret_exits = segments_behind(TRIGGER_SECRET_EXIT);
    EXPECT_EQ(secret_exits.size(),
              GetParam().number == 10 || GetParam().number == 21 || GetParam().number == 24 ? 1U : 0U);
    exits.insert(exits.end(), secret_exits.begin(), secret_exits.end());

    // The shortest countdown, at 30 units a second: little more than half the ship's speed, for bends and doors.
    const std::vector<fix> escape = distances_from(reactor.segnum, keys, true);
    // Exits have to be shut even to a ship with all the keys until the reactor is destroyed. The
    // limit is 900 units, and an exit that stays unreachable fails it as well.
    for (const int exit : exits) {
        EXPECT_EQ(reach[exit], UNREACHED) << "the exit is open too early";
        EXPECT_LT(escape[exit], 30 * 30_fix);
    }
}

TEST_P(GeneratedLevel, HasRoomForItsObjectsAndForEveryKindOfGame)
{
    for (const object& obj : object_slots()) {
        EXPECT_TRUE(segment_contains(obj.segnum, obj.pos)) << "object " << object_number(obj);
        // Only objects that move by physics have to be clear of the walls; the others may touch
        // them.
        if (obj.movement_type == MT_PHYSICS) {
            EXPECT_FALSE(object_intersects_wall(obj))
                << "object " << object_number(obj) << " of type " << int{obj.type};
        }
    }
    EXPECT_EQ(Objects[0].type, OBJ_PLAYER);
    EXPECT_EQ(objects_of(OBJ_PLAYER).size(), 8U);
    EXPECT_EQ(objects_of(OBJ_COOP).size(), 3U);
    EXPECT_FALSE(objects_of(OBJ_HOSTAGE).empty());
    EXPECT_LT(num_objects, 200) << "too little room for shots and drops";

    const auto bosses =
        objects_where([](const object& obj) { return obj.type == OBJ_ROBOT && Robot_info[obj.id].boss_flag != 0; });
    EXPECT_EQ(bosses.size(), GetParam().number == 14 || GetParam().number == 27 ? 1U : 0U);
    // As many walls with such a trigger as there are robot makers.
    EXPECT_EQ(std::ssize(segments_behind(TRIGGER_MATCEN)), Num_robot_centers);
}

TEST_P(GeneratedLevel, NeverRunsThroughItselfAndOpensToTheOutsideOnce)
{
    for (int segnum = 0; segnum < Num_segments; ++segnum) {
        const vms_vector centre = compute_segment_center(Segments[segnum]);
        for (int other = 0; other < Num_segments; ++other) {
            // Only saves time: segments with their first corner this far from the centre are taken
            // to be out of reach of the points tested below.
            if (vm_vec_dist_quick(centre, Vertices[Segments[other].verts[0]]) > 100_fix)
                continue;
            for (const int vertex : Segments[segnum].verts) {
                // Neighbours share their corners, so each corner is first drawn in towards the
                // centre: one 10 units away is tested at 7. That point has to lie in its own
                // segment and in no other.
                const vms_vector near_corner = vm_vec_scale_add(centre, vm_vec_sub(Vertices[vertex], centre), 0.7_fix);
                ASSERT_EQ(segment_contains(other, near_corner), other == segnum) << segnum << " and " << other;
            }
        }
    }

    int tunnel = segments_behind(TRIGGER_EXIT).at(0);
    int length = 0;
    // Follows the tunnel straight ahead from the segment behind the exit until there is no further
    // segment. The value that ends the loop must mean the outside, not a side that leads nowhere.
    for (; tunnel >= 0; ++length)
        tunnel = Segments[tunnel].children[SIDE_AHEAD];
    EXPECT_EQ(tunnel, CHILD_OUTSIDE);
    EXPECT_GE(length, 9);
}

// Makes one set of tests for each level, named after its file without the extension.
INSTANTIATE_TEST_SUITE_P(Mission, GeneratedLevel,
                         testing::ValuesIn(datagen::campaign().begin(), datagen::campaign().end()),
                         [](const auto& info) { return std::string(removeext(info.param.file_name())); });

} // namespace
