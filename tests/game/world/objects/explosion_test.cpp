/*
 * Tests how explosions spread damage, time the end of an object and leave debris or a wreck
 * behind. The fixture describes a small mine; a test may add to it or change tables, then calls
 * start() to load it, and triggers explosions after that. Results are read from the global object
 * table, with the ship in slot 0 and the robot in slot 1, either at once or after the world has
 * run for an exact time.
 */
#include "game/world/objects/explosion.h"

#include "game/assets/clip_ids.h"
#include "game/assets/polymodel.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_info.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/world/objects/debris.h"
#include "support/heard_sounds.h"
#include "support/test_world.h"

namespace {

// The ship is in room 0 and a robot in room 1, of a corridor with a wall after room 2.
class Explosion : public WorldTest {
protected:
    Explosion()
    {
        mine.add_wall(2, SIDE_AHEAD, WALL_CLOSED);
        mine.add_robot(TEST_ROBOT_GUNNER, 1, AIB_STILL);
    }

    // Additions to the mine must come before this call, which loads the level. Robots are
    // suspended so that they stay put and the distances to a blast hold.
    void start()
    {
        start_test_level(mine.level);
        Game_suspended = SUSP_ROBOTS;
    }

    static object& robot() { return Objects[1]; }

    static void fill_object_table()
    {
        while (obj_create(OBJ_LIGHT, 0, 0, {}, nullptr, 0, CT_LIGHT, MT_NONE, RT_NONE) != -1) {
        }
    }

    HeardSounds heard;
    MineBuilder mine = MineBuilder::corridor(4);
};

} // namespace

TEST_F(Explosion, BlastFallsOffInAStraightLineAndStopsAtWalls)
{
    const int sheltered = mine.add_robot(TEST_ROBOT_GUNNER, 3);
    const int reactor_obj = mine.add_reactor(2);
    start();
    const auto blast_at = [](fix z, int segnum, fix distance) {
        object_create_badass_explosion(nullptr, segnum, {0, 0, z}, 1_fix, 0, {16_fix, distance, 40_fix, 0});
    };

    // The ship at z 0 is 10 away, and at the very edge of its reach a blast has no strength left.
    blast_at(10_fix, 0, 10_fix);
    EXPECT_EQ(local_player().shields, 100_fix);

    // With twice the reach, half is left at that distance: 16 * (1 - 10 / 20) = 8. The robot at z
    // 20 is as far away on the other side, so it is pushed the opposite way.
    blast_at(10_fix, 0, 20_fix);
    EXPECT_EQ(local_player().shields, 92_fix);
    EXPECT_EQ(ship().physics_info.velocity, vm_vec_make(0, 0, -5_fix));
    EXPECT_EQ(robot().shields, TEST_ROBOT_STRENGTH - 8_fix);
    EXPECT_EQ(robot().physics_info.velocity, vm_vec_make(0, 0, 5_fix));

    // The reactor at z 40 is 5 away and loses 16 * (1 - 5 / 20) = 12. The robot in room 3 is 15
    // away, within reach, and only the wall at z 50 spares it.
    blast_at(45_fix, 2, 20_fix);
    EXPECT_EQ(Objects[reactor_obj].shields, 250_fix - 12_fix);
    EXPECT_EQ(Objects[sheltered].shields, TEST_ROBOT_STRENGTH);
}

TEST_F(Explosion, BlastOfARobotSparesItsOwnKindAndNeedsNoClip)
{
    const int twin = mine.add_robot(TEST_ROBOT_GUNNER, 2);
    const int other = mine.add_robot(TEST_ROBOT_CLAWER, 2);
    start();
    // The last value names object 1 as the source. Each target is 20 away, where 8 * (1 - 20 / 40)
    // = 4 is due, so the twin owes its full shields to its type alone.
    const object* fireball = object_create_badass_explosion(nullptr, 1, robot().pos, 1_fix, -1, {8_fix, 40_fix, 0, 1});
    EXPECT_EQ(Objects[twin].shields, TEST_ROBOT_STRENGTH);
    EXPECT_EQ(Objects[other].shields, TEST_ROBOT_STRENGTH - 4_fix);
    EXPECT_EQ(local_player().shields, 96_fix);
    EXPECT_EQ(fireball->render_type, RT_NONE);
}

