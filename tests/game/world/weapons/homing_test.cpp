/*
 * Checks how missiles find and follow a target, and how a smart missile's children share targets
 * out. Some tests ask find_homing_object or create_smart_children directly for one decision, while
 * others run the world and look at the shields afterwards. Who may be a target depends on the
 * shooter, on the game mode, on cloaking and, for a lone player, on the list of objects last
 * drawn, which the tests fill by hand.
 */
#include "game/world/weapons/homing.h"

#include "engine/fixmath/random.h"
#include "game/assets/weapon_info.h"
#include "game/ports/render.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/laser.h"
#include "game/world/weapons/weapon.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace {

constexpr vms_vector AHEAD{0, 0, 1_fix};

// A hall 100 wide and 300 long, with the ship in its corner at the origin.
class Homing : public WorldTest {
protected:
    Homing()
    {
        start_test_level(MineBuilder::hall(5, 1, 15).level);
        local_player().secondary_ammo.fill(5);
    }

    // Places an object at height 0 that neither acts nor moves, so that angles and distances stay
    // as written. For a player, id is the player's number.
    static object& add(object_type type, int id, fix x, fix z)
    {
        object& obj = Objects[obj_create(type, id, 0, {x, 0, z}, &vmd_identity_matrix, TEST_ROBOT_RADIUS, CT_NONE,
                                         MT_NONE, RT_POLYOBJ)];
        obj.shields = 1000_fix;
        return obj;
    }

    static object& add_robot(fix x, fix z) { return add(OBJ_ROBOT, TEST_ROBOT_GUNNER, x, z); }

    // Nothing is drawn in a test, so this enters the object in the list that a lone player's
    // missile searches for targets.
    static void show(const object& obj)
    {
        Ordered_rendered_object_list.push_back(static_cast<std::int16_t>(object_number(obj)));
    }

    // Starts the shot at the shooter's centre. The result refers to a slot in Objects, so it is
    // good only while that shot lives.
    static object& fire(const object& shooter, int weapon_type, const vms_vector& direction = AHEAD)
    {
        return Objects[Laser_create_new(direction, shooter.pos, shooter.segnum, object_number(shooter), weapon_type,
                                        false)];
    }

    // Returns the object number of the target a fresh missile would choose, or -1 for none. The
    // missile stays in the mine, but it does not move because no frame is run.
    static int first_target(const object& shooter)
    {
        const object& missile = fire(shooter, WEAPON_ID_HOMING);
        return find_homing_object(missile.pos, missile);
    }

    // Returns copies and deletes the children themselves, so that their slots are free again. The
    // missile is left alone, which allows a second call for the same one.
    static std::vector<object> children_of(const object& missile)
    {
        create_smart_children(missile, NUM_SMART_CHILDREN);
        std::vector<object> children;
        for (object& obj : object_slots()) {
            if (obj.type == OBJ_WEAPON && is_smart_blob(obj)) {
                children.push_back(obj);
                obj_delete(object_number(obj));
            }
        }
        special_reset_objects();
        return children;
    }
};

TEST_F(Homing, AMissileCurvesIntoARobotThatAStraightOneMisses)
{
    const object& robot = add_robot(30_fix, 140_fix);
    show(robot);
    // The concussion missile goes first, because the loss of shields remains: after a homing hit
    // the robot could no longer show a miss.
    for (const int index : {CONCUSSION_INDEX, HOMING_INDEX}) {
        Secondary_weapon = index;
        do_missile_firing(false);
        run_world(3_fix);
        EXPECT_EQ(robot.shields < 1000_fix, index == HOMING_INDEX);
    }
}

