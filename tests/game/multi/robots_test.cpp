/*
 * Checks how four machines share the robots of a cooperative game: who may move one, when it
 * changes hands, and how its drops and helpers stay the same everywhere. multi_can_move_robot() is
 * asked with a robot and a measure of its agitation; a yes can claim the robot, send the claim and
 * give up another. The owner is kept in the robot itself, -1 for nobody. Tests move GameTime64 by
 * hand to pass the holding times, and play the rivals through receive().
 */
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_info.h"
#include "game/multi/object_numbers.h"
#include "game/multi/robot_control.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/objects/damage.h"
#include "game/world/robots/boss.h"
#include "multi_fixture.h"
#include "support/test_world.h"

using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::SizeIs;

namespace {

class Robots : public MultiTest {
protected:
    static int owner(int objnum) { return Objects[objnum].ai_info.remote_owner; }

    static void fill_with(int objnum, int powerup, int count)
    {
        Objects[objnum].contains_type = OBJ_POWERUP;
        Objects[objnum].contains_id = static_cast<std::int8_t>(powerup);
        Objects[objnum].contains_count = static_cast<std::int8_t>(count);
    }

    // The velocities show whether two machines scattered a drop in the same way.
    static std::vector<vms_vector> velocities_of(int powerup)
    {
        std::vector<vms_vector> velocities;
        for (const object& obj : object_slots())
            if (obj.type == OBJ_POWERUP && obj.id == powerup)
                velocities.push_back(obj.physics_info.velocity);
        return velocities;
    }
};

} // namespace

TEST_F(Robots, OneThatSeesThePlayerIsClaimedMovedAndFiredFromHereAndReleasedWhenIdle)
{
    start(NETGAME_COOPERATIVE);
    // Enough to live through six seconds of fire.
    local_player().shields = 2000_fix;
    move_object_to(ship(HOST), {0, 0, 120_fix});
    Objects[FIRST_ROBOT].orient = vm_angles_2_matrix({0, 0, HALF_TURN});
    game.run_seconds(6);

    std::vector<int> types;
    for (const Bytes& message : take_sent())
        types.push_back(message[0]);
    // Other messages may be sent in the meantime, so this asks only that these three are among
    // them.
    EXPECT_THAT(types, IsSupersetOf({MULTI_ROBOT_CLAIM, MULTI_ROBOT_POSITION, MULTI_ROBOT_FIRE}));

    ASSERT_EQ(owner(FIRST_ROBOT), HOST);
    // With the robots suspended nobody asks to move this one any more, and after some seconds it
    // is given back.
    Game_suspended = SUSP_ROBOTS;
    game.run_seconds(4.2);
    EXPECT_EQ(owner(FIRST_ROBOT), -1);
    EXPECT_THAT(take_sent(MULTI_ROBOT_RELEASE), testing::Contains(hex("18 00 08 00 ff")));
}

TEST_F(Robots, AFourthDisplacesOnlyACalmOrAnIdleOne)
{
    start(NETGAME_COOPERATIVE);
    // 59 is too calm to claim a robot; 60, below, is enough.
    EXPECT_FALSE(multi_can_move_robot(8, 59));
    // Fills the three slots that a machine has.
    const auto move_three = [](int calmest) {
        return multi_can_move_robot(8, 80) && multi_can_move_robot(9, calmest) && multi_can_move_robot(10, 80);
    };
    ASSERT_TRUE(move_three(60));
    EXPECT_FALSE(multi_can_move_robot(11, 100)) << "each is kept for two seconds";

    GameTime64 += 2.1_fix;
    // At 68 the calmest is still too agitated to be displaced; at 67 it can be, but only by one
    // that is more agitated than itself. Asking again does not restart the two seconds, as they
    // have passed for the exchange below.
    ASSERT_TRUE(move_three(68));
    EXPECT_FALSE(multi_can_move_robot(11, 100));
    ASSERT_TRUE(move_three(67));
    EXPECT_FALSE(multi_can_move_robot(11, 67));
    take_sent();
    EXPECT_TRUE(multi_can_move_robot(11, 68));
    // The release of 9 goes out before the claim of 11.
    EXPECT_THAT(take_sent(), ElementsAre(hex("18 00 09 00 ff"), hex("09 00 0b 00 ff")));

    // Now agitation no longer protects them: robot 8 had 80, but was not moved for three seconds,
    // and gives way to a 60.
    GameTime64 += 3.1_fix;
    EXPECT_TRUE(multi_can_move_robot(9, 60));
    EXPECT_EQ(owner(8), -1);
}

TEST_F(Robots, RivalClaimsAreSettledByPriority)
{
    // For robot 10 among four players: bob 0, Annika 1, the host 2, ann 3.
    start(NETGAME_COOPERATIVE);
    ASSERT_TRUE(multi_can_move_robot(10, 80));
    // The higher number wins: Annika's 1 does not beat the host's 2, but Ann's 3 does.
    receive(ANNIKA, "09 03 0a 00 ff");
    EXPECT_EQ(owner(10), HOST);
    receive(ANN, "09 01 0a 00 ff");
    // Bob does not own the robot, so his release changes nothing.
    receive(BOB, "18 02 0a 00 ff");
    EXPECT_EQ(owner(10), ANN);
    EXPECT_FALSE(multi_can_move_robot(10, 100));
    // 94 is let through although Ann owns the robot, while the higher 100 is not.
    EXPECT_TRUE(multi_can_move_robot(10, 94));

    receive(ANN, "06 01");
    EXPECT_EQ(owner(10), -1);

    // Whoever keeps reporting it has it, claim or no claim.
    for (int i = 0; i < 5; ++i) {
        // Nobody owns it before any of the five reports; the fifth makes it Bob's.
        EXPECT_EQ(owner(10), -1);
        receive(BOB, padded("12 02 0a 00 ff  40 0 0 0 40 0 0 0 40  0 0 0 0 0 0  08 00"));
    }
    EXPECT_EQ(owner(10), BOB);
    EXPECT_EQ(Objects[10].segnum, 8);
}

