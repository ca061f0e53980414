/*
 * Checks the multiplayer messages in both directions. Some tests call a send function, or play the
 * game, and compare the bytes that went out. Others hand in raw bytes with `receive`, as if from a
 * given player, and look at the world afterwards. `start` picks the game mode and, in its second
 * argument, which player this machine is. In the hex strings the players appear as 0 for HOST, 1
 * for ANN, 2 for BOB and 3 for ANNIKA, and numbers of several bytes have the low byte first.
 */
#include "game/assets/clip_ids.h"
#include "game/assets/polymodel.h"
#include "game/assets/textures.h"
#include "game/multi/object_numbers.h"
#include "game/multi/ships.h"
#include "game/net/peer_links.h"
#include "game/ports/multi.h"
#include "game/render/object_draw.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_window.h"
#include "game/state/net_powerups.h"
#include "game/state/net_scores.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/death.h"
#include "game/world/objects/respawn.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/powerup.h"
#include "multi_fixture.h"
#include "support/test_world.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum SendPriority;

using Messages = MultiTest;
using WorldEvents = MultiTest;

// Plays BOB, so his number 02 follows the type byte in many of the messages. The setup gives each
// stored value a form that shows up in the bytes: a missing field, a wrong width or a swapped byte
// order changes the string.
TEST_F(Messages, HaveTheirFieldsWhereOtherMachinesExpectThem)
{
    start(NETGAME_COOPERATIVE, BOB);
    Netgame.PacketLossPrevention = 1;
    // With the identity orientation the ship looks along z, so the direction in the fire message
    // is 0, 0, 1.0. As 16.16 fixed point, 1.0 is 0x10000, sent as 00 00 01 00.
    ship(BOB).orient = vmd_identity_matrix;
    // All of the low three bytes differ, so the expected 45 23 01 00 also settles the byte order.
    local_player().score = 0x12345;
    // A count of -1 has to arrive as ff in the second of eight player bytes; the two team counts 3
    // and 4 follow them.
    Players[ANN].kill_goal_count = -1;
    Netgame.killgoal_counts = {3, 4};
    Walls[2].hps = 50_fix;
    // A mapped object travels under its owner's number, here 23 01 and owner 03. An object without
    // a mapping, such as HOMING_PACK, keeps the local number and has ff as its owner.
    map_objnum_local_to_remote(FIRST_ROBOT, 0x123, ANNIKA);

    const struct {
        std::function<void()> send;
        // Spaces are for reading only. The final byte of a removal (04) is a running number, 00
        // for the first removal and 01 for the second, so the order of those two cases matters.
        const char* bytes;
        SendPriority priority;
    } cases[] = {
        {[] { multi_send_reappear(); }, "01 02 05 00", reliable},
        {[] { multi_send_fire(7, 1, 3, 2, -1); }, "02 02 07 01 03 02 ff ff 0 0 0 0  0 0 0 0  0 0 1 0", at_once},
        {[] { multi_send_remobj(HOMING_PACK); }, "04 07 00 ff 00", reliable},
        {[] { multi_send_remobj(FIRST_ROBOT); }, "04 23 01 03 01", reliable},
        {[] { multi_send_play_sound(62, 0.5_fix); }, "07 02 3e 08", buffered},
        {[] { multi_send_destroy_controlcen(REACTOR, ANN); }, "08 0c 00 01", reliable},
        {[] { multi_can_move_robot(FIRST_ROBOT, 80); }, "09 02 23 01 03", reliable},
        {[] { multi_send_cloak(); }, "0b 02", reliable},
        {[] { multi_send_create_explosion(); }, "0d 02", buffered},
        {[] {
             // The vector is in raw fixed-point units, not whole ones, so 1 becomes 01 00 00 00
             // and -1 becomes ff ff ff ff.
             multi_send_controlcen_fire({1, 2, -1}, 3, REACTOR);
         },
         "0e 1 0 0 0  2 0 0 0  ff ff ff ff 03 0c 00", buffered},
        {[] {
             multi_send_create_powerup(POW_MEGA, 4, 30, {1, 2, 3});
         },
         "0f 02 15 04 00 1e 00 1 0 0 0 2 0 0 0 3 0 0 0", reliable},
        {[] { multi_send_decloak(); }, "10 02", reliable},
        {[] { multi_send_door_open(0x104, 5); }, "15 04 01 05", reliable},
        {[] { multi_send_robot_explode(FIRST_ROBOT, 5); }, "17 02 05 00 ff 23 01 03", reliable},
        {[] {
             // Of the two ff bytes, the first is the owner of the unmapped object 9 and the second
             // is the -1 passed here.
             multi_send_robot_fire(9, -1, {1, 2, 3});
         },
         "19 02 09 00 ff ff 1 0 0 0 2 0 0 0 3 0 0 0", buffered},
        {[] { multi_send_score(); }, "1a 02 45 23 01 00", buffered},
        {[] { multi_send_create_robot(1, 40, 5); }, "1b 02 01 28 00 05", reliable},
        {[] { multi_send_trigger(9); }, "1c 02 09", reliable},
        {[] { multi_send_boss_actions(9, BOSS_ACTION_GATE, 8, 10); }, "1d 02 09 00 03 08 0a 00 09 00", reliable},
        {[] { multi_send_hostage_door_status(2); }, "1f 02 00 00 00 32 00", buffered},
        {[] { multi_send_kill_goal_counts(); }, "23 00 ff 0 0 0 0 0 0 03 04", reliable},
        {[] { multi_send_endlevel_start(true); }, "0c 02 01", reliable},
    };
    for (const auto& [send, bytes, priority] : cases) {
        send();
        // Only the last message counts, so a call may send others before it without failing the
        // case.
        const SentMessage last = take_messages().back();
        EXPECT_EQ(last.bytes, hex(bytes));
        EXPECT_EQ(last.priority, priority) << bytes;
    }
}

