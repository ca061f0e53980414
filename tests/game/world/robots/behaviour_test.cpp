/*
 * Plays single robots against the ship in small built mines and checks what they do over simulated
 * time. A test builds a mine, places the robot through start_with_robot, then steps the whole
 * world with run_world, run_until or watch_shots, or calls do_ai_frame alone where only the
 * robot's own decisions count. Rooms lie 20 units apart, so segment 3 of a corridor is centred at
 * z = 60, and a robot there starts out facing the ship in segment 0. Robot types, cheats and the
 * game mode are globals, so a test must set them before the step that is to feel them.
 */
#include "engine/fixmath/random.h"
#include "game/assets/robot_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/state/cheats.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/death.h"
#include "game/world/robots/ai_move.h"
#include "game/world/robots/ai_path.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/weapons/laser.h"
#include "robot_test.h"

using testing::IsEmpty;

namespace {

using Behaviour = RobotTest;

TEST_F(Behaviour, AStillRobotTurnsToThePlayerAndFiresInBurstsFromItsPost)
{
    Robot_info[TEST_ROBOT_GUNNER].rapidfire_count.fill(3);
    object& robot = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_GUNNER, 3, AIB_STILL);
    // Faces the robot along +x, a quarter turn away from the ship, so that it has to turn before
    // it can hit anything.
    vm_vector_2_matrix(robot.orient, {1_fix, 0, 0});

    const std::vector<fix64> shots = watch_shots(3_fix);
    ASSERT_GE(shots.size(), 5U);
    // With a count of three, a burst is three shots an eighth of a second apart and then a full
    // second passes: the gaps between shots 1 to 5 are 0.125, 0.125, 1 and 0.125.
    const fix pauses[] = {0.125_fix, 0.125_fix, 1_fix, 0.125_fix};
    // Shots are timed by the frame in which they appear, so a gap can be off by a frame at either
    // end.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(shots[i + 1] - shots[i], pauses[i], 2 * TEST_FRAME_TIME);
    EXPECT_TRUE(ship_is_hurt());
    EXPECT_EQ(robot.pos, vm_vec_make(0, 0, 60_fix));
}

TEST_F(Behaviour, ARobotBehindADoorOrUnderTheCheatHoldsItsFire)
{
    MineBuilder mine = MineBuilder::corridor(4);
    start_with_robot(mine, TEST_ROBOT_GUNNER, 3, AIB_STILL);
    // Here the view is clear and only the cheat keeps the robot quiet. Below, the cheat is off and
    // only the door does.
    cheats.robots_dont_fire = true;
    EXPECT_THAT(watch_shots(3_fix), IsEmpty());

    cheats.robots_dont_fire = false;
    mine.add_door(1, SIDE_AHEAD);
    // The builder is passed by value, so the robot added for the first half is not in this second
    // mine.
    const object& robot = start_with_robot(mine, TEST_ROBOT_GUNNER, 3, AIB_NORMAL);
    EXPECT_THAT(watch_shots(10_fix), IsEmpty());
    EXPECT_EQ(ai_local_of(robot).player_awareness_type, AWARE_NONE);
}

TEST_F(Behaviour, ANormalRobotClosesInToItsCirclingDistanceAndFires)
{
    const object& robot = start_with_robot(MineBuilder::corridor(6), TEST_ROBOT_GUNNER, 5, AIB_NORMAL);
    // The ship must outlive eight seconds of fire, and the known starting value lets the last
    // check count at least four hits.
    local_player().shields = 1000_fix;
    run_world(8_fix);
    EXPECT_EQ(ai_local_of(robot).mode, AIM_CHASE_PLAYER);
    // The robot starts 100 units away in segment 5, so ending between 25 and 75 shows that it came
    // nearer and yet kept its distance.
    EXPECT_GT(dist_to_ship(robot), 25_fix);
    EXPECT_LT(dist_to_ship(robot), 75_fix);
    EXPECT_LE(local_player().shields, 1000_fix - 4 * TEST_WEAPON_DAMAGE);
}

TEST_F(Behaviour, ARobotThatLosesSightOfThePlayerPlansAWayRoundTheCorner)
{
    object& robot = start_with_robot(corner(3), TEST_ROBOT_GUNNER, 2, AIB_STATION, 2);
    run_world(0.25_fix);
    // After a moment in plain view the two are put on different limbs of the mine: the ship in
    // segment 4 at x = 40, the robot in segment 0. The straight line between them is now blocked,
    // and the path must end where the ship is.
    move_object_to(ship(), {40_fix, 0, 40_fix});
    move_object_to(robot, {0, 0, 0});
    step_world();
    ASSERT_FALSE(robot_path(robot).empty());
    EXPECT_EQ(robot_path(robot).back().segnum, 4);
}

