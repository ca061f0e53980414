// Messages and positions in a running game: buffering, relaying, resending, silence and the links between peers.
#include "engine/platform/timer.h"
#include "game/net/game_data.h"
#include "game/state/game_window.h"
#include "game/state/net_links.h"
#include "game/state/net_scores.h"
#include "game/world/mine/reactor.h"
#include "net_fixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Shared helpers for tests that run either as the host or as a client, with the other machines
// played by the test. `sent_to` takes the packets it returns out of `network.sent`, so a second
// call sees only what was sent since.
class Delivery : public NetTest {
protected:
    static void send_reliably() { net_udp_send_data(heartbeat(1), SendPriority::reliable); }

    // Players stay alive through their positions, but acknowledge nothing.
    void run_without_acknowledgements(const std::vector<int>& players, double seconds)
    {
        // Counts 50 frames to the second, so 14 seconds are 700 frames. It stops early once the
        // game window is gone, as when the local player has been forced to leave.
        for (int frame = 0; frame < seconds * 50 && Game_wind; ++frame) {
            for (const int player_num : players)
                arrive(player_num, to_bytes(position_of(player_num)));
            game.run_frames(1);
        }
    }

    // Gives a reference into the object itself, so assigning to it moves the ship.
    static vms_vector& place_of(int player_num) { return Objects[Players[player_num].objnum].pos; }
};

// The sizes are the message bytes plus a header, 6 bytes on a normal packet and 10 on one that
// wants an acknowledgement.
TEST_F(Delivery, BufferedMessagesRideAlongAndNoPacketOutgrowsItsLimit)
{
    host_game(1);
    // Sends off whatever the start of the game left in the buffer, which would otherwise add to
    // the sizes below.
    net_udp_send_mdata(false, timer_query());
    network.sent.clear();

    net_udp_send_data(Bytes(450, 1), SendPriority::buffered);
    net_udp_send_data(Bytes(2, 2), SendPriority::reliable);
    // The buffered bytes share the reliable packet: 10 + 450 + 2 = 462.
    EXPECT_THAT(sent_to(1, UPID_MDATA_PNEEDACK), ElementsAre(SizeIs(462)));

    net_udp_send_data(Bytes(450, 1), SendPriority::buffered);
    net_udp_send_data(Bytes(3, 2), SendPriority::reliable);
    // One byte more no longer fits. The buffer goes first in a packet of its own, 6 + 450 = 456,
    // and the reliable message follows alone, 10 + 3 = 13.
    EXPECT_THAT(sent_to(1, UPID_MDATA_PNORM), ElementsAre(SizeIs(456)));
    EXPECT_THAT(sent_to(1, UPID_MDATA_PNEEDACK), ElementsAre(SizeIs(13)));

    net_udp_send_data(Bytes(450, 1), SendPriority::buffered);
    net_udp_send_data(Bytes(4, 2), SendPriority::buffered);
    net_udp_send_data(Bytes(1, 3), SendPriority::at_once);
    // The two buffered messages go together, 6 + 454 = 460, and the urgent byte gets its own
    // packet of 6 + 1 = 7.
    EXPECT_THAT(sent_to(1, UPID_MDATA_PNORM), ElementsAre(SizeIs(460), SizeIs(7)));

    Endlevel_sequence = ENDLEVEL_OUTSIDE;
    send_reliably();
    Endlevel_sequence = ENDLEVEL_OFF;
    EXPECT_THAT(network.sent, IsEmpty());
}

TEST_F(Delivery, TheHostDeliversOnceAndRelaysUntilEachPlayerHasAcknowledged)
{
    host_game(3);
    const Bytes packet = heartbeat_from(1, 7, 0);
    receive(1, packet);
    // Sets the time back to 0, so that applying the second copy of the packet would show.
    EXPECT_EQ(std::exchange(ThisLevelTime, 0), 7);
    receive(1, packet);
    EXPECT_EQ(ThisLevelTime, 0);
    // The repeat is acknowledged again, since the first acknowledgement may have been lost and the
    // sender would otherwise go on resending. The bytes are the type, the acknowledging player 0,
    // the originator 1 and the packet number in four bytes.
    EXPECT_THAT(sent_to(1, UPID_MDATA_ACK), ElementsAre(Bytes{19, 0, 1, 0, 0, 0, 0}, Bytes{19, 0, 1, 0, 0, 0, 0}));
    EXPECT_THAT(sent_to(1, UPID_MDATA_PNEEDACK), IsEmpty());
    EXPECT_THAT(sent_to(2, UPID_MDATA_PNEEDACK), ElementsAre(packet));
    EXPECT_THAT(sent_to(3, UPID_MDATA_PNEEDACK), ElementsAre(packet));

    receive(2, to_bytes(Acknowledgement{2, 1, 0}));
    receive(2, to_bytes(Acknowledgement{3, 1, 0}));
    // An acknowledgement in player 3's name from another address does not count, so the host still
    // resends to player 3, twice within the 0.8 seconds.
    receive(STRANGER, to_bytes(Acknowledgement{3, 1, 0}));
    game.run_seconds(0.8);
    EXPECT_THAT(sent_to(2, UPID_MDATA_PNEEDACK), IsEmpty());
    EXPECT_THAT(sent_to(3, UPID_MDATA_PNEEDACK), ElementsAre(packet, packet));
}