TEST_F(Homing, ALonePlayerLocksOnToTheStraightestOfTheRobotsOnScreen)
{
    // Straight ahead and near enough, so the missile ignores it just because it was not drawn.
    const object& unseen = add_robot(0, 100_fix);
    EXPECT_EQ(first_target(ship()), -1);

    show(add_robot(60_fix, 40_fix));
    EXPECT_EQ(first_target(ship()), -1) << "too far to the side";

    const object& aside = add_robot(30_fix, 100_fix);
    object& ahead = add_robot(10_fix, 100_fix);
    show(ahead);
    show(aside);
    EXPECT_EQ(first_target(ship()), object_number(ahead));
    ahead.ai_info.cloaked = 1;
    // The first choice was 10 units aside at a distance of 100, the next is 30 units aside.
    // Cloaking the better one passes the lock on.
    EXPECT_EQ(first_target(ship()), object_number(aside));
    // This missile leaves pointing away from the ship and still picks it, so the limit on the
    // angle does not hold for robots.
    EXPECT_EQ(first_target(unseen), 0) << "a robot's missile goes for the ship";
}

TEST_F(Homing, InANetworkGameTheModeSaysWhoIsATarget)
{
    const int peer = object_number(add(OBJ_PLAYER, 1, 0, 100_fix));
    const int robot = object_number(add_robot(20_fix, 100_fix));

    Game_mode = GM_NETWORK;
    EXPECT_EQ(first_target(ship()), peer);
    // Players are on the same side here, so the peer is passed over although it is straight ahead.
    Game_mode = GM_NETWORK | GM_MULTI_ROBOTS | GM_MULTI_COOP;
    EXPECT_EQ(first_target(ship()), robot);
    Game_mode = GM_NETWORK | GM_TEAM;
    EXPECT_EQ(first_target(ship()), robot) << "a team mate";
    // Bit 1 puts player 1 in the other team. Before that both were in team 0.
    Netgame.team_vector = 0b10;
    EXPECT_EQ(first_target(ship()), peer);

    Players[1].flags = PLAYER_FLAGS_CLOAKED;
    // The robot is now straight ahead, so the distance of 260 is the one thing against it.
    move_object_to(Objects[robot], {0, 0, 260_fix});
    EXPECT_EQ(first_target(ship()), -1) << "one is cloaked and the other out of range";
}

TEST_F(Homing, AWallHidesATarget)
{
    MineBuilder mine = MineBuilder::corridor(4);
    mine.add_door(1, SIDE_AHEAD);
    start_test_level(mine.level);
    // Drawn, straight ahead and near, so the door at z = 30 is what prevents the lock.
    show(add_robot(0, 60_fix));
    EXPECT_EQ(first_target(ship()), -1);
}

TEST_F(Homing, ARobotsMissileWarnsAndHitsThePlayerUnlessCloaked)
{
    move_object_to(ship(), {40_fix, 0, 0});
    const object& robot = add_robot(10_fix, 140_fix);
    // Without a blast a near miss does no harm, so lost shields prove a direct hit.
    Weapon_info[WEAPON_ID_HOMING].damage_radius = 0;

    local_player().flags |= PLAYER_FLAGS_CLOAKED;
    // The missile sets out along x = 10 while the ship is at x = 40, so it can hit only if it
    // turns.
    fire(robot, WEAPON_ID_HOMING, vm_vec_negated(AHEAD));
    run_world(2_fix);
    EXPECT_EQ(local_player().shields, 100_fix);

    local_player().flags = 0;
    const object& missile = fire(robot, WEAPON_ID_HOMING, vm_vec_negated(AHEAD));
    run_world(0.125_fix);
    EXPECT_EQ(missile.physics_info.velocity.x, 0) << "it flies straight at first";
    // A negative distance means that there is no warning yet.
    EXPECT_LT(local_player().homing_object_dist, 0);
    run_world(0.5_fix);
    EXPECT_NEAR(local_player().homing_object_dist, vm_vec_dist(missile.pos, ship().pos), 2_fix);
    run_world(1.5_fix);
    EXPECT_EQ(local_player().shields, 90_fix);
}