TEST_F(Behaviour, AClawerLeavesItsPostAndStrikesWithoutShooting)
{
    const object& robot = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_CLAWER, 3, AIB_STILL);
    EXPECT_THAT(watch_shots(5_fix), IsEmpty());
    EXPECT_TRUE(ship_is_hurt());
    // The robot was started as AIB_STILL, so the changed behaviour is what let it leave its post
    // and come within reach.
    EXPECT_EQ(robot.ai_info.behavior, AIB_NORMAL);
}

TEST_F(Behaviour, AHidingRobotLiesLowUntilNoiseFlushesItOut)
{
    const object& robot = start_with_robot(corner(3), TEST_ROBOT_GUNNER, 3, AIB_HIDE, 5);
    run_world(3_fix);
    EXPECT_EQ(ai_local_of(robot).mode, AIM_HIDE);
    // The path already leads to hiding place 5, yet the robot stays in segment 3, out of sight
    // round the corner, for as long as nothing disturbs it.
    EXPECT_EQ(robot.segnum, 3);
    EXPECT_EQ(robot_path(robot).back().segnum, 5);

    create_awareness_event(ship(), AWARE_WEAPON_HIT);
    run_world(2 * TEST_FRAME_TIME);
    EXPECT_EQ(ai_local_of(robot).mode, AIM_CHASE_PLAYER);
    EXPECT_TRUE(run_until(20_fix, ship_is_hurt));
}

TEST_F(Behaviour, AFleeingRobotRunsThroughDoorsAndLeavesBombs)
{
    MineBuilder mine = MineBuilder::corridor(12);
    mine.add_door(3, SIDE_AHEAD);
    object& robot = start_with_robot(mine, ROBOT_BOMB_LAYER, 1, AIB_RUN_FROM);
    // Without guns the robot cannot owe the weapon found below to ordinary fire; it has to be a
    // bomb that it dropped.
    Robot_info[ROBOT_BOMB_LAYER].n_guns = 0;
    look_askew(robot);

    EXPECT_TRUE(run_until(10_fix, [&] {
        // The condition runs after each step, so the robot hears a fresh noise every frame and
        // does not calm down on the way. The door lies between segments 3 and 4, so a segment
        // above 4 is well past it.
        create_awareness_event(ship(), AWARE_WALL_HIT);
        return robot.segnum > 4;
    }));
    EXPECT_EQ(ai_local_of(robot).mode, AIM_RUN_FROM_PLAYER);
    ASSERT_NE(find_object(OBJ_WEAPON), nullptr);
    EXPECT_EQ(find_object(OBJ_WEAPON)->id, WEAPON_ID_PROXIMITY);
}

TEST_F(Behaviour, APatrolTurnsBackAtEachEndOfABentRouteAndFiresOnSight)
{
    MineBuilder mine = corner(3);
    // corner(3) has segments 0 to 5, so this room becomes segment 6. It lies behind the door of
    // segment 0 and keeps the ship out of sight while the patrol is timed.
    const int cell = mine.add_room({0, 0, -1});
    mine.add_door(0, SIDE_BEHIND);
    const object& robot = start_with_robot(mine, TEST_ROBOT_GUNNER, 4, AIB_FOLLOW_PATH, 0);
    move_object_to(ship(), mine.center(cell));

    // The route runs between segment 4 at x = 40 and segment 0. Two full rounds show that the
    // robot turns back at both ends and not just once.
    for (const int end : {0, 4, 0, 4})
        EXPECT_TRUE(run_until(15_fix, [&] { return robot.segnum == end; })) << end;
    EXPECT_FALSE(ship_is_hurt());

    // The limb along x lies at z = 40, so z below 15 means that the robot is close to segment 0.
    // The ship then appears right in front of it, and half a second must be enough for a hit.
    ASSERT_TRUE(run_until(15_fix, [&] { return robot.pos.z < 15_fix; }));
    move_object_to(ship(), {0, 0, -5_fix});
    EXPECT_TRUE(run_until(0.5_fix, ship_is_hurt));
    EXPECT_EQ(ai_local_of(robot).mode, AIM_FOLLOW_PATH);
}

