// The lobby of a forming game, which requests from addresses where nobody is must not keep a real player out of.
#include "engine/platform/timer.h"
#include "game/net/connect.h"
#include "net_fixture.h"
#include "support/fake_random.h"

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int NEWCOMER = 9; // beyond the seven who fill the lobby

class Lobby : public NetTest {
protected:
    // The host and seven others, none of whom has answered a ping yet.
    Lobby()
    {
        form_game(MAX_PLAYERS - 1);
        EXPECT_EQ(N_players, MAX_PLAYERS);
    }

    void later(int ms)
    {
        game.input.clock.now_ms += ms;
        timer_update();
    }

    void ask(int machine) { receive(machine, PacketBytes(request_of(machine))); }

    // The challenge of the last ping that the machine was sent.
    std::optional<fix64> challenge_to(int machine)
    {
        const std::vector<Bytes> pings = sent_to(machine, UPID_PING);
        if (pings.empty())
            return std::nullopt;
        return read_host_ping(pings.back())->time;
    }

    void echo(fix64 challenge, int from_machine)
    {
        receive(from_machine, PacketBytes(ClientPong{PROVISIONAL_PLAYER_NUM, challenge}));
    }

    // Each member answers the ping that its request drew.
    void prove(std::initializer_list<int> machines)
    {
        for (const int machine : machines)
            echo(challenge_to(machine).value(), machine);
    }

    static std::vector<std::string> callsigns()
    {
        std::vector<std::string> list;
        for (int player_num = 1; player_num < N_players; ++player_num)
            list.emplace_back(Netgame.players[player_num].callsign.c_str());
        return list;
    }

    FakeRandom random; // the tokens, the challenges and the chance of each request in a flood are the test's own
};

TEST_F(Lobby, OneWhoEchoesTakesThePlaceOfTheUnprovenMemberHeardLeastLately)
{
    prove({1});
    later(1000);
    for (const int machine : {2, 3, 5, 6, 7})
        ask(machine);
    network.sent.clear();

    ask(NEWCOMER);
    EXPECT_EQ(N_players, MAX_PLAYERS);
    echo(challenge_to(NEWCOMER).value(), NEWCOMER);

    EXPECT_THAT(callsigns(), ElementsAre("pilot1", "pilot2", "pilot3", "pilot5", "pilot6", "pilot7", "pilot9"));
    EXPECT_EQ(Netgame.players[MAX_PLAYERS - 1].addr, address_of(NEWCOMER));
    EXPECT_EQ(player_tokens[MAX_PLAYERS - 1], token_of(NEWCOMER));
    EXPECT_EQ(dump_for(4), DUMP_FULL);
    for (const int machine : {1, 2, 3, 5, 6, 7, NEWCOMER})
        EXPECT_THAT(sent_to(machine, UPID_GAME_INFO), SizeIs(1)) << machine;
}

// Only a machine at the newcomer's address receives its ping.
TEST_F(Lobby, ANewcomerWhoDoesNotEchoFromItsOwnAddressDisplacesNobody)
{
    constexpr int FORGER = NEWCOMER + 1;
    struct Pong {
        const char* what;
        fix64 (*challenge)(fix64 sent);
        int from_machine;
    };
    const Pong pongs[] = {
        {"a guessed challenge", [](fix64 sent) { return sent + 1; }, NEWCOMER},
        {"the challenge from elsewhere", [](fix64 sent) { return sent; }, FORGER},
        {"no challenge", [](fix64) { return fix64{0}; }, NEWCOMER},
    };
    ask(NEWCOMER);
    const fix64 sent = challenge_to(NEWCOMER).value();
    for (const Pong& pong : pongs) {
        echo(pong.challenge(sent), pong.from_machine);
        EXPECT_THAT(callsigns(), ElementsAre("pilot1", "pilot2", "pilot3", "pilot4", "pilot5", "pilot6", "pilot7"))
            << pong.what;
    }
    EXPECT_THAT(sent_to(4, UPID_DUMP), IsEmpty());
}

