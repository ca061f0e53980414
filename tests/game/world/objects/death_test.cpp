/*
 * Checks how a ship dies and what it drops, how damage wears down ships, robots and the reactor,
 * and where lost items may reappear. The death tests share a fixture that has already started a
 * corridor level, while the others build their own mine and start it. Outcomes are mostly read by
 * tallying the powerups left in the object table. Several tests fill that table first, to see what
 * happens when nothing more can be created. Tests that depend on real time drive a fake clock by
 * hand.
 */
#include "game/world/objects/death.h"

#include "engine/fixmath/random.h"
#include "engine/platform/timer.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/respawn.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"
#include "support/fake_clock.h"
#include "support/fatal_error.h"
#include "support/hud_messages.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <map>

namespace {

using Tally = std::map<int, int>;

// Maps each powerup id to how many lie in the mine. An id that is absent has no entry, so
// comparing whole tallies also proves that nothing else was dropped.
Tally powerups_in_mine()
{
    Tally tally;
    for (const object& obj : object_slots())
        if (obj.type == OBJ_POWERUP)
            ++tally[obj.id];
    return tally;
}

// Creates hostages until no slot is left, so that any later creation fails. They are put in room
// 2, away from the ship, and do not count in a powerup tally.
void fill_object_table()
{
    while (obj_create(OBJ_HOSTAGE, 0, 2, {0, 0, 40_fix}, nullptr, FIX_ONE, CT_NONE, MT_NONE, RT_NONE) != -1) {
    }
}

class Death : public WorldTest {
protected:
    Death()
    {
        start_test_level(MineBuilder::corridor(5).level);
        // The ship's starting missiles would otherwise turn up in every tally of drops.
        pilot.secondary_ammo = {};
    }

    // The damage is far beyond the ship's shields; the step that follows lets the death take
    // effect.
    void kill_ship()
    {
        apply_damage_to_player(ship(), nullptr, 500_fix, false);
        step_world();
    }