TEST_F(Behaviour, AGuardGoesBackToItsStationAndDefendsIt)
{
    const object& robot = start_with_robot(corner(6), TEST_ROBOT_GUNNER, 6, AIB_STATION, 10);
    // The robot starts in segment 6, four rooms short of its station, and must both arrive and
    // settle. The ship is still in segment 0, hidden by the corner at segment 5.
    EXPECT_TRUE(run_until(20_fix, [&] { return robot.segnum == 10 && ai_local_of(robot).mode == AIM_STILL; }));

    // This is segment 7, on the same straight limb as the station and 60 units from it.
    move_object_to(ship(), {40_fix, 0, 100_fix});
    EXPECT_TRUE(run_until(10_fix, ship_is_hurt));
    EXPECT_EQ(ai_local_of(robot).mode, AIM_CHASE_PLAYER);
}

TEST_F(Behaviour, TheDoorOpenerOpensAPlainDoorAndNeverFires)
{
    MineBuilder mine = MineBuilder::corridor(12);
    const int door = mine.add_door(4, SIDE_AHEAD);
    // The door is behind the robot, which looks towards the ship, so it has to turn round first.
    look_askew(start_with_robot(mine, ROBOT_DOOR_OPENER, 2, AIB_STILL));
    EXPECT_TRUE(run_until(20_fix, [&] { return Walls[door].state != WALL_DOOR_CLOSED; }));
    EXPECT_THAT(watch_shots(3_fix), IsEmpty());
    EXPECT_FALSE(ship_is_hurt());
}

TEST_F(Behaviour, OnlyARobotWithAHomingWeaponFiresAtAPlayerItCannotSee)
{
    for (const int weapon : {WEAPON_ID_CONCUSSION, WEAPON_ID_HOMING}) {
        Robot_info[TEST_ROBOT_GUNNER].weapon_type = static_cast<std::int16_t>(weapon);
        MineBuilder mine = MineBuilder::corridor(5);
        mine.add_door(0, SIDE_AHEAD);
        object& robot = start_with_robot(mine, TEST_ROBOT_GUNNER, 4, AIB_STILL);
        // The door of segment 0 hides the ship. The noise makes the robot aware of the player all
        // the same, and the goal state forced below makes it ready to fire, so the weapon type is
        // all that differs between the two passes.
        create_awareness_event(ship(), AWARE_WALL_HIT);
        step_world();
        robot.ai_info.goal_state = AIS_FIRE;
        EXPECT_EQ(watch_shots(1_fix).empty(), weapon == WEAPON_ID_CONCUSSION);
    }
}

TEST_F(Behaviour, ARobotDodgesAShotThatItSeesComing)
{
    for (const int evade_speed : {0, 2}) {
        Robot_info[TEST_ROBOT_GUNNER].evade_speed.fill(static_cast<std::int8_t>(evade_speed));
        cheats.robots_dont_fire = true;
        object& robot = start_with_robot(MineBuilder::hall(4, 1, 5), TEST_ROBOT_GUNNER, 16, AIB_STILL);
        // Segment 16 of this hall is straight ahead at z = 80. The shot flies along +z, 2 units to
        // the side of the robot's centre, which still hits a robot that does not move.
        const int shot = Laser_create_new({0, 0, 1_fix}, {-2_fix, 0, 5_fix}, 0, 0, WEAPON_ID_LASER_1, false);
        // The robot is told of the shot by hand. The number names just a slot in Objects, so the
        // signature goes with it to tell this shot from a later object in the same slot.
        robot.ai_info.danger_laser_num = static_cast<std::int16_t>(shot);
        robot.ai_info.danger_laser_signature = Objects[shot].signature;
        run_world(1_fix);
        // With evade speed 0 the robot must have lost shields, with 2 it must have lost none.
        EXPECT_EQ(robot.shields == TEST_ROBOT_STRENGTH, evade_speed != 0);
    }
}

TEST_F(Behaviour, RobotsFireAtWhereACloakedPlayerWasLastHeard)
{
    start_with_robot(MineBuilder::hall(3, 1, 4), TEST_ROBOT_GUNNER, 9, AIB_STILL);
    // This must run before the ship moves, because it notes the place that the robots will aim at.
    // Segment 9 is at z = 60 on the ship's first line, so a shot at that place flies along -z
    // exactly, though the ship is by then at x = 40.
    ai_do_cloak_stuff();
    local_player().flags |= PLAYER_FLAGS_CLOAKED;
    move_object_to(ship(), {40_fix, 0, 0});
    ASSERT_TRUE(run_until(1_fix, [] { return find_object(OBJ_WEAPON); }));
    EXPECT_EQ(find_object(OBJ_WEAPON)->physics_info.velocity, vm_vec_make(0, 0, -TEST_WEAPON_SPEED));
}

