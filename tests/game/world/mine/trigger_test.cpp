/*
 * Sets off triggers and checks their effect on doors, walls, the ship and robot makers. The first
 * test flies the ship through one; the others call check_trigger for an object that passes, or
 * check_trigger_sub with a player number as for another player. Levels are built in full before
 * they are started, and linked walls are then looked up by number, a pair having two numbers in a
 * row.
 */
#include "game/world/mine/trigger.h"

#include "game/state/demo_state.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/mine/door.h"
#include "support/test_world.h"

namespace {

class Trigger : public WorldTest {
protected:
    static void pass(int objnum = 0) { check_trigger(Segments[0], SIDE_AHEAD, objnum); }

    MineBuilder mine = MineBuilder::corridor(6);
};

} // namespace

TEST_F(Trigger, OpensAndBlastsItsLinksWhenTheShipFliesThrough)
{
    const int door = mine.add_door(3, SIDE_AHEAD, WALL_KEY_GOLD, WALL_DOOR_LOCKED);
    const int grate = mine.add_wall(4, SIDE_AHEAD, WALL_BLASTABLE);
    // The second link names the grating from its far side, from segment 5, and still has to blast
    // the half in segment 4.
    mine.add_trigger(0, SIDE_AHEAD, TRIGGER_CONTROL_DOORS, {{3, SIDE_AHEAD}, {5, SIDE_BEHIND}});
    start_test_level(mine.level);

    ship().physics_info.velocity = {0, 0, 40_fix};
    // At 40 a second the ship is near z = 5 by now, short of the side at z = 10 that carries the
    // trigger.
    run_world(0.125_fix);
    EXPECT_EQ(Walls[door].state, WALL_DOOR_CLOSED);
    run_world(0.5_fix);
    EXPECT_EQ(Walls[door].state, WALL_DOOR_OPENING);
    EXPECT_TRUE(Walls[grate].flags & WALL_BLASTED);
}

TEST_F(Trigger, HurtsOnlyTheLocalShipAndOnEveryPass)
{
    const int flags = TRIGGER_SHIELD_DAMAGE | TRIGGER_ENERGY_DRAIN | TRIGGER_ONE_SHOT;
    mine.level.triggers[mine.add_trigger(0, SIDE_AHEAD, flags | TRIGGER_ON)].value = 60_fix;
    // This trigger sits on the back of the same side. When the one-shot in front goes off, both
    // lose TRIGGER_ON.
    mine.add_trigger(1, SIDE_BEHIND, TRIGGER_ON);
    start_test_level(mine.level);

    pass(1);
    EXPECT_FALSE(check_trigger_sub(0, 1));
    // A number past the last player is refused; true is the answer for a trigger that was not
    // carried out.
    EXPECT_TRUE(check_trigger_sub(0, MAX_PLAYERS));
    Newdemo_state = ND_STATE_PLAYBACK;
    pass();
    Newdemo_state = ND_STATE_NORMAL;
    EXPECT_EQ(local_player().shields, 100_fix);

    pass();
    pass();
    // 100 - 2 x 60 = -20: the second pass hurts as much as the first, although TRIGGER_ON is gone
    // by then, and nothing stops the value at zero.
    EXPECT_EQ(local_player().shields, -20_fix);
    EXPECT_EQ(local_player().energy, -20_fix);
    EXPECT_EQ(Triggers[0].flags, flags);
    EXPECT_EQ(Triggers[1].flags, 0);
}

TEST_F(Trigger, SwitchesIllusionsAndSkipsLinksThatLeadNowhere)
{
    const int illusion = mine.add_wall(3, SIDE_AHEAD, WALL_ILLUSION);
    // Two segments that do not exist, a side past the last one, a side without a wall, and at last
    // the illusion itself, which must still be reached.
    const std::initializer_list<SideRef> links = {{-1, 0}, {30000, 0}, {3, 6}, {2, SIDE_AHEAD}, {3, SIDE_AHEAD}};
    mine.add_trigger(0, SIDE_AHEAD, TRIGGER_ILLUSION_OFF | TRIGGER_MATCEN | TRIGGER_CONTROL_DOORS, links);
    mine.add_trigger(1, SIDE_AHEAD, TRIGGER_ILLUSION_ON, links);
    start_test_level(mine.level);

    pass();
    EXPECT_EQ(Walls[illusion].flags, WALL_ILLUSION_OFF);
    EXPECT_EQ(Walls[illusion + 1].flags, WALL_ILLUSION_OFF);
    // The second trigger is one room further on, where pass does not reach.
    check_trigger(Segments[1], SIDE_AHEAD, 0);
    EXPECT_EQ(Walls[illusion + 1].flags, 0);
}

TEST_F(Trigger, OfAnotherPlayerStartsRobotMakersOnlyInGamesWithRobots)
{
    mine.add_robot_maker(4, 1);
    mine.add_trigger(0, SIDE_AHEAD, TRIGGER_MATCEN, {{4, 0}});
    start_test_level(mine.level);

    Game_mode = GM_NETWORK | GM_MULTI_ROBOTS;
    EXPECT_TRUE(check_trigger_sub(0, 1)); // not playing
    Players[1].connected = CONNECT_PLAYING;
    Game_mode = GM_NETWORK;
    // The trigger is accepted, but a network game without robots starts no maker.
    EXPECT_FALSE(check_trigger_sub(0, 1));
    EXPECT_FALSE(Station[0].Enabled);

    Game_mode |= GM_MULTI_ROBOTS;
    check_trigger_sub(0, 1);
    EXPECT_TRUE(Station[0].Enabled);
}