    player& pilot = local_player();
};

TEST_F(Death, TheShipTumblesThenBurstsAndDropsItsLoadOnce)
{
    pilot.laser_level = 2;
    pilot.hostages_on_board = 3;
    kill_ship();
    ASSERT_TRUE(Player_is_dead);
    EXPECT_EQ(Viewer->type, OBJ_CAMERA);

    // The ship is still tumbling at this point, and the camera must be outside its hull yet inside
    // the mine.
    run_world(1.9_fix);
    EXPECT_FALSE(Player_exploded);
    EXPECT_GT(vm_vec_dist(Viewer->pos, ship().pos), TEST_SHIP_RADIUS);
    EXPECT_NE(find_point_seg(Viewer->pos, 0), -1);

    run_world(3_fix);
    EXPECT_EQ(ship().type, OBJ_GHOST);
    EXPECT_EQ(pilot.hostages_on_board, 0);
    // Laser level 2 leaves two laser powerups. Seconds after the explosion there are still two, so
    // the load was not dropped again.
    EXPECT_EQ(powerups_in_mine(), (Tally{{POW_LASER, 2}}));

    dead_player_end();
    EXPECT_EQ(Viewer, &ship());
    EXPECT_EQ(ship().type, OBJ_PLAYER);
    EXPECT_EQ(ship().render_type, RT_POLYOBJ);
    EXPECT_EQ(count_objects(OBJ_CAMERA), 0);
}

// The ship itself stays the viewer here. Code that treats the viewer as a camera would move the
// ship or delete it when the death ends.
TEST_F(Death, WithoutRoomForACameraTheShipIsNeitherMovedAsOneNorDeleted)
{
    fill_object_table();
    kill_ship();
    run_world(1_fix);
    EXPECT_EQ(Viewer, &ship());
    EXPECT_EQ(ship().pos, vmd_zero_vector);
    dead_player_end();
    EXPECT_EQ(ship().type, OBJ_PLAYER);
    // Object 0, the ship, is still at the head of the list of objects in room 0.
    EXPECT_EQ(Segments[0].objects, 0);
}

TEST_F(Death, ThePreviewStyleHandsThePlayerACameraAtTheNextStart)
{
    Game_mode = GM_NETWORK;
    Netgame.SpawnStyle = SPAWN_STYLE_PREVIEW;
    // A single start position leaves no choice about which one is previewed.
    NumNetPlayerPositions = 1;
    Player_init[0] = {{0, 0, 80_fix}, vm_angles_2_matrix({0, 0, HALF_TURN}), 4};
    kill_ship();
    run_world(2.1_fix);
    EXPECT_EQ(Viewer->segnum, 4);
    EXPECT_EQ(Viewer->control_type, CT_FLYING);
    dead_player_end();
    // The start is turned by half a circle, so its forward vector points along -z.
    EXPECT_LT(Previewed_spawn_orient.fvec.z, -0.99_fix);
}

TEST_F(Death, EquipmentDropsInPacksAndLimitedSingles)
{
    pilot.flags |= PLAYER_FLAGS_QUAD_LASERS;
    pilot.primary_weapon_flags |= weapon_bit(PLASMA_INDEX);
    pilot.primary_ammo[VULCAN_INDEX] = 150;
    pilot.secondary_weapon_flags = 0x1F;
    // The 7 concussion missiles make one pack of 4 and 3 singles, and 4 homing missiles make one
    // pack. The 9 proximity bombs make two packs, with the odd one lost, and of the 5 smart
    // missiles only 3 drop.
    pilot.secondary_ammo = {7, 4, 9, 5, 0};
    drop_player_eggs(ship());
    EXPECT_EQ(powerups_in_mine(), (Tally{{POW_QUAD_LASER, 1},
                                         {POW_PLASMA, 1},
                                         {POW_VULCAN_AMMO, 2},
                                         {POW_CONCUSSION_4, 1},
                                         {POW_CONCUSSION_1, 3},
                                         {POW_HOMING_4, 1},
                                         {POW_PROXIMITY, 2},
                                         {POW_SMART, 3}}));
}

TEST_F(Death, ACannonDropsWithItsRoundsOrNotAtAll)
{
    pilot.primary_weapon_flags |= weapon_bit(VULCAN_INDEX);
    pilot.primary_ammo[VULCAN_INDEX] = 150;
    drop_player_eggs(ship());
    EXPECT_EQ(powerups_in_mine(), (Tally{{POW_VULCAN, 1}}));
    // The cannon carries the rounds itself, raised from 150 to 196, and no separate ammo drops.
    EXPECT_EQ(find_object(OBJ_POWERUP)->powerup_info.count, 196);

    fill_object_table();
    // With no slot free the cannon cannot be created, and its rounds must not appear without it.
    drop_player_eggs(ship());
    EXPECT_EQ(powerups_in_mine(), (Tally{{POW_VULCAN, 1}}));
}

TEST_F(Death, EveryMachineScattersADropAlike)
{
    Game_mode = GM_NETWORK;
    pilot.laser_level = 3;
    const auto scatter = [](bool remote) {
        drop_player_eggs_remote(ship(), remote);
        std::vector<vms_vector> velocities;
        for (const int objnum : std::span(Net_create_objnums).first(Net_create_loc))
            velocities.push_back(Objects[objnum].physics_info.velocity);
        return velocities;
    };
    const std::vector<vms_vector> here = scatter(false);
    // Reseeding the shared random generator between the two drops proves that the scatter does not
    // depend on its state, which differs between machines.
    d_srand(99);
    EXPECT_EQ(scatter(true), here);
    // Both lists have this length although the first drop's objects still exist, so each call
    // starts its own list.
    ASSERT_EQ(here.size(), 5U);
    EXPECT_NE(here[0], here[1]);
}

TEST_F(Death, DropsRefuseUnknownIdsAndKeepToTheNetworkList)
{
    EXPECT_EQ(drop_powerup(OBJ_POWERUP, -3, 1, {}, {}, 0), -1);
    EXPECT_EQ(drop_powerup(OBJ_ROBOT, 100, 1, {}, {}, 0), -1);
    EXPECT_NE(fatal_message([] { drop_powerup(OBJ_WEAPON, 0, 1, {}, {}, 0); }), "");

    Game_mode = GM_NETWORK | GM_MULTI_ROBOTS;
    // The request for 127 robots stops at 20 in a network game and reports failure, but the 20
    // already made stay.
    EXPECT_EQ(drop_powerup(OBJ_ROBOT, TEST_ROBOT_GUNNER, 127, {}, {}, 0), -1);
    EXPECT_EQ(count_objects(OBJ_ROBOT), 20);
}

TEST_F(Death, ARobotsSpareGunBecomesEnergyOrNothing)
{
    pilot.primary_weapon_flags |= weapon_bit(PLASMA_INDEX);
    const auto outcomes = [](powerup_id id, int creator) {
        Tally tally;
        // The outcome is random, so many robots are tried. The tally records only which outcomes
        // occurred, with -1 for a robot left with nothing.
        for (int i = 0; i < 50; ++i) {
            object robot = datagen::robot_object(TEST_ROBOT_GUNNER, AIB_STILL, 1, {});
            robot.contains_type = OBJ_POWERUP;
            robot.contains_id = id;
            robot.contains_count = 1;
            robot.matcen_creator = creator;
            maybe_replace_powerup_with_energy(robot);
            tally[robot.contains_count == 0 ? -1 : robot.contains_id] = 1;
        }
        return tally;
    };
    EXPECT_EQ(outcomes(POW_PLASMA, 0), (Tally{{-1, 1}, {POW_ENERGY, 1}}));
    EXPECT_EQ(outcomes(POW_PLASMA, -1), (Tally{{-1, 1}})) << "summoned by a boss";
    // The ship does not own this gun, so the robot keeps it.
    EXPECT_EQ(outcomes(POW_FUSION, 0), (Tally{{POW_FUSION, 1}}));
}

using Damage = WorldTest;

TEST_F(Damage, TheReactorYieldsOnlyToShipsAndOnlyOnceItsProtectionEnds)
{
    MineBuilder mine = MineBuilder::corridor(4);
    const int robot = mine.add_robot(TEST_ROBOT_GUNNER, 1);
    object& reactor = Objects[mine.add_reactor(3)];
    start_test_level(mine.level);
    Game_mode = GM_NETWORK;
    Netgame.control_invul_time = 60_fix;

    apply_damage_to_controlcen(reactor, 1000_fix, 0);
    // Moves the level time past the 60 seconds of protection, so the attacks that follow fail only
    // because of who makes them.
    local_player().hours_level = 10;
    for (const int attacker : {robot, -1, 300})
        apply_damage_to_controlcen(reactor, 1000_fix, attacker);
    EXPECT_FALSE(Control_center_destroyed);
    apply_damage_to_controlcen(reactor, 1000_fix, 0);
    EXPECT_TRUE(Control_center_destroyed);
}

TEST_F(Damage, QuickHitsGiveOneWarningForTheLowestMarkThatTheyCross)
{
    using Texts = std::vector<std::string>;
    FakeClock clock;
    const auto wait = [&](std::uint32_t milliseconds) {
        clock.now_ms += milliseconds;
        timer_update();
        do_shield_warnings();
        return take_hud_messages();
    };
    const auto hit = [&](fix damage) { apply_damage_to_player(ship(), nullptr, damage, false); };
    start_test_level(MineBuilder::corridor(2).level);
    PlayerCfg.ShieldWarnings = 1;
    local_player().shields = 45_fix;
    // Lets the warnings take note of 45 shields before the first hit.
    wait(0);

    hit(15_fix);
    EXPECT_EQ(wait(100), Texts{"Shield warning."});
    // From 30 to 22 no new mark is crossed. The next two hits lead to 19 and then 16, and give a
    // single text once things have been quiet for long enough.
    hit(8_fix);
    EXPECT_EQ(wait(100), Texts{});
    hit(3_fix);
    EXPECT_EQ(wait(50), Texts{});
    hit(3_fix);
    EXPECT_EQ(wait(100), Texts{"Shields low."});

    PlayerCfg.ShieldWarnings = 0;
    hit(10_fix);
    EXPECT_EQ(wait(100), Texts{});
    // The drop to 6 happened while warnings were off, but it is still announced as soon as they
    // are on again.
    PlayerCfg.ShieldWarnings = 1;
    EXPECT_EQ(wait(0), Texts{"Shield critical!"});

    local_player().shields = 50_fix;
    hit(20_fix);
    // The first hit alone would bring a warning; the second kills the ship, and then nothing is
    // shown.
    hit(100_fix);
    EXPECT_EQ(wait(100), Texts{});
}

TEST_F(Damage, ABumpHurtsAClawingRobotHalfAsMuchAsAnother)
{
    MineBuilder mine = MineBuilder::corridor(3);
    object& gunner = Objects[mine.add_robot(TEST_ROBOT_GUNNER, 1)];
    object& clawer = Objects[mine.add_robot(TEST_ROBOT_CLAWER, 2)];
    start_test_level(mine.level);
    for (object* robot : {&gunner, &clawer}) {
        // Both blows are scaled by the robot's own mass, so weight does not matter. The first is
        // too weak to count, and the second costs 64 / 16 = 4, or 2 for the robot that claws.
        apply_force_damage(*robot, robot->physics_info.mass * 2, ship());
        apply_force_damage(*robot, robot->physics_info.mass * 64, ship());
    }
    EXPECT_EQ(gunner.shields, TEST_ROBOT_STRENGTH - 4_fix);
    EXPECT_EQ(clawer.shields, TEST_ROBOT_STRENGTH - 2_fix);
}

using Respawn = WorldTest;

TEST_F(Respawn, StaysFarOffAndClearOfTheReactorAndOfLockedDoors)
{
    MineBuilder mine = MineBuilder::corridor(30);
    mine.add_reactor(12);
    mine.add_door(20, SIDE_AHEAD, WALL_KEY_NONE, WALL_DOOR_LOCKED);
    start_test_level(mine.level);
    Segments[12].special = SEGMENT_IS_CONTROLCEN;

    FakeClock clock;
    for (int i = 0; i < 100; ++i) {
        // Moves time on so that the hundred picks are not all made at the same clock reading.
        clock.now_ms += 37;
        timer_update();
        const int segnum = choose_drop_segment();
        // The ship is in room 0, so at least 6 rooms are kept from it. The locked door at the end
        // of room 20 bars all beyond, and rooms 11 to 13 are too close to the reactor.
        ASSERT_TRUE(segnum >= 6 && segnum <= 20 && std::abs(segnum - 12) > 1) << segnum;
    }
}

TEST_F(Respawn, FindsTheFarCornerOfAnOpenHall)
{
    start_test_level(MineBuilder::hall(11, 11, 11).level);
    // From one corner to the opposite one takes 10 steps along each axis, 30 in all, and only the
    // last room is that far. No room is 31 steps away.
    EXPECT_EQ(pick_connected_segment(ship(), 30), 11 * 11 * 11 - 1);
    EXPECT_EQ(pick_connected_segment(ship(), 31), -1);
}

} // namespace