TEST_F(Homing, SmartChildrenShareOutTheNearVisibleRobots)
{
    const int first = object_number(add_robot(0, 60_fix));
    const int second = object_number(add_robot(60_fix, 20_fix));
    // This robot is too far away and the next one is cloaked, so neither may be given to a child.
    add_robot(0, 200_fix);
    add_robot(20_fix, 20_fix).ai_info.cloaked = 1;

    const std::vector<object> children = children_of(fire(ship(), WEAPON_ID_SMART));
    ASSERT_EQ(children.size(), 6U);
    int previous = -1;
    for (const object& child : children) {
        EXPECT_EQ(child.id, 19);
        // With two robots to choose from and no goal twice in a row, the six children must
        // alternate, three for each.
        EXPECT_THAT(child.laser_info.track_goal, testing::AllOf(testing::AnyOf(first, second), testing::Ne(previous)));
        EXPECT_NEAR(vm_vec_mag_quick(child.physics_info.velocity), 25_fix, 0.1_fix);
        EXPECT_TRUE(child.physics_info.flags & PF_BOUNCE);
        previous = child.laser_info.track_goal;
    }
    EXPECT_THAT(children_of(fire(ship(), WEAPON_ID_MEGA)), testing::IsEmpty());
}

TEST_F(Homing, ASmartMissileThatMissesStillHurtsThroughItsChildren)
{
    move_object_to(ship(), {40_fix, 0, 200_fix});
    const object& robot = add_robot(70_fix, 220_fix);
    // Fired along x = 40, the missile passes the robot 30 units to the side and bursts further on.
    fire(ship(), WEAPON_ID_SMART);
    run_world(4_fix);
    // At least three of the six children have to find the robot.
    EXPECT_LE(robot.shields, 1000_fix - 3 * TEST_WEAPON_DAMAGE);
    EXPECT_EQ(local_player().shields, 100_fix);
}

TEST_F(Homing, ARobotsSmartChildrenStayItsOwnWhenAShotHasTakenItsSlot)
{
    // A second robot close by shows that the children of a robot's missile go for the ship and not
    // for other robots.
    add_robot(20_fix, 20_fix);
    const object& robot = add_robot(40_fix, 40_fix);
    const int slot = object_number(robot);
    const int signature = robot.signature;
    const object& missile = fire(robot, WEAPON_ID_SMART);
    obj_delete(slot);
    // The test depends on the plasma shot taking the dead robot's slot. If the slot were another
    // one, the checks below would prove nothing.
    ASSERT_EQ(object_number(fire(ship(), WEAPON_ID_PLASMA)), slot);

    const std::vector<object> children = children_of(missile);
    ASSERT_EQ(children.size(), 6U);
    for (const object& child : children) {
        EXPECT_EQ(child.id, 29);
        EXPECT_EQ(child.laser_info.track_goal, 0);
        EXPECT_EQ(child.laser_info.parent_type, OBJ_ROBOT);
        // The owner has to come from what the missile remembers, because its parent's slot now
        // holds a shot of the player.
        EXPECT_EQ(child.laser_info.parent_signature, signature);
    }
}

TEST_F(Homing, EveryMachineMakesTheSameSmartChildren)
{
    Game_mode = GM_NETWORK;
    const object& missile = fire(ship(), WEAPON_ID_SMART);
    const std::vector<object> here = children_of(missile);
    // Reseeding puts the shared generator in another state between the two calls. The directions
    // must not depend on it, or each machine in a network game would see other children.
    d_srand(12345);
    const std::vector<object> there = children_of(missile);

    ASSERT_EQ(here.size(), 6U);
    // Guards against a trivial pass in which all children fly the same way.
    EXPECT_NE(here[0].physics_info.velocity, here[1].physics_info.velocity);
    for (std::size_t i = 0; i < here.size(); ++i)
        EXPECT_EQ(here[i].physics_info.velocity, there[i].physics_info.velocity);
}

} // namespace
