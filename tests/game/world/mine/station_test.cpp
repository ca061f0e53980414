/*
 * Tests the stations of a mine: those that refill a ship's energy and those that make robots. The
 * refill tests run the world with the ship in the station's segment. The robot maker tests start
 * one through trigger_matcen and then advance the stations alone, so that no robot moves or
 * fights, and gather what appears. How many robots come depends on the difficulty, on the robots
 * still alive and on earlier starts.
 */
#include "game/world/mine/matcen.h"

#include "game/assets/robot_ids.h"
#include "game/assets/sound_ids.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/robots/ai.h"
#include "support/heard_sounds.h"
#include "support/test_world.h"

namespace {

using FuelCentre = WorldTest;

// The maker is in room 3. Only the stations run, and each robot is taken away as soon as it appears.
class RobotMaker : public WorldTest {
protected:
    static constexpr int ROOM = 3;

    void start(std::uint32_t robot_flags)
    {
        MineBuilder mine = MineBuilder::corridor(6);
        mine.add_robot_maker(ROOM, robot_flags);
        start_test_level(mine.level);
        trigger_matcen(ROOM);
    }

    void run(fix seconds)
    {
        for (fix elapsed = 0; elapsed < seconds; elapsed += FrameTime) {
            fuelcen_update_all();
            for (object& obj : object_slots()) {
                if (obj.type == OBJ_ROBOT && obj.segnum == ROOM) {
                    // This stores a copy, which keeps the robot as it was made; the live object is
                    // then moved two rooms on. There it neither blocks the maker nor is counted
                    // twice, but it still counts as one of the maker's living robots.
                    made.push_back(obj);
                    move_object_to(obj, {0, 0, 100_fix});
                }
            }
        }
    }

    std::vector<object> made;
};

} // namespace

TEST_F(FuelCentre, GivesTwentyFiveASecondUpToAHundredAndHumsThreeTimesASecond)
{
    HeardSounds heard;
    MineBuilder mine = MineBuilder::corridor(2);
    mine.level.segments[0].special = SEGMENT_IS_FUELCEN;
    mine.level.segments[1].special = SEGMENT_IS_IDLE_STATION;
    start_test_level(mine.level);
    GameTime64 = 10_fix;

    local_player().energy = 40_fix;
    run_world(2_fix);
    // 40 + 2 x 25 = 90, with 2 x 3 = 6 hums.
    EXPECT_EQ(local_player().energy, 90_fix);
    EXPECT_EQ(heard.count(SOUND_REFUEL), 6);
    run_world(2_fix);
    EXPECT_EQ(local_player().energy, 100_fix);
    // The missing 10 take 0.4 seconds, time for one more hum, and a full ship hears none.
    EXPECT_EQ(heard.count(SOUND_REFUEL), 7);

    local_player().energy = 150_fix;
    step_world();
    // Energy above 100 is left alone and not cut back to the limit.
    EXPECT_EQ(local_player().energy, 150_fix);
    EXPECT_EQ(fuelcen_give_fuel(Segments[1], 50_fix), 0);
}

TEST_F(FuelCentre, IsRefusedWhenTheTablesAreFull)
{
    load_test_level(MineBuilder::corridor(60).level);
    for (int i = 0; i < MAX_ROBOT_CENTERS; ++i)
        ASSERT_TRUE(fuelcen_activate(Segments[i], SEGMENT_IS_ROBOTMAKER));
    // The table of robot makers is full while that of all stations still has room, so it is the
    // smaller limit that refuses here.
    EXPECT_FALSE(fuelcen_activate(Segments[59], SEGMENT_IS_ROBOTMAKER));
    // Robot makers take up places among the stations too, which is why this count goes on from
    // theirs.
    for (int i = MAX_ROBOT_CENTERS; i < MAX_FUELCENTERS; ++i)
        ASSERT_TRUE(fuelcen_activate(Segments[i], SEGMENT_IS_FUELCEN));
    EXPECT_FALSE(fuelcen_activate(Segments[59], SEGMENT_IS_FUELCEN));
    // A segment without a station needs no place, so full tables do not matter.
    EXPECT_TRUE(fuelcen_activate(Segments[59], SEGMENT_IS_NOTHING));
}

