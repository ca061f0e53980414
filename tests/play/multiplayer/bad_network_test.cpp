// Matches on a network that loses packets, or that cannot carry them between two of the players at all.
#include "game/net/packet.h"
#include "game/state/net_links.h"
#include "play/multiplayer/views.h"

namespace {

// Adds the matrix up row by row, so entry v is how often player v died, whoever fired.
PerPlayer<int> deaths_in(const KillMatrix& kills)
{
    PerPlayer<int> deaths{};
    for (const auto& victims : kills)
        std::ranges::transform(deaths, victims, deaths.begin(), std::plus());
    return deaths;
}

class LossyNetwork : public testing::TestWithParam<bool> {};

TEST_P(LossyNetwork, EightPlayersAgreeOnEveryKillThoughAFifthOfThePacketsIsLost)
{
    // Packets are lost only once the match has started, so joining is not put to the test here.
    LanParty party;
    party.start_match(MAX_PLAYERS, {.peer_to_peer = GetParam()});
    for (int machine = 0; machine < MAX_PLAYERS; ++machine)
        party.network.lose_packets(machine, 20);

    // Each player is in just one duel of a round. The second of a pair is the victim: player 1
    // falls in rounds one and three, player 3 only in round one, hence the 2 and the 1 expected of
    // them below.
    const std::vector<std::vector<Duel>> rounds = {
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}},
        {{1, 2}, {3, 4}, {5, 6}, {7, 0}},
        {{0, 1}, {7, 2}, {3, 6}, {5, 4}},
    };
    for (const std::vector<Duel>& round : rounds)
        party.shoot_down(round);
    party.run_for(16); // a packet that is never acknowledged costs a player the game after 15 seconds

    // A stray shot may have come first, so only the victims are certain.
    const KillMatrix kills = kills_seen_by(party[0]);
    EXPECT_THAT(deaths_in(kills), testing::ElementsAre(1, 2, 2, 1, 2, 1, 2, 1));
    EXPECT_TRUE(party.holds_everywhere(
        [] { return std::ranges::count(Players, CONNECT_PLAYING, &player::connected) == MAX_PLAYERS; }));
    for (int machine = 0; machine < MAX_PLAYERS; ++machine) {
        // Whoever fired a stray shot, every machine must credit the same killer as machine 0 does.
        EXPECT_EQ(kills_seen_by(party[machine]), kills);
        // Shows that this machine's packets really were lost, without which the agreement would
        // prove little.
        EXPECT_GT(party.network.dropped_packets(machine), 100);
        EXPECT_THAT(party[machine].log(), testing::Not(testing::HasSubstr("has left")));
    }
}

INSTANTIATE_TEST_SUITE_P(, LossyNetwork, testing::Bool(),
                         [](const auto& test) { return test.param ? "PeerToPeer" : "Relayed"; });

TEST(LostSync, APlayerWhoMissesTheStartIsToldAgain)
{
    LanParty party;
    party.open_game(party.add_peer());
    for (int i = 0; i < 2; ++i) {
        Peer& guest = party.add_peer();
        party.call_host(guest);
        party.accept_welcome(guest);
    }
    // Has to be set before the launch, which is when the packet is sent.
    party.network.lose_next_packet(1, UPID_SYNC);
    party.launch(party[0]);
    EXPECT_EQ(party.network.dropped_packets(1), 1);
    EXPECT_THAT(party[0].log(), testing::Not(testing::HasSubstr("has left")));

    // Player 1 missed the first sync, so it has to both score and fall to show that it is in the
    // match.
    party.shoot_down({{1, 2}});
    party.shoot_down({{2, 1}});
    expect_kills(party, {{1, 2}, {2, 1}});
}

bool link_is(Peer& peer, int other, LinkType type)
{
    // Asked in the peer's own process, as each end keeps its own view of a link.
    return peer.ask([other] { return connection_statuses[other].type; }) == type;
}

TEST(BlockedLink, TheHostCarriesWhatTwoPlayersCannotSendEachOther)
{
    LanParty party;
    party.start_match(3);
    // With direct links seen first, a later proxy can only come from the blocking.
    party.run_until("direct links",
                    [&] { return link_is(party[1], 2, LinkType::direct) && link_is(party[2], 1, LinkType::direct); });

    party.network.block_sender(1, 2);
    party.network.block_sender(2, 1);
    party.run_until("links through the host",
                    [&] { return link_is(party[1], 2, LinkType::proxy) && link_is(party[2], 1, LinkType::proxy); });
    party.run_for(31); // silence would have ended their game by now
    party.shoot_down({{1, 2}});
    party.shoot_down({{2, 1}});
    expect_kills(party, {{1, 2}, {2, 1}});
    // Still through the host, so the kills were agreed on without a direct link.
    EXPECT_TRUE(link_is(party[1], 2, LinkType::proxy));
}

} // namespace