// Runs each send once with peer-to-peer play off and once with it on, and compares the priorities
// of the copies in the order they went out. A cloak, for example, goes once as reliable when
// relayed, but at once and then reliably between peers.
TEST_F(Messages, ThatCannotWaitForTheHostAlsoGoStraightToThePeers)
{
    start(NETGAME_ANARCHY, ANN);
    Netgame.PacketLossPrevention = 1;
    net_udp_init_link(HOST);
    // Sends, then returns the priority of each copy. Copies must have identical bytes, so that it
    // makes no difference to the receiver which one arrives first. With no copies the loop is
    // skipped and `copies[0]` is not touched.
    const auto ways_of = [this](const std::function<void()>& send) {
        send();
        const std::vector<SentMessage> copies = take_messages();
        std::vector<SendPriority> ways;
        for (const SentMessage& copy : copies) {
            EXPECT_EQ(copy.bytes, copies[0].bytes);
            ways.push_back(copy.priority);
        }
        return ways;
    };
    // Has a name because the check after the table uses it again.
    const auto pick_up = [] { multi_send_remobj(HOMING_PACK); };

    const struct {
        std::function<void()> send;
        std::vector<SendPriority> relayed;
        std::vector<SendPriority> peer_to_peer;
    } cases[] = {
        {[] { multi_send_position(ship(ANN)); }, {reliable, buffered}, {buffered}},
        {multi_send_cloak, {reliable}, {at_once, reliable}},
        {multi_send_decloak, {reliable}, {at_once, reliable}},
        {pick_up, {reliable}, {at_once, reliable}},
        {[] { multi_send_door_open(4, SIDE_AHEAD); }, {reliable}, {at_once}},
    };
    for (const auto& [send, relayed, peer_to_peer] : cases) {
        Netgame.ZorvaProtocol = 0;
        EXPECT_EQ(ways_of(send), relayed);
        Netgame.ZorvaProtocol = 1;
        EXPECT_EQ(ways_of(send), peer_to_peer);
    }

    // Players in the escape tunnel no longer count as peers to reach directly. That leaves the
    // host, and the extra copy sent at once disappears.
    Players[BOB].connected = Players[ANNIKA].connected = CONNECT_ESCAPE_TUNNEL;
    EXPECT_THAT(ways_of(pick_up), ElementsAre(reliable)) << "the host is the only peer";
}

TEST_F(Messages, AreNotSentWhileADemoPlays)
{
    start(NETGAME_ANARCHY, ANN);
    Newdemo_state = ND_STATE_PLAYBACK;
    multi_send_door_open(4, SIDE_AHEAD);
    multi_send_fire(0, 0, 0, 1, -1);
    multi_send_kill();
    multi_leave_game();
    Newdemo_state = ND_STATE_NORMAL;
    EXPECT_THAT(take_sent(), IsEmpty());
}

