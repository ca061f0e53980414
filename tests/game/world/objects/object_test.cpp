/*
 * Tests the table of objects: creating, linking and deleting them, the frame step object_move_all,
 * and the packed forms that carry an object's place and motion. All state is global, so the
 * fixture loads a corridor of four rooms for each test, with the ship in slot 0 and its controls
 * off. New objects take slots from 1 up, and the tests name them by these numbers.
 */
#include "game/assets/weapon_ids.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object_move.h"
#include "game/world/objects/packed_position.h"
#include "support/fatal_error.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Also serves under the names ObjectFrame and PackedPosition, so that gtest reports three suites
// over one setup.
class ObjectTable : public WorldTest {
protected:
    ObjectTable()
    {
        load_test_level(MineBuilder::corridor(4).level);
        ship().control_type = CT_NONE;
    }

    // The segment passed is always 0, a mere starting point: obj_create looks for the one that
    // holds pos and returns -1 if there is none.
    static int create(object_type type, int id = 0, control_type control = CT_NONE, const vms_vector& pos = {})
    {
        return obj_create(type, id, 0, pos, &vmd_identity_matrix, 1_fix, control, MT_NONE, RT_NONE);
    }

    // Follows the next links from the segment's head to -1. New objects are linked at the head, so
    // the newest comes first.
    static std::vector<int> linked_in(int segnum)
    {
        std::vector<int> list;
        for (int objnum = Segments[segnum].objects; objnum != -1; objnum = Objects[objnum].next)
            list.push_back(objnum);
        return list;
    }
};

using ObjectFrame = ObjectTable;
using PackedPosition = ObjectTable;

TEST_F(ObjectTable, ANewObjectIsLinkedWhereItReallyIs)
{
    GameTime64 = 7_fix;
    const object& shot = Objects[create(OBJ_WEAPON, WEAPON_ID_FUSION, CT_WEAPON, {0, 0, 41_fix})];
    EXPECT_THAT(linked_in(2), ElementsAre(1));
    EXPECT_EQ(shot.physics_info.flags, PF_PERSISTENT);
    EXPECT_EQ(shot.laser_info.creation_time, 7_fix);
    EXPECT_EQ(shot.laser_info.track_goal, 0) << "robots' missiles home on object 0 through this";

    // The side wall is at x 10, so no room holds this point, and segment 4 is one past the last.
    // Neither failure may use up a slot.
    EXPECT_EQ(create(OBJ_CLUTTER, 0, CT_NONE, {11_fix, 0, 0}), -1);
    EXPECT_EQ(obj_create(OBJ_CLUTTER, 0, 4, {}, nullptr, 0, CT_NONE, MT_NONE, RT_NONE), -1);
    EXPECT_EQ(num_objects, 2);
}

TEST_F(ObjectTable, TheSlotFreedLastIsReusedFirstUntilTheTableIsFull)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(create(OBJ_CLUTTER), i);
    Viewer = &Objects[4];
    for (const int objnum : {4, 2, 5})
        obj_delete(objnum);
    // Slots 4 and 5 were the top, so the highest index falls to 3, while slot 2 stays a hole below
    // it. A deleted viewer gives way to the console object.
    EXPECT_EQ(Highest_object_index, 3);
    EXPECT_THAT(linked_in(0), ElementsAre(3, 1, 0));
    EXPECT_EQ(Viewer, ConsoleObject);
    EXPECT_EQ(create(OBJ_CLUTTER), 5);

    special_reset_objects();
    EXPECT_EQ(create(OBJ_CLUTTER), 2) << "a rebuilt list starts with the lowest";
    while (num_objects < MAX_OBJECTS)
        ASSERT_NE(create(OBJ_CLUTTER), -1);
    EXPECT_EQ(create(OBJ_CLUTTER), -1);
    EXPECT_EQ(linked_in(0).size(), 350U);
}