// A member's request that comes again, as a forger may replay it, draws a ping to the member until it has echoed one.
TEST_F(Lobby, AFullLobbyOfProvenMembersTakesNobody)
{
    ask(3);
    const std::vector<Bytes> pings = sent_to(3, UPID_PING);
    ASSERT_THAT(pings, SizeIs(2));
    echo(read_host_ping(pings.back())->time, 3);
    prove({1, 2, 4, 5, 6, 7});
    ask(3);
    EXPECT_THAT(sent_to(3, UPID_PING), IsEmpty());

    ask(NEWCOMER);
    echo(challenge_to(NEWCOMER).value(), NEWCOMER);
    EXPECT_THAT(callsigns(), ElementsAre("pilot1", "pilot2", "pilot3", "pilot4", "pilot5", "pilot6", "pilot7"));
    EXPECT_THAT(sent_to(NEWCOMER, UPID_GAME_INFO), IsEmpty());
}

// A forger who sees nothing of the traffic sends his requests at the start of each second, so that they come before the
// joiner's. A burst that the second's pings can serve whole is served whole; a bigger one shares them by chance.
TEST_F(Lobby, ABurstOfForgedRequestsAtTheStartOfEachSecondLeavesAJoinerItsPings)
{
    constexpr int SECONDS = 20;
    constexpr int FIRST_FORGED = NEWCOMER + 1;
    struct Burst {
        int requests;
        int least_pinged; // of the seconds
    };
    const Burst bursts[] = {
        {1000, SECONDS}, {1100, 5}, // some fifteen, each by a chance of four in five
    };
    for (const Burst& burst : bursts) {
        int pinged = 0;
        for (int second = 0; second < SECONDS; ++second) {
            for (int machine = FIRST_FORGED; machine < FIRST_FORGED + burst.requests; ++machine)
                ask(machine);
            ask(NEWCOMER);
            if (challenge_to(NEWCOMER))
                ++pinged;
            network.sent.clear();
            later(1000);
        }
        EXPECT_GE(pinged, burst.least_pinged) << burst.requests;
        later(2000); // so that the next burst is judged alone
    }
}

// Anybody can send under a member's address. One that has left does not come back on the echo that it once sent, nor
// on an echo of nothing.
TEST_F(Lobby, EachPingIsEchoedOnceAndAnEchoOfNothingNever)
{
    struct Replay {
        const char* what;
        int machine;
        bool of_nothing;
    };
    const Replay replays[] = {{"the same echo again", 2, false}, {"an echo of nothing", 3, true}};
    std::vector<fix64> challenges;
    for (const Replay& replay : replays)
        challenges.push_back(challenge_to(replay.machine).value());
    for (const Replay& replay : replays) {
        const fix64 challenge = challenges[&replay - replays];
        echo(challenge, replay.machine);
        udp_sequence_packet quit = request_of(replay.machine);
        quit.type = UPID_QUIT_JOINING;
        receive(replay.machine, PacketBytes(quit));
        const int members = N_players;
        network.sent.clear();
        echo(replay.of_nothing ? 0 : challenge, replay.machine);
        EXPECT_EQ(N_players, members) << replay.what;
        EXPECT_THAT(sent_to(replay.machine, UPID_GAME_INFO), IsEmpty()) << replay.what;
    }
}

// A client of another make need not answer pings; a lobby with room takes it all the same.
TEST_F(Lobby, AJoinerWhoNeverEchoesIsTakenWhileThereIsRoom)
{
    udp_sequence_packet quit = request_of(2);
    quit.type = UPID_QUIT_JOINING;
    receive(2, PacketBytes(quit));
    ask(NEWCOMER);
    EXPECT_THAT(callsigns(), ElementsAre("pilot1", "pilot3", "pilot4", "pilot5", "pilot6", "pilot7", "pilot9"));
}

} // namespace