// Messages arrive packed one after another, and the walk needs the right length of each to find
// the next.
TEST_F(Messages, AreWalkedUpToTheFirstBadOneAndOnlyScoresCountDuringTheExit)
{
    start(NETGAME_BOUNTY, ANN);
    // The walk passes 0a, 11 and 03 and reaches 25 02, which makes BOB the target. The type 2b
    // ends it; had it gone on, 25 03 would have made ANNIKA the target.
    receive(HOST, "0a 0 0 0  11 0  03 00 02 00 ff  25 02  2b  25 03");
    EXPECT_EQ(Bounty_target, BOB);
    EXPECT_EQ(Players[HOST].net_killed_total, 0);

    Endlevel_sequence = ENDLEVEL_FLYTHROUGH;
    // The cloak message 0b is skipped during the exit, yet the walk goes on behind it: the kill in
    // 28, of player 0 by ship 2, is still counted.
    receive(HOST, "0b 00  27 00 03  28 00 02 00 ff 00 03");
    Endlevel_sequence = ENDLEVEL_OFF;
    EXPECT_FALSE(Players[HOST].flags & PLAYER_FLAGS_CLOAKED);
    EXPECT_EQ(Bounty_target, ANNIKA);
    EXPECT_EQ(kill_matrix[BOB][HOST], 1);
}

// Real input drives this one: the ship flies ahead with the trigger held until it has collected
// the homing missiles.
TEST_F(WorldEvents, AreSentAsThePlayerFliesFiresPicksUpAndOpensADoor)
{
    start(NETGAME_ANARCHY, ANNIKA);
    game.input.hold(KEY_A).hold(KEY_LCTRL);
    ASSERT_TRUE(game.run_until([] { return local_player().secondary_ammo[HOMING_INDEX] == 4; }, 5));

    const std::vector<Bytes> sent = take_sent();
    EXPECT_THAT(sent, Contains(hex("1c 03 00")));
    EXPECT_THAT(sent, Contains(hex("04 07 00 ff 00")));
    // Only the type is compared, since the remaining bytes of a shot depend on how the ship was
    // flying.
    EXPECT_TRUE(std::ranges::any_of(sent, [](const Bytes& message) { return message[0] == MULTI_FIRE; }));
    EXPECT_EQ(PowerupsInMine[POW_HOMING_1], 0);
}

// Follows a death on a client from the fatal hit to the respawn. The client reports who killed it,
// but its own count of deaths waits for the host's answer.
TEST_F(WorldEvents, ADeathIsReportedThenDropsTheInventoryAndTheShipComesBack)
{
    start(NETGAME_ANARCHY, ANN);
    MaxPowerupsAllowed.fill(9);
    player& me = local_player();
    me.laser_level = 1;
    me.primary_weapon_flags = 0x11;
    me.secondary_weapon_flags = 0x1f;
    me.secondary_ammo = {0, 1, 4, 0, 2};
    apply_damage_to_player(ship(ANN), &ship(BOB), 500_fix, false);
    // The inventory is dropped when the ship explodes, which is later than the death itself, so
    // the messages are collected after that.
    ASSERT_TRUE(game.run_until([] { return Player_exploded; }, 5));

    const std::vector<Bytes> sent = take_sent();
    EXPECT_THAT(sent, Contains(hex("29 01 02 00 ff")));
    EXPECT_EQ(me.net_killed_total, 0) << "not before the host has spoken";

    // A laser, the fusion cannon, the bombs, two megas, a homing missile, a shield boost and energy.
    const auto loss = std::ranges::find(sent, MULTI_PLAYER_EXPLODE, [](const Bytes& message) { return message[0]; });
    ASSERT_NE(loss, sent.end());
    // After the type and player come the primary flags 11, the secondary flags 1f, the laser level
    // and five ammunition counts. The 17th byte is the number of dropped objects: 1 + 1 + 1 + 2 +
    // 1 + 1 + 1 = 8, as the four bombs make one object.
    EXPECT_EQ(Bytes(loss->begin(), loss->begin() + 17), hex("13 01 11 1f 01  01 00 00 02 04  00 00  00 00 00 00  08"));
    // Object numbers take two bytes each from offset 17 on, so 17 + 2 is the second object. Only
    // its low byte is read, which works for numbers below 256.
    EXPECT_EQ(Objects[(*loss)[17 + 2]].id, POW_FUSION);
    // The list has room for 20 numbers; the 12 behind the eight used ones are filled with ff.
    EXPECT_EQ(Bytes(loss->begin() + 17 + 2 * 8, loss->end()), Bytes(2 * 12, 0xff));

    game.input.press(KEY_ENTER);
    ASSERT_TRUE(game.run_until([] { return !Player_is_dead; }, 5));
    EXPECT_THAT(take_sent(MULTI_REAPPEAR), ElementsAre(hex("01 01 01 00")));
}