TEST_F(ObjectTable, SignaturesWrapAndPassOverThoseInUse)
{
    ship().signature = 1;
    // After 32767 the count wraps round to 1, which the ship holds, so the new object gets 2.
    while (obj_get_signature() != 32767) {
    }
    EXPECT_EQ(Objects[create(OBJ_CLUTTER)].signature, 2);
}

TEST_F(ObjectTable, DebrisIsLimitedUnlessItPersistsInASinglePlayerGame)
{
    for (int i = 0; i < 15; ++i)
        ASSERT_NE(create(OBJ_DEBRIS), -1);
    EXPECT_EQ(create(OBJ_DEBRIS), -1);
    obj_delete(1);
    EXPECT_NE(create(OBJ_DEBRIS), -1);

    PlayerCfg.PersistentDebris = 1;
    EXPECT_NE(create(OBJ_DEBRIS), -1);
    // Sixteen pieces exist by now, one above the limit, and in a network game the setting no
    // longer lifts it.
    Game_mode = GM_NETWORK;
    EXPECT_EQ(create(OBJ_DEBRIS), -1);
}

TEST_F(ObjectTable, AttachedExplosionsComeOffOneByOneOrAllAtOnceHoweverTheyAreLinked)
{
    object& parent = Objects[create(OBJ_CLUTTER)];
    // Each goes to the head, so the parent's list runs 4, 3, 2. Taking out 3 must join its
    // neighbours in both directions.
    for (int i = 0; i < 3; ++i)
        obj_attach(parent, Objects[create(OBJ_FIREBALL, 0, CT_EXPLOSION)]);
    obj_delete(3);
    EXPECT_EQ(parent.attached_obj, 4);
    EXPECT_EQ(Objects[4].explosion_info.next_attach, 2);
    EXPECT_EQ(Objects[2].explosion_info.prev_attach, 4);

    // As a damaged saved game might have it: another parent, and a ring.
    Objects[4].explosion_info.attach_parent = 0;
    // Now 2 leads back to 4 and the list never reaches -1, yet deleting the parent has to come to
    // an end and release both.
    Objects[2].explosion_info.next_attach = 4;
    obj_delete(object_number(parent));
    EXPECT_EQ(Objects[2].flags, 0);
    EXPECT_EQ(Objects[4].flags, 0);
}

TEST_F(ObjectTable, ClearingTransientsSparesBombsUnlessAllMustGo)
{
    const int bomb = create(OBJ_WEAPON, WEAPON_ID_PROXIMITY);
    create(OBJ_ROBOT);
    // Slot 2 is an ordinary robot and stays. This one in slot 3 is exploding, which makes it
    // transient like the shot, fireball and debris after it.
    Objects[create(OBJ_ROBOT)].flags = OF_EXPLODING;
    for (const object_type type : {OBJ_WEAPON, OBJ_FIREBALL, OBJ_DEBRIS})
        create(type);

    clear_transient_objects(false);
    EXPECT_THAT(linked_in(0), ElementsAre(2, bomb, 0));
    clear_transient_objects(true);
    EXPECT_THAT(linked_in(0), ElementsAre(2, 0));
}

TEST_F(ObjectTable, RelinkingAllPutsStraysIntoSegmentZero)
{
    Objects[create(OBJ_CLUTTER)].segnum = 3;
    // A valid segment number is kept even though the position lies in room 0. There is no segment
    // 4000, so this object falls back to 0.
    Objects[create(OBJ_CLUTTER)].segnum = 4000;
    obj_relink_all();
    EXPECT_THAT(linked_in(0), ElementsAre(2, 0));
    EXPECT_THAT(linked_in(3), ElementsAre(1));
}

TEST_F(ObjectFrame, AnExpiredObjectStaysUnmovedForOneFrameAndThenGoes)
{
    object& top = Objects[create(OBJ_CLUTTER)];
    top.movement_type = MT_SPINNING;
    top.spin_rate = {0, 1_fix, 0}; // a turn a second
    top.lifeleft = 0.25_fix;
    FrameTime = 0.25_fix;

    // A quarter of a turn takes the nose from z to x and just uses up the lifetime. The second
    // frame sets the flag without turning the object, and the third deletes it.
    object_move_all();
    EXPECT_EQ(top.orient.fvec, (vms_vector{1_fix, 0, 0}));
    object_move_all();
    EXPECT_EQ(top.flags, OF_SHOULD_BE_DEAD);
    EXPECT_EQ(top.orient.fvec, (vms_vector{1_fix, 0, 0}));
    object_move_all();
    EXPECT_EQ(top.type, OBJ_NONE);
}