TEST_F(Behaviour, ARobotThatCloaksShowsItselfOnlyAfterAShot)
{
    Robot_info[TEST_ROBOT_GUNNER].cloak_type = CLOAKED_EXCEPT_FIRING;
    const object& robot = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_GUNNER, 3, AIB_STILL);
    ASSERT_TRUE(run_until(1_fix, [] { return find_object(OBJ_WEAPON); }));
    // The robot stays visible for about half a second after its shot: it still shows after 0.4
    // seconds and is cloaked again after 0.6.
    run_world(0.4_fix);
    EXPECT_FALSE(robot.ai_info.cloaked);
    run_world(0.2_fix);
    EXPECT_TRUE(robot.ai_info.cloaked);
}

TEST_F(Behaviour, TheFartherACalmRobotIsTheLessOftenItThinks)
{
    struct Case {
        fix dist;
        awareness_type awareness;
        int frames;
    };
    // Distances sit on both sides of the limits: at 100 units the robot thinks at once, at 101 it
    // lets 32 frames pass and thinks in the 33rd. A noise such as AWARE_WALL_HIT does not lift the
    // limit, but a collision with the player does, even at 251.
    const Case cases[] = {{100_fix, AWARE_NONE, 1},
                          {101_fix, AWARE_NONE, 33},
                          {250_fix, AWARE_WALL_HIT, 65},
                          {251_fix, AWARE_NONE, 129},
                          {251_fix, AWARE_PLAYER_COLLISION, 1}};
    for (const Case& c : cases) {
        object& robot = start_with_robot(MineBuilder::corridor(14), TEST_ROBOT_GUNNER, 1, AIB_STILL);
        move_object_to(robot, {0, 0, c.dist});
        ai_local& local = ai_local_of(robot);
        local.player_awareness_type = c.awareness;
        local.player_awareness_time = 10_fix;

        int frames = 0;
        do {
            do_ai_frame(robot);
            // A frame that is skipped adds to time_since_processed and one in which the robot
            // thinks sets it to zero, so the loop ends with the first thinking frame and counts it
            // too.
            ++frames;
        } while (local.time_since_processed > 0);
        EXPECT_EQ(frames, c.frames) << fix_to_int(c.dist);
    }
}

TEST_F(Behaviour, ARobotThatIsBlockedAgainAndAgainLooksForAPath)
{
    for (const int retries : {3, 4}) {
        object& robot = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_GUNNER, 3, AIB_NORMAL);
        ai_local_of(robot).retry_count = static_cast<std::int8_t>(retries);
        do_ai_frame(robot);
        // The fourth retry is the first to bring a path: four segments from 3 to 0, with a point
        // at each centre and one past each of the three openings, make 7.
        EXPECT_EQ(robot_path(robot).size(), retries == 4 ? 7U : 0U);
    }
}

TEST_F(Behaviour, RobotsComeLookingOnlyOnceTheMineIsInUproar)
{
    for (const int agitation : {70, 71}) {
        object& robot = start_with_robot(corner(4), TEST_ROBOT_GUNNER, 5, AIB_STATION, 5);
        Overall_agitation = agitation;
        ai_local& local = ai_local_of(robot);
        // Cleared so that a goal left by the start of the level cannot pass for a decision to look
        // for the ship in segment 0.
        local.goal_segment = -1;
        EXPECT_EQ(run_until(20_fix, [&] { return local.goal_segment == 0; }), agitation == 71);
    }
}

TEST_F(Behaviour, ARobotThatThisMachineMayNotRunStaysPut)
{
    object& robot = start_with_robot(MineBuilder::corridor(9), TEST_ROBOT_GUNNER, 7, AIB_NORMAL);
    Game_mode = GM_NETWORK | GM_MULTI_ROBOTS;
    Player_exploded = true; // such a machine runs no robot
    // At 140 units a calm robot does not think in every frame, so a single call would prove
    // little. Nothing steps the world here, so a wish to move shows in the velocity and not in the
    // position.
    for (int frame = 0; frame < 64; ++frame)
        do_ai_frame(robot);
    EXPECT_EQ(robot.physics_info.velocity, vmd_zero_vector);
}