TEST_F(WorldEvents, AnExplodedShipDropsWhatItsOwnerDroppedAndIsAGhostUntilItFires)
{
    start(NETGAME_ANARCHY);
    // Two laser levels and the plasma cannon would be five objects, but the sender could make only three.
    receive(BOB, padded("13 02 09 00 02  0 0 0 0 0  0 0  01 0 0 0  03  64 00 65 00 66 00"));
    // The list ends after objects 100, 101 and 102. These go to the two lasers and the plasma
    // cannon, in that order, and the energy that would come later is not made.
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_LASER), 2);
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_ENERGY), 0);
    EXPECT_EQ(PowerupsInMine[POW_PLASMA], 1);
    EXPECT_EQ(ship(BOB).type, OBJ_GHOST);
    EXPECT_TRUE(PKilledFlags[BOB]);
    EXPECT_FALSE(Players[BOB].flags & PLAYER_FLAGS_INVULNERABLE);

    // Removes BOB's object 0x66 = 102, third in his list, which shows that his numbers were
    // matched to the local objects in the right order.
    receive(ANN, "04 66 00 02 00");
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_PLASMA), 0);
    EXPECT_EQ(PowerupsInMine[POW_PLASMA], 0);

    // The local player's own charge has to survive a fusion shot by somebody else. BOB's charge
    // comes in the message as 20, and his shot makes two weapon objects.
    Fusion_charge = 77;
    receive(BOB, "02 02 04 00 20 01 ff ff  0 0 0 0  0 0 0 0  0 0 1 0");
    EXPECT_EQ(ship(BOB).type, OBJ_PLAYER);
    ASSERT_EQ(count_living(OBJ_WEAPON, WEAPON_ID_FUSION), 2);
    EXPECT_EQ(find_object(OBJ_WEAPON)->laser_info.multiplier, 1_fix) << "two seconds of charge, halved";
    EXPECT_EQ(Fusion_charge, 77);
}

// Removals carry a number from their sender, here 05. The same one again within a short time
// counts as a repeat, even if a new powerup now has the same object number; after ten seconds it
// counts as new.
TEST_F(WorldEvents, ARepeatedRemovalSparesThePowerupThatHasTakenTheSlot)
{
    start(NETGAME_ANARCHY);
    const auto respawn_mega = [] { receive(BOB, "0f 02 15 04 00 64 00  0 0 0 0  0 0 0 0  0 0 50 0"); };
    respawn_mega();
    // The last coordinate 00 00 50 00 is 0x500000, which is 80.0 in fixed point.
    EXPECT_EQ(Objects[objnum_remote_to_local({100, BOB})].pos, (vms_vector{0, 0, 80_fix}));
    receive(ANN, "04 64 00 02 05");
    game.run_frames(1);
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_MEGA), 0);

    respawn_mega();
    receive(ANN, "04 64 00 02 05");
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_MEGA), 1);

    game.run_seconds(10.1);
    receive(ANN, "04 64 00 02 05");
    EXPECT_EQ(count_living(OBJ_POWERUP, POW_MEGA), 0);
}

// Both rounds pass well within the ten seconds in which a repeat is ignored. The second removal
// can therefore work only because `multi_new_game` forgot the first, and the local numbering must
// start at 00 again too.
TEST_F(WorldEvents, ANewGameNumbersItsRemovalsAfreshAndTakesNoneForARepeatOfTheLastGames)
{
    start(NETGAME_ANARCHY);
    for (const char* game_started : {"first", "second"}) {
        receive(BOB, "0f 02 15 04 00 64 00  0 0 0 0  0 0 0 0  0 0 50 0");
        receive(ANN, "04 64 00 02 05");
        game.run_frames(1);
        EXPECT_EQ(count_living(OBJ_POWERUP, POW_MEGA), 0) << game_started;
        multi_send_remobj(HOMING_PACK);
        EXPECT_EQ(take_messages().back().bytes, hex("04 07 00 ff 00")) << game_started;

        multi_new_game(); // and the same players join it
        for (const int other : {BOB, ANN})
            Players[other].connected = CONNECT_PLAYING;
        Players[HOST].connected = CONNECT_PLAYING;
    }
}