TEST_F(ObjectFrame, AFlaggedShipDiesButIsNeverDeleted)
{
    object& other_ship = Objects[create(OBJ_PLAYER, 1)];
    other_ship.flags = ship().flags = OF_SHOULD_BE_DEAD;
    object_move_all();
    EXPECT_TRUE(Player_is_dead);
    EXPECT_EQ(count_objects(OBJ_NONE), 0);
    EXPECT_EQ(other_ship.type, OBJ_PLAYER);
}

TEST_F(ObjectFrame, SuspendedRobotsAgeButNeitherMoveNorExpire)
{
    object& robot = Objects[create(OBJ_ROBOT, 0, CT_AI, {0, 0, 40_fix})];
    robot.movement_type = MT_PHYSICS;
    robot.physics_info.velocity.z = 10_fix;
    robot.lifeleft = 0;
    Game_suspended = SUSP_ROBOTS;

    // This takes the lifetime below zero, which would flag the robot if it were not suspended.
    object_move_all();
    EXPECT_EQ(robot.pos.z, 40_fix);
    EXPECT_EQ(robot.lifeleft, -FrameTime);
    EXPECT_EQ(robot.flags, 0);

    ship().control_type = CT_SLEW;
    EXPECT_THAT(fatal_message(object_move_all), testing::HasSubstr("Unknown control type 5 in object 0"));
}

TEST_F(ObjectFrame, ACrowdedTableGivesUpDebrisBeforeFlaresAndFlaresBeforeShots)
{
    const int shot = create(OBJ_WEAPON, WEAPON_ID_PLASMA);
    const int flare = create(OBJ_WEAPON, WEAPON_ID_FLARE);
    const int debris = create(OBJ_DEBRIS);
    const int late_debris = create(OBJ_DEBRIS);
    const auto fill_to = [](int count) {
        while (num_objects < count)
            create(OBJ_CLUTTER);
    };

    fill_to(331);
    object_move_all();
    EXPECT_EQ(num_objects, 331);

    // Three must go, and only so many candidates are looked at.
    fill_to(333);
    object_move_all();
    // In slot order the first three candidates are the shot, the flare and the first debris. All
    // three are needed, so the second debris in slot 4 is not reached.
    for (const int objnum : {debris, flare, shot})
        EXPECT_EQ(Objects[objnum].type, OBJ_NONE) << objnum;
    EXPECT_EQ(Objects[late_debris].type, OBJ_DEBRIS);
}

TEST_F(ObjectFrame, TheShipFiresEveryTriggerThatItCrossesInOneFrame)
{
    MineBuilder mine = MineBuilder::corridor(5);
    // The values 1, 2, 4 and 8 make each sum tell which triggers fired.
    for (const int segnum : {0, 1, 2, 3})
        mine.level.triggers[mine.add_trigger(segnum, SIDE_AHEAD, TRIGGER_SHIELD_DAMAGE)].value =
            int_to_fix(1 << segnum);
    load_test_level(mine.level);
    ship().control_type = CT_NONE;
    ship().physics_info.drag = 0;
    // That is 60 units in a 64th of a second, from the middle of room 0 to that of room 3. The
    // ship crosses the first three triggers and loses 1 + 2 + 4 = 7.
    ship().physics_info.velocity.z = 64 * 60_fix;

    object_move_all();
    EXPECT_EQ(ship().segnum, 3);
    EXPECT_EQ(local_player().shields, 100_fix - 7_fix);
}

