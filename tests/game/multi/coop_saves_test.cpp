/*
 * Checks that a cooperative game is saved and restored by all machines together. The host's save
 * sends an order with a slot and a game id, each machine writes its own file under that id, and a
 * restore order has to name the same id again. Tests act as the host or as a client and play the
 * other side by messages, or by answering the screens that come up in between. Values changed
 * between saving and restoring show whether the file was really read.
 */
#include "engine/util/files.h"
#include "game/multi/ships.h"
#include "game/net/game_info.h"
#include "game/net/info_packets.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/persist/save_slots.h"
#include "game/state/game_window.h"
#include "game/world/weapons/weapon.h"
#include "multi_fixture.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using CoopSaves = MultiTest;

TEST_F(CoopSaves, NeedTheHostAndEverybodyAliveAndDistinct)
{
    start(NETGAME_COOPERATIVE);
    // Each call meets one obstacle, and the one before is removed first so that it does not answer
    // instead. "ANN" counts as a double of ann, since case is ignored.
    PKilledFlags[BOB] = true;
    state_save_all(false);
    PKilledFlags[BOB] = false;
    Players[BOB].callsign = "ANN";
    state_restore_all(true);
    Player_num = ANN;
    state_save_all(false);
    Player_num = HOST;

    EXPECT_THAT(take_hud_messages(), ElementsAre("Can't save! All players must be alive!",
                                                 "Can't load! Multiple players with same callsign!",
                                                 "Only host is allowed to save a game!"));
    EXPECT_THAT(take_sent(), IsEmpty());
}

TEST_F(CoopSaves, TheHostHasEverybodySaveAndRestoreUnderOneId)
{
    start(NETGAME_COOPERATIVE);
    Players[BOB].score = 700;
    // Queued beforehand because the save runs its slot and name questions before it returns. The
    // first Enter takes slot 0.
    game.input.wait(2).press(KEY_ENTER).type("camp").press(KEY_ENTER);
    state_save_all(false);

    const std::vector<Bytes> orders = take_sent(MULTI_SAVE_GAME);
    ASSERT_THAT(orders, SizeIs(1));
    // After the type byte come the slot, a four-byte id and a description of 20 characters. The id
    // has to be the one in the host's own file.
    ByteReader order(ByteView(orders[0]).subspan(1));
    EXPECT_EQ(order.u8(), 0);
    const std::uint32_t id = order.u32();
    EXPECT_EQ(order.text(20), "camp");
    EXPECT_EQ(state_get_game_id(save_slot_file_name(0)), id);

    Players[BOB].score = 900;
    // Bob's message takes the homing pack out of the mine, so finding it alive later shows that
    // the objects were restored too.
    receive(BOB, "04 07 00 ff 00");
    // The host marks its clients as waiting and holds the game until they are back, so the script
    // has to report them as playing.
    game.input.wait(2).press(KEY_ENTER).wait(5).then([] {
        for (const int client : {ANN, BOB, ANNIKA}) {
            EXPECT_EQ(Players[client].connected, CONNECT_WAITING);
            Players[client].connected = CONNECT_PLAYING;
        }
    });
    state_restore_all(true);

    // A restore order is the first six bytes of the save order, type, slot and id, with another
    // type and no description.
    Bytes restore_order(orders[0].begin(), orders[0].begin() + 6);
    restore_order[0] = MULTI_RESTORE_GAME;
    EXPECT_THAT(take_sent(MULTI_RESTORE_GAME), ElementsAre(restore_order));
    EXPECT_EQ(Players[BOB].score, 700);
    EXPECT_EQ(Objects[HOMING_PACK].flags & OF_SHOULD_BE_DEAD, 0);
    EXPECT_TRUE(WholeGame::is_playing());
}

TEST_F(CoopSaves, AClientSavesWhenToldAndRefusesAFileOfAnotherGame)
{
    start(NETGAME_COOPERATIVE, ANN);
    // Slot 3, the id 0x12345678 with its lowest byte first, then "hi" as the description.
    receive(HOST, padded("20 03 78 56 34 12 68 69"));
    EXPECT_THAT(take_hud_messages(), ElementsAre("Saving game #3, 'hi'"));
    EXPECT_EQ(state_get_game_id(save_slot_file_name(3)), 0x12345678U);

    int boxes = 0;
    game.answer_screen = [&] {
        ++boxes;
        game.input.press(KEY_ENTER);
    };
    local_player().score = 55;
    // The id is higher by one than that in the file, so a box reports it and the score stays.
    receive(HOST, "21 03 79 56 34 12");
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(local_player().score, 55);
}

TEST_F(CoopSaves, AClientRestoresInStepWithItsHostAndFindsEveryRobotFree)
{
    start(NETGAME_COOPERATIVE, ANN);
    local_player().score = 55;
    local_player().secondary_ammo[MEGA_INDEX] = 3;
    // Bob's machine takes charge of a robot before the save, so the saved game has an owner that
    // must not survive the restore.
    receive(BOB, "09 02 0b 00 ff");
    receive(HOST, padded("20 03 78 56 34 12"));

    local_player().score = 66;
    local_player().secondary_ammo[MEGA_INDEX] = 0;
    receive(BOB, "04 07 00 ff 00");
    game.run_frames(1);
    ASSERT_EQ(Objects[HOMING_PACK].type, OBJ_NONE);

    const os::SocketAddress host = Netgame.players[HOST].addr;
    const auto host_sends = [&](const auto& packet) { network.deliver(UDP_PORT_DEFAULT, host, PacketBytes(packet)); };
    net_udp_update_netgame();
    GameInfo sync{Netgame, SyncTokens{my_player_token, netgame_token}};
    sync.game.players[ANN].isyou = true;
    // During the restore the client asks its host for the game again and waits for the answer. The
    // sync can be sent only from here, once that request is out.
    game.answer_screen = [&] {
        EXPECT_THAT(network.take(host, UPID_REQUEST), SizeIs(1));
        host_sends(sync);
        game.input.wait(2);
    };
    host_sends(DataPacket{netgame_token, HOST, std::nullopt, hex("21 03 78 56 34 12")});
    game.run_frames(2);

    ASSERT_TRUE(WholeGame::is_playing());
    EXPECT_EQ(ConsoleObject, &ship(ANN));
    EXPECT_EQ(local_player().secondary_ammo[MEGA_INDEX], 3);
    EXPECT_EQ(Objects[HOMING_PACK].type, OBJ_POWERUP);
    EXPECT_EQ(ship(BOB).type, OBJ_PLAYER);
    EXPECT_EQ(Objects[LAST_ROBOT].ai_info.remote_owner, -1) << "bob's machine has forgotten that it moved this one";
    // The client reports its restored score: player 1, then 55 as 37 in hex, lowest byte first.
    EXPECT_THAT(take_sent(), Contains(hex("1a 01 37 00 00 00")));
}

TEST_F(CoopSaves, AHostCannotWriteAClientsFilesInAFight)
{
    // Outside cooperative play the same order must leave no file in slot 3.
    start(NETGAME_ANARCHY, ANN);
    receive(HOST, padded("20 03 78 56 34 12"));
    EXPECT_FALSE(PHYSFSX_exists(save_slot_file_name(3)));
}