TEST_F(Delivery, WhoeverDoesNotAcknowledgeForFifteenSecondsIsThrownOut)
{
    host_game(2);
    send_reliably();
    // Player 1 answers normally here and owes nothing afterwards. Both players then keep sending
    // positions, so silence cannot be what removes player 2.
    run_with({1}, 0.1);
    run_without_acknowledgements({1, 2}, 14);
    EXPECT_EQ(dump_for(2), std::nullopt);
    // Brings the wait from about 14.1 to 15.6 seconds, past the limit of fifteen.
    run_without_acknowledgements({1, 2}, 1.5);
    EXPECT_EQ(dump_for(2), DUMP_PKT_TIMEOUT);
    EXPECT_EQ(Players[2].connected, CONNECT_DISCONNECTED);
    EXPECT_EQ(Players[1].connected, CONNECT_PLAYING);
}

TEST_F(Delivery, AFullQueueCostsOnlyThePlayerWhoOwesItsOldestPacket)
{
    host_game(2);
    send_reliably();
    // Player 1 acknowledges the first packet, which leaves player 2 alone owing the oldest entry.
    // The 1500 that follow are owed by both, but overflowing the queue removes only player 2.
    run_with({1}, 0.1);
    for (int i = 0; i < 1500; ++i)
        send_reliably();
    EXPECT_EQ(dump_for(2), DUMP_PKT_TIMEOUT);
    EXPECT_EQ(dump_for(1), std::nullopt);
}

// A frame resends no more than some hundred bytes, and a backlog of more than they reach in a third of a second once
// kept the later entries from ever being sent again.
TEST_F(Delivery, ABacklogOfResendsComesInTurnToEveryEntry)
{
    // Stays below the 1500 entries of the queue, so that nobody is thrown out for overflowing it.
    constexpr int BACKLOG = 1000;
    host_game(2);
    for (int i = 0; i < BACKLOG; ++i)
        send_reliably();
    // Takes the first sendings away as well, so finding this packet again later proves that it was
    // resent.
    const Bytes last = sent_to(2, UPID_MDATA_PNEEDACK).at(BACKLOG - 1);
    run_with({1}, 2);
    EXPECT_THAT(sent_to(2, UPID_MDATA_PNEEDACK), Contains(last));
    EXPECT_EQ(Players[2].connected, CONNECT_PLAYING);
}

// A player's packets for the others take no more than an eighth of the queue. Beyond that the host neither
// acknowledges nor passes them on, as if they had been lost, so that their sender tries again later.
TEST_F(Delivery, AFloodOfReliablePacketsCostsOnlyItsSendersOwn)
{
    // With eight players this is 187, the fraction being dropped.
    constexpr std::uint32_t SHARE = 1500 / MAX_PLAYERS;
    // More than the whole queue holds, so without the share the flood would push out what others
    // are owed.
    constexpr std::uint32_t FLOOD = 1600;
    host_game(2);
    for (std::uint32_t number = 1; number <= FLOOD; ++number)
        receive(1, heartbeat_from(1, 7, number));
    EXPECT_THAT(sent_to(1, UPID_MDATA_ACK), SizeIs(SHARE));
    EXPECT_THAT(sent_to(2, UPID_MDATA_PNEEDACK), SizeIs(SHARE));
    EXPECT_EQ(dump_for(2), std::nullopt);
    send_reliably();
    EXPECT_THAT(sent_to(2, UPID_MDATA_PNEEDACK), SizeIs(1)) << "the host's own still go out";

    // Player 2 acknowledges all that was passed on, which gives player 1 its share back.
    for (std::uint32_t number = 1; number <= SHARE; ++number)
        receive(2, to_bytes(Acknowledgement{2, 1, number}));
    game.run_frames(1);
    // This packet was turned away during the flood. It must not have been noted as received then,
    // or the second try would be taken for a repeat and lost.
    const Bytes again = heartbeat_from(1, 7, FLOOD);
    receive(1, again);
    EXPECT_THAT(sent_to(1, UPID_MDATA_ACK), SizeIs(1));
    EXPECT_THAT(sent_to(2, UPID_MDATA_PNEEDACK), ElementsAre(again));

    // Longer than the fifteen seconds allowed for an acknowledgement, so an entry left over from
    // the flood would get somebody thrown out.
    run_with({1, 2}, 16);
    EXPECT_EQ(dump_for(2), std::nullopt);
    EXPECT_EQ(Players[1].connected, CONNECT_PLAYING);
    EXPECT_EQ(Players[2].connected, CONNECT_PLAYING);
}