TEST_F(PackedPosition, AShortPositionHasItsBytesAndLosesOnlyLowBits)
{
    // Matrix elements are stored as signed bytes, value >> 9. 1 would give 128 and is limited to
    // 127, -1 to -127 (0x81), while 0.5 gives 64 and -0.25 gives -32 (0xe0).
    ship().orient = {{1_fix, 0.5_fix, 0}, {-1_fix, 0, 0}, {0, 0, -0.25_fix}};
    move_object_to(ship(), {9_fix + 1023, 6_fix, 31_fix});
    ship().physics_info.velocity = {-1, 16_fix + 4095, 0};

    // The first corner of segment 2 is at (10, 10, 30).
    ByteWriter out;
    write_shortpos(create_shortpos(ship()), out);
    // The matrix comes first, the x of all three vectors, then y, then z. The offset from the
    // corner follows in 64ths, low byte first: x is -1 plus 1023 raw units, rounded down to -64
    // (0xffc0), y is -4 or -256, z is 1 or 64. After the segment comes the velocity >> 12, where
    // -1 stays -1 and 16 becomes 256.
    EXPECT_EQ(out.to_bytes(),
              (Bytes{127, 0x81, 0, 64, 0, 0, 0, 0, 0xe0, 0xc0, 0xff, 0, 0xff, 64, 0, 2, 0, 0xff, 0xff, 0, 1, 0, 0}));

    ByteReader in(out.view());
    shortpos packed = read_shortpos(in);
    object& copy = Objects[create(OBJ_PLAYER, 1)];
    ASSERT_TRUE(extract_shortpos(copy, packed));
    EXPECT_EQ(copy.pos, (vms_vector{9_fix, 6_fix, 31_fix}));
    EXPECT_EQ(copy.orient.rvec, (vms_vector{127 << 9, 0.5_fix, 0}));
    EXPECT_EQ(copy.physics_info.velocity, (vms_vector{-4096, 16_fix, 0}));
    EXPECT_THAT(linked_in(2), ElementsAre(1, 0));

    // If a bad segment were accepted, this offset would move x to 10 or elsewhere, so an unchanged
    // 9 shows that a refusal leaves the position alone.
    packed.xo = 0;
    for (const int segnum : {-1, 4}) {
        packed.segment = static_cast<std::int16_t>(segnum);
        EXPECT_FALSE(extract_shortpos(copy, packed));
        EXPECT_EQ(copy.pos.x, 9_fix);
    }
}

TEST_F(PackedPosition, TheLongerFormsAreExactAndFindTheSegmentAgain)
{
    // The short form would shift values this small away, so they show that no bits are lost here.
    move_object_to(ship(), {1, 2, 60_fix});
    ship().orient = vm_angles_2_matrix({0x1000, 0x2000, 0x3000});
    ship().physics_info.velocity = {3, 4, 5};
    ship().physics_info.rotvel = {6, 7, 8};
    ByteWriter out;
    write_quaternionpos(create_quaternionpos(ship()), out);
    write_uncompressedpos(create_uncompressedpos(ship()), out);
    ASSERT_EQ(out.size(), 44U + 72U);

    ByteReader in(out.view());
    ASSERT_TRUE(extract_quaternionpos(Objects[create(OBJ_PLAYER, 1)], read_quaternionpos(in)));
    ASSERT_TRUE(extract_uncompressedpos(Objects[create(OBJ_PLAYER, 2)], read_uncompressedpos(in)));
    EXPECT_THAT(linked_in(3), ElementsAre(2, 1, 0));
    for (const object& copy : {Objects[1], Objects[2]}) {
        EXPECT_EQ(copy.pos, ship().pos);
        EXPECT_EQ(copy.physics_info.velocity, ship().physics_info.velocity);
        EXPECT_EQ(copy.physics_info.rotvel, ship().physics_info.rotvel);
        // The quaternion form has to rebuild the matrix, so directions are compared with a
        // tolerance and not for equality.
        EXPECT_LT(vm_vec_dist(copy.orient.uvec, ship().orient.uvec), 0.01_fix);
    }
}

} // namespace