TEST_F(Behaviour, InANetworkGameARobotIsClaimedToActAndAnothersRobotOnlyFires)
{
    object& robot = start_with_robot(MineBuilder::corridor(9), TEST_ROBOT_GUNNER, 7, AIB_NORMAL);
    Game_mode = GM_NETWORK | GM_MULTI_ROBOTS;
    N_players = 2;
    const vms_vector post = robot.pos;

    // Player 1 owns the robot, so this machine may let it shoot but must not move it.
    robot.ai_info.remote_owner = 1;
    EXPECT_THAT(watch_shots(2_fix), testing::Not(IsEmpty()));
    EXPECT_EQ(robot.pos, post);

    // Now nobody owns it. A weak reason is refused, but once the robot really acts this machine
    // becomes the owner, and from then on it may move.
    robot.ai_info.remote_owner = -1;
    EXPECT_FALSE(ai_multiplayer_awareness(robot, AGITATION_PURSUE)) << "too slight a reason for a claim";
    EXPECT_TRUE(run_until(1_fix, [&] { return robot.pos != post; }));
    EXPECT_EQ(robot.ai_info.remote_owner, Player_num);
}

TEST_F(Behaviour, OneKindOfRobotTurnsBySpinningUpInsteadOfAtOnce)
{
    object& robot = start_with_robot(MineBuilder::corridor(4), ROBOT_PHYSICS_TURNER, 3, AIB_STILL);
    vm_vector_2_matrix(robot.orient, {1_fix, 0, 0});
    // No frame has been stepped in this level yet, so the time step for the turn is given by hand.
    FrameTime = FIX_ONE / 64;
    ai_turn_towards_vector({0, 0, -1_fix}, robot, 0.5_fix);
    // The facing is unchanged right after the call and only the spin has begun; the later hit on
    // the ship shows that the turn is also completed.
    EXPECT_EQ(robot.orient.fvec, (vms_vector{1_fix, 0, 0}));
    EXPECT_NE(robot.physics_info.rotvel, vmd_zero_vector);
    EXPECT_TRUE(run_until(5_fix, ship_is_hurt));
}

// Run under the sanitizers, this finds the indices that a damaged file could push out of their tables.
TEST_F(Behaviour, RobotsWithNonsenseInTheirFieldsComeToNoHarm)
{
    MineBuilder mine = MineBuilder::hall(4, 2, 4);
    // Types are placed in the segment of the same number. The count starts at 1, which leaves
    // segment 0 to the ship.
    for (int segnum = 1; segnum < PLACEABLE_ROBOT_TYPES; ++segnum)
        mine.add_robot(segnum, segnum);
    start_test_level(mine.level);
    local_player().flags |= PLAYER_FLAGS_INVULNERABLE;

    const auto scramble = [](auto& field) {
        // Half of the values lie close to the valid ones, from 12 / 4 below zero up to 8, and so
        // get past coarse checks. The others run from -8192 to 24575, and the cast cuts them down
        // in a field too narrow for them.
        const int range = d_rand() % 2 ? 12 : 0x8000;
        field = static_cast<std::remove_reference_t<decltype(field)>>(d_rand() % range - range / 4);
    };
    for (int round = 0; round < 200; ++round) {
        for (object& robot : object_slots()) {
            object_ai_info& ai = robot.ai_info;
            // Ranges from one below AIB_STILL to six above it.
            ai.behavior = static_cast<ai_behavior>(AIB_STILL - 1 + d_rand() % 8);
            std::apply([&](auto&... fields) { (scramble(fields), ...); },
                       std::tie(ai.current_gun, ai.current_state, ai.goal_state, ai.path_dir, ai.goal_side,
                                ai.hide_segment, ai.hide_index, ai.path_length, ai.cur_path_index, ai.danger_laser_num,
                                ai_local_of(robot).mode));
        }
        run_world(0.05_fix);
        // Compaction reads the scrambled hide_index and path_length of the robots, so it has to
        // cope with them as well.
        ai_path_garbage_collect();
        ASSERT_LE(Point_segs_free_ptr, MAX_POINT_SEGS);
    }
    for (const object& obj : object_slots())
        EXPECT_TRUE(obj.type != OBJ_ROBOT || find_object_seg(obj) != -1);
}

} // namespace