// The client's side of the same limit: after 16 seconds without an answer from the host it shows
// the reason, closes the game and its socket, and has the pilot's own name back.
TEST_F(Delivery, AClientThatIsNotAcknowledgedLeaves)
{
    ASSERT_TRUE(join_game(3, 2));
    note_screens();
    send_reliably();
    run_without_acknowledgements({0}, 16);
    EXPECT_THAT(screens, HasSubstr("(noack)"));
    EXPECT_FALSE(Game_wind);
    EXPECT_FALSE(network.is_open(42424));
    EXPECT_EQ(local_player().callsign, WholeGame::PILOT);
}

TEST_F(Delivery, TheHostAppliesAndForwardsPositionsButNotLateOrForgedOnes)
{
    host_game(2);
    const vms_vector start = place_of(1);
    place_of(1).x += 1_fix;
    // Built before the packet with the farther position but delivered after it. Accepting it would
    // pull the ship back from two units to one.
    const Bytes late = to_bytes(position_of(1));
    place_of(1).x += 1_fix;
    const Bytes moved = to_bytes(position_of(1));
    place_of(1) = start;

    // Player 2 sends a position for player 1's ship. It must neither move the ship nor keep the
    // genuine packet, which has the same bytes, from being accepted next.
    receive(2, moved);
    EXPECT_EQ(place_of(1).x, start.x);
    receive(1, moved);
    receive(1, late);
    EXPECT_EQ(place_of(1).x, start.x + 2_fix);
    EXPECT_THAT(sent_to(2, UPID_PDATA), ElementsAre(moved));
    EXPECT_THAT(sent_to(1, UPID_PDATA), IsEmpty());
}

TEST_F(Delivery, TheHostTimesItsClientsAndDropsTheSilent)
{
    host_game(2);
    // The pong returns a time a quarter of a second old, which the host then reports to the others
    // as a ping of 250 milliseconds.
    receive(1, to_bytes(ClientPong{1, timer_query() - 0.25_fix}));
    run_with({1}, 14);
    EXPECT_EQ(read_host_ping(sent_to(2, UPID_PING).at(0))->pings[1], 250);
    EXPECT_EQ(Players[2].connected, CONNECT_PLAYING);
    run_with({1}, 2.5);
    EXPECT_EQ(Players[2].connected, CONNECT_DISCONNECTED);
    EXPECT_EQ(Players[1].connected, CONNECT_PLAYING);
}

TEST_F(Delivery, BetweenLevelsAClientTakesTheOthersStandingsAndIgnoresTheirWorld)
{
    ASSERT_TRUE(join_game(4, 2));
    Countdown_seconds_left = 20;
    EXPECT_FALSE(net_udp_endlevel());
    EXPECT_THAT(sent_to(0, UPID_ENDLEVEL_C), SizeIs(3));

    HostStandings standings{HOSTS_TOKEN, -1};
    // The third entry is this client's own, and its kills are not taken over. There is no entry
    // for player 3, who therefore counts as disconnected.
    standings.players = {Standing{CONNECT_END_MENU, 3, 1, {0, 3}}, {CONNECT_PLAYING}, {CONNECT_PLAYING, 9, 9, {9}}};
    receive(0, to_bytes(standings));
    EXPECT_EQ(Countdown_seconds_left, -1);
    EXPECT_EQ(Players[0].connected, CONNECT_END_MENU);
    EXPECT_EQ(kill_matrix[0][1], 3);
    EXPECT_EQ(kill_matrix[2][0], 0);
    EXPECT_EQ(Players[3].connected, CONNECT_DISCONNECTED);

    // Messages about the running level are ignored between levels, so the time of 7 has no effect.
    receive(0, heartbeat_from(0, 7));
    EXPECT_EQ(ThisLevelTime, 0);
    EXPECT_EQ(Endlevel_sequence, ENDLEVEL_OFF);
}