TEST_F(Explosion, AfterADelayBurstsDropsAndRemovesTheRobotHalfwayThroughItsFireball)
{
    constexpr int BOOM = 40;
    robot_info& info = Robot_info[TEST_ROBOT_GUNNER];
    info.exp2_sound_num = BOOM;
    info.contains_type = OBJ_POWERUP;
    info.contains_id = POW_KEY_RED;
    info.contains_count = 1;
    info.contains_prob = 16;
    start();

    explode_object(robot(), STANDARD_EXPLOSION_DELAY);
    explode_object(robot(), 0); // too late
    EXPECT_EQ(robot().control_type, CT_NONE);
    // One frame short of the quarter-second delay, nothing has burst, dropped or sounded.
    run_world(0.25_fix - TEST_FRAME_TIME);
    EXPECT_EQ(count_objects(OBJ_DEBRIS) + count_objects(OBJ_POWERUP) + heard.count(BOOM), 0);

    step_world();
    ASSERT_EQ(count_objects(OBJ_FIREBALL), 1);
    EXPECT_EQ(find_object(OBJ_FIREBALL)->id, VCLIP_LARGE_EXPLOSION);
    EXPECT_EQ(find_object(OBJ_FIREBALL)->size, 10_fix);
    // Two pieces fly off, so just bit 0 stays set in the robot's own flags.
    EXPECT_EQ(count_objects(OBJ_DEBRIS), 2);
    EXPECT_EQ(robot().polyobj_info.subobj_flags, 1);
    EXPECT_EQ(heard.count(BOOM), 1);
    ASSERT_EQ(count_objects(OBJ_POWERUP), 1);
    EXPECT_EQ(find_object(OBJ_POWERUP)->id, POW_KEY_RED);

    // The robot is still in the table two frames short of half a second after the burst, and gone
    // one frame later.
    run_world(0.5_fix - 2 * TEST_FRAME_TIME);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 1);
    step_world();
    EXPECT_EQ(count_objects(OBJ_ROBOT), 0);
    run_world(4_fix);
    EXPECT_EQ(count_objects(OBJ_DEBRIS) + count_objects(OBJ_FIREBALL), 0);
}

TEST_F(Explosion, WithoutRoomForAFireballRemovesTheObjectAtOnce)
{
    const int second = mine.add_robot(TEST_ROBOT_GUNNER, 2);
    start();
    explode_object(robot(), STANDARD_EXPLOSION_DELAY);
    object& timer = *find_object(OBJ_FIREBALL);
    fill_object_table();

    explode_object(Objects[second], STANDARD_EXPLOSION_DELAY);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 1);
    // Running out the timer by hand leaves the other objects alone, where a world step would age
    // them too.
    timer.lifeleft = 0;
    do_explosion_sequence(timer);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 0);
}

TEST_F(Explosion, LeavesAWreckButNotOfEachPieceAndOnlyHidesAShip)
{
    Dead_modelnums[TEST_MODEL_ROBOT] = TEST_MODEL_WRECK;
    start();
    explode_object(robot(), 0);
    explode_object(ship(), 0);
    // Long enough for debris to expire. Pieces that had turned into wrecks would still be counted.
    run_world(4_fix);
    EXPECT_EQ(robot().polyobj_info.model_num, TEST_MODEL_WRECK);
    EXPECT_EQ(robot().flags, OF_EXPLODING | OF_DESTROYED);
    EXPECT_EQ(count_objects(OBJ_DEBRIS), 0);
    EXPECT_EQ(ship().render_type, RT_NONE);
    EXPECT_EQ(ship().flags, OF_EXPLODING);
}

TEST_F(Explosion, DebrisLastsAndBouncesOnlyByChoiceAndInSinglePlayer)
{
    start();
    PlayerCfg.PersistentDebris = 1;
    const object& lasting = *object_create_debris(robot(), 2);
    EXPECT_EQ(lasting.polyobj_info.subobj_flags, 4);
    EXPECT_EQ(lasting.physics_info.mass, 2_fix); // half the radius
    // Both values are random: 45 to 75 seconds, and 10 to 40 units a second with 0.1 to spare for
    // the approximate length.
    EXPECT_NEAR(lasting.lifeleft, 60_fix, 15_fix);
    EXPECT_NEAR(vm_vec_mag_quick(lasting.physics_info.velocity), 25_fix, 15.1_fix);
    run_world(10_fix);
    EXPECT_EQ(count_objects(OBJ_DEBRIS), 1);

    Game_mode = GM_NETWORK;
    const object& brief = *object_create_debris(robot(), 1);
    EXPECT_NEAR(brief.lifeleft, 2_fix, 0.5_fix);
    EXPECT_EQ(brief.physics_info.flags, 0);
}
