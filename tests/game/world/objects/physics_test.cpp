/*
 * Tests how one object moves in a frame: thrust and drag, contact with walls and other objects,
 * turning, levelling, and the rescue of objects that end up outside the mine. Most tests place an
 * object with launch() or use the ship, then move it alone with step(), so that results can be
 * worked out by hand. Rooms are 20 wide and their centres 20 apart along z, so an object of radius
 * r meets a side wall at x = 10 - r. The last test sends many objects through random mines
 * instead.
 */
#include "engine/fixmath/random.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/player.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/physics.h"
#include "game/world/robots/ai.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

// In raw fix units, about 0.003 of a unit.
constexpr fix ROUNDING = 200;

class Physics : public WorldTest {
protected:
    Physics() { load_test_level(MineBuilder::corridor(6).level); }

    // Of radius 2 and mass 1, without drag.
    static object& launch(object_type type, const vms_vector& pos, const vms_vector& velocity, int flags = 0)
    {
        // The point must lie inside the mine and a slot must be free, as the result is used as an
        // index straight away.
        object& obj = Objects[obj_create(type, 0, 0, pos, &vmd_identity_matrix, 2_fix, CT_NONE, MT_PHYSICS, RT_NONE)];
        obj.physics_info = {.velocity = velocity, .mass = 1_fix, .flags = static_cast<std::uint16_t>(flags)};
        return obj;
    }

    static void step(object& obj, fix frame_time = TEST_FRAME_TIME)
    {
        FrameTime = frame_time;
        // An object that gets lost may be put back here, so this must be set before the move.
        obj.last_pos = obj.pos;
        do_physics_sim(obj);
    }
};

TEST_F(Physics, ThrustAndDragActInSlicesOfASixtyFourthOfASecond)
{
    physics_info& physics = ship().physics_info;
    physics.thrust.z = 8_fix;

    // A slice adds 8 / 4 and keeps 31/32; the half slice after it adds 1 and keeps 63/64.
    step(ship(), 0x600);
    const double speed = (2 * 31 / 32.0 + 1) * 63 / 64;
    EXPECT_EQ(physics.velocity.z, float_to_fix(speed));
    // The whole frame, a slice and a half, is travelled at the final speed.
    EXPECT_EQ(ship().pos.z, float_to_fix(speed * 1.5 / 64));

    physics.velocity.z = 16_fix;
    // Sets the thrust that makes up for drag at the current speed, so 16 still holds half a second
    // later.
    set_thrust_from_velocity(ship());
    step(ship(), 0.5_fix);
    EXPECT_NEAR(physics.velocity.z, 16_fix, ROUNDING);

    // Without the flag drag acts alone. 0x800 is two slices, each of which keeps 31/32.
    physics.flags &= ~PF_USES_THRUST;
    physics.velocity.z = 16_fix;
    step(ship(), 0x800);
    EXPECT_EQ(physics.velocity.z, float_to_fix(16 * (31 / 32.0) * (31 / 32.0)));

    physics = {.velocity = {0, 0, 5_fix}, .thrust = {0, 0, 8_fix}, .mass = 4_fix, .flags = PF_USES_THRUST};
    step(ship());
    EXPECT_EQ(physics.velocity.z, 5_fix) << "without drag, thrust does nothing";
    phys_apply_force(ship(), {8_fix, 0, 0});
    EXPECT_EQ(physics.velocity.x, 2_fix);
}

TEST_F(Physics, WallsTakeAwayOrMirrorTheSpeedTowardsThem)
{
    struct Case {
        fix speed;
        int flags;
        fix speed_after;
    };
    // The approach counts as at least 1 and is taken away once, or twice with bounce: 4 - 4 = 0
    // and 4 - 2 * 4 = -4, but 0.5 - 1 = -0.5 and 0.5 - 2 * 1 = -1.5. A slow object therefore
    // leaves the wall again.
    for (const Case& c :
         {Case{4_fix, 0, 0}, {4_fix, PF_BOUNCE, -4_fix}, {0.5_fix, 0, -0.5_fix}, {0.5_fix, PF_BOUNCE, -1.5_fix}}) {
        // It meets the right wall after half of the frame, and slides on along z.
        object& obj = launch(OBJ_POWERUP, {8_fix - c.speed / 2, 0, 40_fix}, {c.speed, 0, 3_fix}, c.flags);
        step(obj, 1_fix);
        EXPECT_EQ(obj.physics_info.velocity, (vms_vector{c.speed_after, 0, 3_fix}));
        EXPECT_NEAR(obj.pos.x, 8_fix + c.speed_after / 2, ROUNDING);
        EXPECT_NEAR(obj.pos.z, 43_fix, ROUNDING);
    }
}