// Plays player 2 and follows the link to player 1 from the host's relay to a direct connection and
// back.
TEST_F(Delivery, APeerIsReachedThroughTheHostUntilAProbeComesBackAndAgainWhenPongsStop)
{
    rules.ZorvaProtocol = 1;
    ASSERT_TRUE(join_game(3, 2));
    net_udp_send_data(heartbeat(1), SendPriority::at_once);
    EXPECT_THAT(sent_to(1, UPID_MDATA_PNORM), IsEmpty());
    const Bytes direct_form = sent_to(0, UPID_MDATA_PNORM).at(0);
    // The host gets the message twice: once for itself, and once wrapped for player 1 with the
    // same bytes inside.
    EXPECT_THAT(sent_to(0, UPID_PROXY), Contains(to_bytes(ProxyPacket{HOSTS_TOKEN, 1, 2, direct_form})));

    // An answer from elsewhere than the address the host gave, as through address translation, leaves the way
    // through the host.
    constexpr int TRANSLATED = 11;
    run_with({0}, 0.2);
    const PeerPing probe = read_peer_ping(sent_to(1, UPID_P2P_PING).at(0)).value();
    const Bytes pong = to_bytes(PeerPing{HOSTS_TOKEN, 1, probe.time, probe.direct, std::nullopt});
    receive(TRANSLATED, pong);
    EXPECT_EQ(connection_statuses[1].type, LinkType::proxy);
    EXPECT_EQ(Netgame.players[1].addr, address_of(1));

    // The same answer counts once it comes from the address that the host gave for player 1.
    receive(1, pong);
    network.sent.clear();
    // The link stays direct for these four seconds without a further pong. Three more seconds are
    // too long, and it returns to the host's relay.
    run_with({0}, 4);
    EXPECT_THAT(sent_to(1, UPID_PDATA), testing::Not(IsEmpty()));
    EXPECT_THAT(sent_to(TRANSLATED, UPID_PDATA), IsEmpty());
    EXPECT_THAT(sent_to(0, UPID_PROXY), IsEmpty());

    run_with({0}, 3);
    EXPECT_EQ(connection_statuses[1].type, LinkType::proxy);
    EXPECT_EQ(connection_statuses[0].type, LinkType::direct);
}

TEST_F(Delivery, APeerSpeaksOnlyForItself)
{
    rules.ZorvaProtocol = 1;
    ASSERT_TRUE(join_game(4, 2));
    // Wraps a packet for player 2, the local player, as if it came from `originator`.
    const auto wrapped = [](int originator, const Bytes& enclosed) {
        return to_bytes(ProxyPacket{HOSTS_TOKEN, 2, originator, enclosed});
    };
    // Each case names the sending machine, the packet and whether it may take effect. Player 1 may
    // speak directly or through the host. Turned away are player 3 using player 1's name, wrapped
    // or not, a wrapper whose originator differs from the packet inside, and wrapped packets of a
    // kind that is not relayed this way: a numbered one and a dump.
    const std::tuple<int, Bytes, bool> cases[] = {
        {1, heartbeat_from(1, 7), true},
        {0, wrapped(1, heartbeat_from(1, 7)), true},
        {3, heartbeat_from(1, 7), false},
        {3, wrapped(1, heartbeat_from(1, 7)), false},
        {0, wrapped(3, heartbeat_from(1, 7)), false},
        {0, wrapped(1, heartbeat_from(1, 7, 5)), false},
        {0, wrapped(1, to_bytes(DumpPacket{HOSTS_TOKEN, DUMP_KICKED})), false},
    };
    for (const auto& [machine, packet, delivered] : cases) {
        receive(machine, packet);
        // Resetting the time keeps a delivered case from making the next one look delivered too.
        EXPECT_EQ(std::exchange(ThisLevelTime, 0) == 7, delivered) << testing::PrintToString(packet);
    }
    // The dump in the last case would have ended the game had it been obeyed.
    EXPECT_EQ(Network_status, NETSTAT_PLAYING);
}

TEST_F(Delivery, TheProxyForwardsAndNowAndThenIntroducesThePairAgain)
{
    rules.ZorvaProtocol = 1;
    host_game(2);
    run_with({1, 2}, 15);
    network.sent.clear();
    const Bytes enclosed = heartbeat_from(1, 7);
    const Bytes packet = to_bytes(ProxyPacket{netgame_token, 2, 1, enclosed});
    receive(1, packet);
    receive(1, packet);
    // Player 5 is not in the game, so this packet goes nowhere.
    receive(1, to_bytes(ProxyPacket{netgame_token, 5, 1, enclosed}));

    // Both packets are forwarded unchanged, but the pair is introduced only once: each gets the
    // other's address and may try a direct link again.
    EXPECT_THAT(sent_to(2, UPID_PROXY), ElementsAre(packet, packet));
    EXPECT_THAT(sent_to(1, UPID_REATTEMPT_DIRECT),
                ElementsAre(to_bytes(RetryRequest{netgame_token, 2, address_of(2)})));
    EXPECT_THAT(sent_to(2, UPID_REATTEMPT_DIRECT),
                ElementsAre(to_bytes(RetryRequest{netgame_token, 1, address_of(1)})));
    EXPECT_THAT(network.sent, IsEmpty());
    // The host passes the enclosed message on without applying it itself.
    EXPECT_EQ(ThisLevelTime, 0);
}

} // namespace