TEST_F(WorldEvents, DoorsWallsTheReactorAndEscapesFollowTheOtherMachines)
{
    start(NETGAME_ANARCHY);
    // Two strengths arrive for wall 2, first 0x32 = 50 and then 0x40 = 64. The second is ignored,
    // so a late message cannot mend a damaged wall.
    receive(ANN, "1c 01 00  1f 02 00 00 00 32 00  1f 02 00 00 00 40 00");
    EXPECT_EQ(Walls[0].state, WALL_DOOR_OPENING);
    EXPECT_EQ(Walls[2].hps, 50_fix);

    receive(ANN, Bytes{MULTI_DOOR_OPEN, 5, 0, SIDE_AHEAD});
    EXPECT_LT(Walls[2].hps, 0);

    // The reactor's destruction is reported twice and two players escape. Those four messages must
    // give three lines on the HUD.
    receive(ANN, "08 0c 00 01  08 0c 00 01  0c 01 00");
    receive(BOB, "0c 02 01");
    EXPECT_TRUE(Control_center_destroyed);
    EXPECT_THAT(take_hud_messages(), SizeIs(3));
    EXPECT_EQ(Players[ANN].connected, CONNECT_ESCAPE_TUNNEL);
    EXPECT_EQ(Players[BOB].connected, CONNECT_FOUND_SECRET);
    EXPECT_EQ(ship(BOB).type, OBJ_GHOST);
    EXPECT_THAT(take_sent(), IsEmpty()) << "none of it is echoed";
}

TEST_F(WorldEvents, ShipsWearTheirOwnColoursOrTheirTeams)
{
    start(NETGAME_TEAM_ANARCHY);
    // Set 0 stands for the model's own textures, for which an empty index is returned; set n is
    // found at n - 1.
    const auto hull = [](int player_num) {
        const int set = ship(player_num).polyobj_info.alt_textures;
        return set == 0 ? bitmap_index{} : multi_player_textures[set - 1][5];
    };
    // Each colour from 1 up has two entries, starting at First_multi_bitmap_num, and this takes
    // the second: colour 1 is at offset 1 and colour 6 at offset 11.
    const auto hull_of_color = [](int color) {
        return ObjBitmaps[ObjBitmapPtrs[First_multi_bitmap_num - 1 + 2 * color]];
    };
    EXPECT_EQ(ship(ANN).polyobj_info.alt_textures, 0);
    EXPECT_EQ(hull(BOB), hull_of_color(1));

    // Outside team play the colour follows the player, so BOB changes from his team's colour 1 to
    // his own 2, while the host gets the colour 6 it chose.
    Game_mode = GM_NETWORK;
    Netgame.players[HOST].shipcolor = 6;
    Netgame.FairColors = 1;
    multi_reset_ship_textures();
    EXPECT_EQ(Netgame.FairColors, 0) << "only for two players";
    EXPECT_EQ(hull(HOST), hull_of_color(6));
    EXPECT_EQ(hull(BOB), hull_of_color(2));
}

TEST_F(WorldEvents, LeavingDropsTheEquipmentAndEndsTheHandicap)
{
    start(NETGAME_ANARCHY, ANN);
    StartingShields = 30_fix;
    WholeGame::call([] { window_close(Game_wind); });

    const std::vector<Bytes> sent = take_sent();
    ASSERT_GE(sent.size(), 2U);
    // The equipment has to go out before the message that the player leaves, which must be the
    // last one.
    EXPECT_EQ(sent[sent.size() - 2][0], MULTI_PLAYER_DROP);
    EXPECT_EQ(sent.back(), hex("06 01"));
    EXPECT_EQ(StartingShields, 100_fix);
}

// Seen from a client: a peer's departure turns its ship into a ghost, while the host's closes the
// game window within two frames, and this machine announces its own leaving.
TEST_F(WorldEvents, TheGameGoesOnWithoutAClientButNotWithoutTheHost)
{
    start(NETGAME_ANARCHY, ANN);
    receive(BOB, "06 02");
    EXPECT_THAT(take_hud_messages(), ElementsAre("bob has left the game."));
    EXPECT_EQ(ship(BOB).type, OBJ_GHOST);

    receive(HOST, "06 00");
    game.run_frames(2);
    EXPECT_FALSE(Game_wind);
    EXPECT_THAT(take_sent(), Contains(hex("06 01")));
}