TEST_F(Physics, AShipSlidesAlongAWallAndIsHurtByAHardHit)
{
    ship().physics_info.drag = 0;
    // The frame asks for 16 units each way. Movement along x ends at 10 less the ship's radius of
    // 4, while z gets its full 16 and passes into room 1. The hit costs 128 / 128 = 1 shield.
    ship().physics_info.velocity = {128_fix, 0, 128_fix};
    step(ship(), 0.125_fix);

    EXPECT_NEAR(ship().pos.x, 6_fix, ROUNDING);
    EXPECT_NEAR(ship().pos.z, 16_fix, ROUNDING);
    EXPECT_EQ(ship().segnum, 1);
    EXPECT_NEAR(local_player().shields, 99_fix, ROUNDING) << "a 128th of the speed of impact";
}

TEST_F(Physics, ARobotThatIsStoppedKeepsOnlyTheSpeedThatItMadeGood)
{
    object& robot = launch(OBJ_ROBOT, {0, 0, 40_fix}, {32_fix, 0, 0});
    robot.control_type = CT_AI;
    robot.size = 4_fix;
    launch(OBJ_CNTRLCEN, {8_fix, 0, 40_fix}, {}); // robots pass through it, at the cost of a sweep

    // With radius 4 the wall stops it at x 6. It made 6 units in half a second, so it keeps 6 /
    // 0.5 = 12 of its 32.
    step(robot, 0.5_fix);
    EXPECT_EQ(robot.pos.x, 6_fix);
    EXPECT_EQ(robot.physics_info.velocity, (vms_vector{12_fix, 0, 0}));
    EXPECT_EQ(Ai_local_info[object_number(robot)].retry_count, 1);
}

TEST_F(Physics, AStickyObjectStopsAtTheWall)
{
    object& obj = launch(OBJ_POWERUP, {0, 0, 40_fix}, {16_fix, 0, 4_fix}, PF_STICK);
    // The wall is met at x 8 after half a second, when z has gained 4 * 0.5 = 2. The motion along
    // the wall ends there too.
    step(obj, 1_fix);
    EXPECT_EQ(obj.pos, (vms_vector{8_fix, 0, 42_fix}));
    EXPECT_EQ(obj.physics_info.velocity, vmd_zero_vector);
}

TEST_F(Physics, PowerupsCostNoSweepsButCannotKeepTheShipBusyForEver)
{
    const auto fly_through = [](int powerup, int count) {
        load_test_level(MineBuilder::corridor(6).level);
        for (int i = 0; i < count; ++i)
            launch(OBJ_POWERUP, {0, 0, 15_fix + i * 0.5_fix}, {}).id = static_cast<std::uint8_t>(powerup);
        ship().physics_info.drag = 0;
        ship().physics_info.velocity.z = 90_fix;
        step(ship(), 1_fix);
    };

    fly_through(POW_EXTRA_LIFE, 20);
    // All twenty are picked up on the way, and the ship still covers its full 90 units.
    EXPECT_EQ(local_player().lives, 23);
    EXPECT_NEAR(ship().pos.z, 90_fix, 0.1_fix);

    // With full shields these stay where they are. The ship stops at the hundredth.
    local_player().shields = MAX_SHIELDS;
    fly_through(POW_SHIELD_BOOST, 120);
    // The hundredth powerup is at 15 + 99 * 0.5 = 64.5. The radii of 4 and 2 keep the centres 6
    // apart, so the ship ends at 58.5.
    EXPECT_NEAR(ship().pos.z, 15_fix + 99 * 0.5_fix - 6_fix, 0.1_fix);
}

TEST_F(Physics, APersistentShotHitsEveryRobotInItsWayInOneFrame)
{
    for (const fix z : {30_fix, 50_fix, 70_fix})
        launch(OBJ_ROBOT, {0, 0, z}, {});
    object& shot = launch(OBJ_WEAPON, {0, 0, 20_fix}, {0, 0, 64_fix}, PF_PERSISTENT);
    shot.laser_info.parent_type = OBJ_PLAYER;
    shot.shields = 5_fix;

    // From z 20 to 84 the shot passes all three robots. Each loses the shot's 5 shields just once,
    // and the hits do not shorten the flight.
    step(shot, 1_fix);
    for (const int robot : {1, 2, 3})
        EXPECT_EQ(Objects[robot].shields, 15_fix);
    EXPECT_NEAR(shot.pos.z, 84_fix, 0.1_fix);
}