TEST_F(RobotMaker, FlashesAndThenMakesARobotThatFacesThePlayer)
{
    start(1u << ROBOT_BOMB_LAYER | 1u << 31 | 1u << PLACEABLE_ROBOT_TYPES); // the last two do not exist
    EXPECT_EQ(find_object(OBJ_LIGHT)->lifeleft, 28_fix);
    // The flash comes first: after half a second there is a fireball but no robot yet.
    run(0.5_fix);
    EXPECT_EQ(count_objects(OBJ_FIREBALL), 1);
    EXPECT_TRUE(made.empty());
    run(0.125_fix);

    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].id, ROBOT_BOMB_LAYER);
    EXPECT_EQ(made[0].shields, TEST_ROBOT_STRENGTH);
    // The maker is at z = 60 and the ship at the origin, so facing it means looking along -z.
    EXPECT_EQ(made[0].orient.fvec.z, -1_fix);
    // The copies in made are no use here, as the AI state belongs to the live object.
    EXPECT_EQ(ai_local_of(*find_object(OBJ_ROBOT)).mode, AIM_RUN_FROM_PLAYER);
    EXPECT_EQ(local_player().num_robots_level, 1);

    run(30_fix);
    for (const object& robot : made)
        EXPECT_EQ(robot.id, ROBOT_BOMB_LAYER);
}

TEST_F(RobotMaker, MakesThreeOnTheEasiestLevelAndCanBeStartedThreeTimes)
{
    Difficulty_level = 0;
    start(0b101);
    for (std::size_t round = 1; round <= 3; ++round) {
        run(15_fix);
        // A start during the work must change nothing; if it restarted the 30 seconds, the maker
        // would still be enabled at the end of the round.
        trigger_matcen(ROOM); // still working
        run(15_fix - FrameTime);
        EXPECT_TRUE(Station[0].Enabled);
        run(FrameTime);
        EXPECT_FALSE(Station[0].Enabled);
        EXPECT_EQ(made.size(), 3 * round);

        // Living robots would hold back the next round, so they are removed first.
        while (object* robot = find_object(OBJ_ROBOT))
            obj_delete(object_number(*robot));
        // After the third round this is the fourth start, and it is refused.
        trigger_matcen(ROOM);
    }
    EXPECT_FALSE(Station[0].Enabled);
}

TEST_F(RobotMaker, HoldsBackWhileTooManyOfItsRobotsLiveOrTheMineIsFull)
{
    Difficulty_level = 0;
    start(1);
    run(30_fix);
    trigger_matcen(ROOM);
    run(30_fix);
    // The three robots of the first round are still alive, and four is the limit here, so the
    // second round adds just one.
    EXPECT_EQ(made.size(), 4u);

    start(1);
    // A new level but the old list: made still holds four robots, so from here on live objects are
    // counted. Fifteen robots and no kills are enough to stop the maker.
    local_player().num_robots_level = 15;
    run(5_fix);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 0);
    // One kill leaves 14 alive and would let the maker go on, so now it is the suspension alone
    // that holds it.
    local_player().num_kills_level = 1;
    Game_suspended = SUSP_ROBOTS;
    run(5_fix);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 0);
    Game_suspended = 0;
    run(10_fix);
    // The new robot brings the number alive back to 15, so no second one follows.
    EXPECT_EQ(count_objects(OBJ_ROBOT), 1);

    disable_matcens();
    EXPECT_FALSE(Station[0].Enabled);
}

TEST_F(RobotMaker, ThrowsOutAShipThatIsInItsWay)
{
    start(1);
    // The ship is put in the middle of the maker's room. One frame then costs it 4 shields and
    // throws it out, and the maker goes back to waiting instead of starting its flash.
    move_object_to(ship(), {0, 0, 60_fix});
    run(FrameTime);
    EXPECT_EQ(local_player().shields, 96_fix);
    EXPECT_LT(ship().physics_info.velocity.z, -12_fix); // 64 over a mass of 4, through the last open side
    EXPECT_EQ(Station[0].Flag, MATCEN_IDLE);
    EXPECT_GE(Station[0].Timer, 1_fix); // half of a wait of two to three seconds
    EXPECT_LT(Station[0].Timer, 1.5_fix);
}