TEST_F(Robots, AMachineHoldsBackAfterLosingOne)
{
    start(NETGAME_COOPERATIVE);
    // Counts how often the same question is refused before a yes, and gives up at ten so that a
    // lasting refusal cannot hang the test.
    const auto refusals = [] {
        int count = 0;
        while (count < 10 && !multi_can_move_robot(8, 65))
            ++count;
        return count;
    };
    // Also claims robot 8, which the steps below rely on.
    EXPECT_EQ(refusals(), 0);
    multi_send_cloak();
    EXPECT_EQ(refusals(), 4);
    // Hands the robot to Bob; asking for it back is refused five times.
    multi_robot_request_change(Objects[8], BOB);
    EXPECT_EQ(refusals(), 5);

    multi_send_robot_fire(8, 0, {0, 0, 1_fix});
    EXPECT_FALSE(multi_can_move_robot(8, 65)) << "until its shot has left";
    multi_send_robot_frame();
    EXPECT_TRUE(multi_can_move_robot(8, 65));

    // As after a restore: still the owner, but without the slot.
    multi_empty_robot_slots();
    take_sent();
    EXPECT_TRUE(multi_can_move_robot(8, 65));
    EXPECT_THAT(take_sent(MULTI_ROBOT_CLAIM), SizeIs(1));
}

TEST_F(Robots, TheOwnerDecidesTheDropAndTheOthersMakeTheSame)
{
    start(NETGAME_COOPERATIVE, ANN);
    fill_with(8, POW_MEGA, 2);
    Objects[8].physics_info.velocity = {5_fix, 0, 0};
    // The robot must be owned from here, or the drop would not be Ann's to decide.
    ASSERT_TRUE(multi_can_move_robot(8, 80));
    take_sent();
    ASSERT_TRUE(apply_damage_to_robot(Objects[8], 1000_fix, Players[ANN].objnum));

    const std::vector<Bytes> sent = take_sent();
    ASSERT_THAT(sent, SizeIs(2));
    Bytes drop = sent[0];
    // Sender 1, two pieces, type 07, id 15, and segment 7, where robot 8 stands.
    EXPECT_EQ(Bytes(drop.begin(), drop.begin() + 7), hex("1e 01 02 07 15 07 00"));
    // There is room for four object numbers of two bytes from byte 19 on. Two are used, the others
    // are -1.
    EXPECT_EQ(Bytes(drop.end() - 4, drop.end()), hex("ff ff ff ff"));
    // Killer object 4 is Ann's ship: in a cooperative game she flies the first of the cooperative
    // starts added to the mine.
    EXPECT_EQ(sent[1], hex("17 01 04 00 ff 08 00 ff"));

    const std::vector<vms_vector> here = velocities_of(POW_MEGA);
    // The same drop comes back as Bob's. Another id keeps its pieces apart from those already
    // here, and equal velocities show that the scatter follows from the message.
    drop[1] = BOB;
    drop[4] = POW_SMART;
    receive(BOB, drop);
    EXPECT_THAT(velocities_of(POW_SMART), testing::UnorderedElementsAreArray(here));
    // Byte 19 is the low byte of the first piece's number on Bob's machine; together with his
    // player number it finds the copy here.
    EXPECT_EQ(find_remote_object({drop[19], BOB})->id, POW_SMART);

    // Another's robot leaves nothing here but a key, and the points go to whoever shot it.
    fill_with(9, POW_MEGA, 1);
    fill_with(10, POW_KEY_RED, 1);
    // Objects 4 and 5 are the ships of Ann and Bob, so only the first of these two kills is hers.
    receive(BOB, "17 02 04 00 ff 09 00 ff  17 02 05 00 ff 0a 00 ff");
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_MEGA), 2);
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_KEY_RED), 1);
    EXPECT_EQ(local_player().score, Robot_info[0].score_value);
}

TEST_F(Robots, MadeAndSummonedOnesAreKnownByTheirMakersNumbers)
{
    MineBuilder mine = standard_mine();
    const int boss = mine.add_robot(TEST_ROBOT_GATING_BOSS, 11);
    // Added after the reactor, which has number 12.
    ASSERT_EQ(boss, 13);
    start(NETGAME_COOPERATIVE, ANN, {}, mine);

    // Station 0 makes the host's object 0x64, or 100, in room 6. The boss then summons a robot
    // with id 8 as the host's object 101. The slots they get here may differ.
    receive(HOST, "1b 00 00 64 00 01  1d 00 0d 00 03 08 65 00 05 00");
    ASSERT_NE(find_remote_object({100, HOST}), nullptr);
    EXPECT_EQ(find_remote_object({100, HOST})->segnum, 6);
    ASSERT_NE(find_remote_object({101, HOST}), nullptr);
    EXPECT_EQ(find_remote_object({101, HOST})->id, 8);

    Boss_teleport_segs.clear();
    // With a single entry, index 0 in Bob's message can only mean segment 9.
    Boss_teleport_segs.push_back(9);
    ASSERT_TRUE(multi_can_move_robot(boss, 99));
    receive(BOB, "1d 02 0d 00 02 00 0 0 0 0  1d 02 0d 00 01 00 0 0 0 0");
    EXPECT_TRUE(Objects[boss].ai_info.cloaked);
    EXPECT_EQ(Objects[boss].segnum, 9);
    // The boss was claimed here, but its teleport, reported by Bob, ends that.
    EXPECT_EQ(owner(boss), -1);
}