TEST_F(Physics, ALostObjectIsBroughtBackIntoTheMine)
{
    // step() would overwrite last_pos with the bad position. Here it keeps the last good one.
    const auto lose_at = [](object& obj, const vms_vector& pos) {
        obj.last_pos = obj.pos;
        obj.pos = pos;
        obj.physics_info.velocity.y = 1_fix;
        do_physics_sim(obj);
    };
    const vms_vector in_the_rock{50_fix, 0, 0};

    move_object_to(ship(), {1_fix, 2_fix, 23_fix});
    lose_at(ship(), in_the_rock);
    EXPECT_EQ(ship().pos, (vms_vector{1_fix, 2_fix, 23_fix}));

    object& shot = launch(OBJ_WEAPON, {0, 0, 43_fix}, {});
    lose_at(shot, in_the_rock);
    // Unlike the ship, a shot goes to the centre of its room, shifted along x by its object number
    // in raw units. The random test below recognises a rescue by that shift.
    EXPECT_EQ(shot.pos, (vms_vector{object_number(shot), 0, 40_fix}));
    EXPECT_EQ(shot.flags, OF_SHOULD_BE_DEAD);

    // This point is inside the mine, and just the segment number is out of date, so it is looked
    // up again.
    lose_at(ship(), {0, 0, 80_fix});
    EXPECT_EQ(ship().segnum, 4);
}

TEST_F(Physics, AShipInsideAWallIsPushedOutAtTenUnitsASecond)
{
    // With radius 4 the ship is 2 too near the floor at y -10. An eighth of a second takes it only
    // 10 * 0.125 = 1.25 of the way.
    move_object_to(ship(), {0, -8_fix, 0});
    ship().physics_info.velocity.z = 1_fix;
    step(ship(), 0.125_fix);
    EXPECT_EQ(ship().pos.y, -6.75_fix);
}

TEST_F(Physics, AShipThatSlipsThroughAClosedDoorIsPutBackUnlessItCheats)
{
    // Being pushed out of the rock is no sweep, so a slanted wall can carry a ship across a door.
    MineBuilder mine = MineBuilder::corridor(2);
    for (const int corner : {2, 3})
        mine.level.vertices[corner].x += 4_fix;
    mine.add_door(0, SIDE_AHEAD, WALL_KEY_RED);
    for (const bool ghosty : {false, true}) {
        load_test_level(mine.level);
        cheats.ghosty = ghosty;
        move_object_to(ship(), {-9_fix, 0, 9.9_fix});
        ship().physics_info.velocity.y = 1_fix;
        step(ship(), 0.125_fix);
        EXPECT_EQ(ship().segnum, ghosty ? 1 : 0);
        // A ship that is put back stands its radius before the door: 10 - 4 = 6.
        EXPECT_EQ(ship().pos.z == 6_fix, !ghosty);
    }
}

TEST_F(Physics, ATurningShipBanksAtAnEighthOfATurnASecond)
{
    physics_info& physics = ship().physics_info;
    physics.drag = 0;
    physics.rotvel.y = 0x4000;

    // The bank grows by 0x2000 a second, so by 0x800 here. The next step could add 0x1800 but
    // stops at the goal, 0x2762 scaled by the turning rate of a quarter.
    step(ship(), 0.25_fix);
    EXPECT_EQ(physics.turnroll, -0x800);
    step(ship(), 0.75_fix);
    EXPECT_EQ(physics.turnroll, -0x2762 / 4);
    const vms_angvec angles = vm_extract_angles_matrix(ship().orient);
    EXPECT_NEAR(angles.h, 0x4000, 8);
    EXPECT_NEAR(angles.b, physics.turnroll, 8);
    EXPECT_NEAR(angles.p, 0, 8) << "the bank does not tilt the turn";

    // Turning has two and a half times the drag.
    physics.drag = FIX_ONE / 32;
    step(ship());
    EXPECT_EQ(physics.rotvel.y, 0x4000 * 59 / 64);
}

TEST_F(Physics, LevellingRollsTowardsTheNearestFloor)
{
    struct Case {
        vms_angvec start;
        int bank_after;
    };
    // The roll is 0x800 in this quarter second: 0x1800 becomes 0x1000, 0x3000 goes up towards
    // 0x4000, and -0x600 stops at 0 instead of swinging past it.
    for (const Case& c : {Case{{0, 0x1800, 0}, 0x1000},
                          {{0, -0x600, 0}, 0},
                          {{0, 0x3000, 0}, 0x3800},     // the wall is nearer
                          {{0, 0x300, 0}, 0x300},       // level enough
                          {{0x1800, 0x800, 0}, 0x800}}) // too steep
    {
        ship().orient = vm_angles_2_matrix(c.start);
        FrameTime = 0.25_fix;
        do_physics_align_object(ship());
        EXPECT_NEAR(vm_extract_angles_matrix(ship().orient).b, c.bank_after, 40) << c.start;
    }
}

TEST_F(Physics, TurningImpulsesAreLimitedAndStunRobots)
{
    // The force points along x, a quarter turn from the nose. The rate is 0x4000 over the time the
    // turn may take: four seconds for the weak force, one for 8, and at the limit a quarter of a
    // second for a robot and half a second for the ship.
    const auto heading_rate = [](object& obj, fix force) {
        phys_apply_rot(obj, {force, 0, 0});
        return obj.physics_info.rotvel.y;
    };
    object& robot = launch(OBJ_ROBOT, {}, {});

    // The goal is a quarter turn away.
    EXPECT_EQ(heading_rate(robot, 2000), 0x4000 / 4);
    EXPECT_EQ(robot.ai_info.skip_ai_count, 0);
    EXPECT_EQ(heading_rate(robot, 8_fix), 0x4000);
    EXPECT_EQ(robot.ai_info.skip_ai_count, 2);
    EXPECT_EQ(heading_rate(robot, 1000_fix), 0x4000 * 4);
    EXPECT_EQ(heading_rate(ship(), 1000_fix), 0x4000 * 2);

    // Across the seam at half a turn it goes the short way. Small turns are sped up, unless they reverse.
    robot.orient = vm_angles_2_matrix({0, 0, 0x7f00});
    const vms_vector goal = vm_angles_2_matrix({0, 0, -0x7f00}).fvec;
    physics_turn_towards_vector(goal, robot, 1_fix);
    EXPECT_NEAR(robot.physics_info.rotvel.y, 0x800, 16);
    robot.physics_info.rotvel.y = -1;
    physics_turn_towards_vector(goal, robot, 1_fix);
    EXPECT_NEAR(robot.physics_info.rotvel.y, 0x200, 4);
}

// A warren of halls, pillars and corners, with nearly every side bent and some openings shut.
datagen::Level crooked_mine(unsigned seed)
{
    MineBuilder mine;
    // About six in ten of the 216 places get a room, and the first always does, so the mine is
    // never empty. The seed steers only the bending; rooms come from the running random sequence.
    for (int i = 0; i < 6 * 6 * 6; ++i) {
        if (i == 0 || d_rand_below(10) < 6)
            mine.add_room({i % 6, i / 6 % 6, i / 36});
    }
    // Walls wait until all rooms are in place, since a side has a neighbour only once the room
    // next to it exists.
    for (int segnum = 0; segnum < std::ssize(mine.level.segments); segnum += 5) {
        if (mine.level.segments[segnum].children[SIDE_AHEAD] >= 0)
            mine.add_wall(segnum, SIDE_AHEAD, WALL_CLOSED);
    }
    mine.bend(3.5_fix, seed);
    return mine.level;
}

TEST_F(Physics, RandomMovesNeverLeaveAnObjectOutsideItsSegment)
{
    constexpr int MINES = 6;
    constexpr int FRAMES = 2000;
    constexpr int FLIERS = 24;
    int rescues = 0;

    for (int seed = 1; seed <= MINES; ++seed) {
        load_test_level(crooked_mine(seed));
        local_player().flags |= PLAYER_FLAGS_INVULNERABLE;
        for (int i = 0; i < FLIERS; ++i) {
            const vms_vector start = pick_random_point_in_seg(d_rand_below(Num_segments));
            object& flier = launch(i % 2 ? OBJ_ROBOT : OBJ_POWERUP, start, {}, i % 3 ? PF_BOUNCE : 0);
            flier.id = POW_SHIELD_BOOST; // which the ship leaves lying; as a robot type, an ordinary one
            flier.size = 0.25_fix + i * 0.25_fix;
        }

        for (int frame = 0; frame < FRAMES; ++frame) {
            // From a 200th to about an eighth of a second. At speeds of up to 200 units a second,
            // the longest moves span more than a room.
            const fix frame_time = FIX_ONE / 200 + d_rand() / 4;
            // The fliers took slots 1 to 24, and the ship in slot 0 moves with them.
            for (object& obj : object_slots().first(FLIERS + 1)) {
                // Refilled before each move, so that damage from impacts cannot add up and destroy
                // anything.
                obj.shields = local_player().shields = MAX_SHIELDS;
                if (d_rand_below(8) == 0) {
                    const fix speed = d_rand() * 400;
                    obj.physics_info.velocity = vm_vec_copy_scale(make_random_vector(), speed);
                }
                step(obj, frame_time);
                ASSERT_TRUE(segment_contains(obj.segnum, obj.pos)) << "mine " << seed << ", frame " << frame;
                const vms_vector center = compute_segment_center(Segments[obj.segnum]);
                rescues += obj.pos == vm_vec_add(center, {object_number(obj), 0, 0});
            }
        }
    }
    // Being pushed out of one wall of a sharp corner and into the other is the only way out, and a rare one.
    EXPECT_LT(rescues, MINES * FRAMES * FLIERS / 20000) << "objects that had to be put back into the mine";
}

} // namespace
