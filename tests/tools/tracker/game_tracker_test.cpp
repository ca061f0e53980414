#include "tracker/game_tracker.h"

#include "support/fake_network.h"
#include "support/fake_random.h"

#include <gmock/gmock.h>

#include <functional>
#include <numeric>
#include <set>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

constexpr std::uint16_t PORT = 42420;
constexpr os::SocketAddress GAME = {0x0A000001, 5000};
constexpr os::SocketAddress HOSTS_TRACKER_SOCKET = {GAME.host, 20000};
constexpr os::SocketAddress STRANGER = {0x0A000102, 5000};
constexpr os::SocketAddress BROWSER = {0x0A000203, 7000};
constexpr int GAME_ID = 77;
const Bytes LIST_REQUEST = {2, 1, 0};        // as a browser asks for the games
constexpr std::uint32_t FORGED = 0x0C000000; // the networks of 12.0.0.0/8

class Tracker : public testing::Test {
protected:
    Tracker() { socket->bind(PORT); }

    void receive(const os::SocketAddress& from, ByteView data, std::uint16_t port = PORT)
    {
        network.deliver(port, from, data);
        tracker.serve(now);
    }

    void register_game(const os::SocketAddress& from = HOSTS_TRACKER_SOCKET, int id = GAME_ID)
    {
        receive(from, PacketBytes(TrackerRegistration{GAME.port, id}));
    }

    static Bytes info(const char* name, int id)
    {
        udp_netgame_info_lite info;
        info.GameID = id;
        info.game_name = name;
        const PacketBytes packet(info);
        return {packet.view().begin(), packet.view().end()};
    }

    // The ports that the questions to the game since the last look left from.
    std::vector<std::uint16_t> questions_to(const os::SocketAddress& game)
    {
        std::vector<std::uint16_t> ports;
        std::erase_if(network.sent, [&](const FakeNetwork::Sent& packet) {
            if (packet.to != game || packet.data.at(0) != UPID_GAME_INFO_LITE_REQ)
                return false;
            ports.push_back(packet.from_port);
            return true;
        });
        return ports;
    }

    // Answers the last question to the game, as a game does, on the port that asked; false when none was asked.
    bool describe(const os::SocketAddress& from, const char* name, int id = GAME_ID)
    {
        const std::vector<std::uint16_t> ports = questions_to(from);
        if (ports.empty())
            return false;
        receive(from, info(name, id), ports.back());
        return true;
    }

    std::size_t questions_to_all()
    {
        return static_cast<std::size_t>(std::erase_if(network.sent, [](const FakeNetwork::Sent& packet) {
            return packet.data.at(0) == UPID_GAME_INFO_LITE_REQ;
        }));
    }

    // Waits for the game's next question.
    std::vector<std::uint16_t> next_questions_to(const os::SocketAddress& game)
    {
        std::vector<std::uint16_t> ports;
        for (int second = 0; ports.empty() && second < 10; ++second) {
            wait(1s);
            ports = questions_to(game);
        }
        return ports;
    }

    void wait(GameTracker::Time time) { tracker.serve(now += time); }
    std::size_t sent_to_game(udp_packet_id id) { return network.take(GAME, id).size(); }

    std::vector<std::string> names_sent_to(const os::SocketAddress& browser)
    {
        std::vector<std::string> lines;
        for (const Bytes& packet : network.take(browser, UPID_TRACKER_INCGAME)) {
            const TrackerListing line = read_tracker_listing(packet).value();
            lines.push_back(std::string(line.host) + ':' + std::to_string(line.port) + ' ' +
                            line.info.game_name.c_str());
        }
        return lines;
    }

    // For a browser that has asked before.
    std::vector<std::string> listing(const os::SocketAddress& browser = BROWSER)
    {
        if (browsers_known_.insert({browser.host, browser.port}).second) {
            receive(browser, LIST_REQUEST);
            network.take(browser, UPID_TRACKER_INCGAME);
        }
        receive(browser, LIST_REQUEST);
        return names_sent_to(browser);
    }

    // Listed games, each on a machine of its own, with a name from its number.
    void list_games(int count)
    {
        for (int i = 0; i < count; ++i) {
            const os::SocketAddress game = {GAME.host + 0x10000 + static_cast<std::uint32_t>(i), GAME.port};
            receive({game.host, HOSTS_TRACKER_SOCKET.port}, PacketBytes(TrackerRegistration{game.port, i}));
            describe(game, std::to_string(i).c_str(), i);
        }
        network.sent.clear();
    }

    // Each listed game answers as it is asked, for a span.
    void keep_answering(int games, GameTracker::Time span)
    {
        for (const auto end = now + span; now < end;) {
            wait(1s);
            for (int i = 0; i < games; ++i)
                describe({GAME.host + 0x10000 + static_cast<std::uint32_t>(i), GAME.port}, std::to_string(i).c_str(),
                         i);
            std::erase_if(network.sent,
                          [](const FakeNetwork::Sent& packet) { return packet.data.at(0) == UPID_TRACKER_VERIFY; });
        }
    }

    // Deals with all that was delivered, and forgets what was sent to the forged networks.
    void serve_all()
    {
        while (tracker.serve(now) > 0) {
        }
        std::erase_if(network.sent,
                      [](const FakeNetwork::Sent& packet) { return packet.to.host >> 24 == FORGED >> 24; });
    }

    void forge(std::uint32_t network_number, ByteView data)
    {
        network.deliver(PORT, {FORGED + network_number * 256, 7000}, data);
    }

    // The games that a browser on a network of its own sees in its first minute, asking as the game does, while the
    // forger does his part at the start of each second.
    std::set<std::string> seen_by_new_browser(int games, const std::function<void(int second)>& forger)
    {
        constexpr os::SocketAddress NEWCOMER = {0x0B000001, 7000};
        std::set<std::string> seen;
        for (int second = 0; second < 60; ++second) {
            forger(second);
            serve_all();
            if (second % 2 == 0)
                receive(NEWCOMER, LIST_REQUEST);
            if (second == 0)
                receive(NEWCOMER, LIST_REQUEST);
            for (const std::string& name : names_sent_to(NEWCOMER))
                seen.insert(name);
            keep_answering(games, 1s);
        }
        return seen;
    }

    std::size_t bytes_sent_to(const os::SocketAddress& to)
    {
        std::size_t total = 0;
        for (const FakeNetwork::Sent& packet : network.sent)
            total += packet.to == to ? packet.data.size() : 0;
        return total;
    }

    std::set<std::pair<std::uint32_t, std::uint16_t>> browsers_known_;
    FakeRandom random; // what the floods win by chance is the test's own
    FakeNetwork network;
    std::unique_ptr<os::UdpSocket> socket = network.create_socket();
    GameTracker tracker{*socket};
    GameTracker::Time now = 1h;
};

TEST_F(Tracker, ConfirmsAndListsAGameOnceItHasAnsweredToTheQuestionsOwnPort)
{
    register_game();
    const std::vector<std::uint16_t> ports = questions_to(GAME);
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_NE(ports[0], PORT);
    const std::array<std::pair<os::SocketAddress, int>, 3> forged = {
        {{GAME, PORT}, {STRANGER, ports[0]}, {GAME, ports[0] + 1}}};
    for (const auto& [from, port] : forged)
        receive(from, info("forged", GAME_ID), static_cast<std::uint16_t>(port));
    receive(GAME, info("another", GAME_ID + 1), ports[0]);
    EXPECT_EQ(sent_to_game(UPID_TRACKER_VERIFY), 0u);
    EXPECT_THAT(listing(), IsEmpty());

    receive(GAME, info("den", GAME_ID), ports[0]);
    EXPECT_EQ(sent_to_game(UPID_TRACKER_VERIFY), 1u);
    receive(GAME, info("den again", GAME_ID), ports[0]);
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den")) << "the port takes one answer";
}

TEST_F(Tracker, EveryQuestionLeavesFromAPortOfItsOwn)
{
    register_game();
    describe(GAME, "den");
    std::set<std::uint16_t> ports;
    for (int round = 0; round < 20; ++round) {
        wait(tracker::GameList::QUESTION_INTERVAL);
        for (const std::uint16_t port : questions_to(GAME))
            ports.insert(port);
    }
    EXPECT_GE(ports.size(), 19u);
    EXPECT_FALSE(ports.contains(PORT));
}

TEST_F(Tracker, AnUnansweredRegistrationIsForgottenWithinSeconds)
{
    register_game();
    wait(2s);
    EXPECT_FALSE(network.is_open(questions_to(GAME).at(0))) << "its question's port is closed";
    wait(2s);
    EXPECT_THAT(questions_to(GAME), IsEmpty()) << "a registration draws one question";
    register_game();
    EXPECT_TRUE(describe(GAME, "den")) << "the host's next one is asked";
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));
}

// Identifiers are public and the host's address can be forged from any port, its registering socket's included.
TEST_F(Tracker, AWithdrawalOnlyAsksTheGameWhetherItIsThere)
{
    for (const os::SocketAddress from : {HOSTS_TRACKER_SOCKET, {GAME.host, 30001}}) {
        SCOPED_TRACE(from.port);
        register_game();
        describe(GAME, "den");
        wait(tracker::GameList::QUESTION_INTERVAL * 2);
        describe(GAME, "den");
        receive(from, PacketBytes(TrackerWithdrawal{GAME_ID}));
        EXPECT_TRUE(describe(GAME, "den")) << "asked at once";
        receive(STRANGER, PacketBytes(TrackerWithdrawal{GAME_ID}));
        EXPECT_THAT(questions_to(GAME), IsEmpty()) << "a withdrawal from another machine draws nothing";
        wait(30s);
        describe(GAME, "den");
        EXPECT_EQ(listing().size(), 1u);

        receive(from, PacketBytes(TrackerWithdrawal{GAME_ID}));
        for (int silent = 1; silent < tracker::SILENT_QUESTIONS_TO_DROP; ++silent) {
            questions_to(GAME);
            wait(GameTracker::Time(tracker::ANSWER_TIME + 1ms));
            EXPECT_EQ(listing().size(), 1u) << "after " << silent << " unanswered";
            EXPECT_THAT(questions_to(GAME), testing::SizeIs(1)) << "asked again";
        }
        wait(GameTracker::Time(tracker::ANSWER_TIME + 1ms));
        EXPECT_THAT(listing(), IsEmpty());
        network.sent.clear();
    }
}

// One lost answer, or a host held up by a menu, leaves the listing as the game last gave it.
TEST_F(Tracker, AnswersThatNoQuestionsPortWasAskedForChangeNothing)
{
    register_game();
    describe(GAME, "den");
    for (int round = 0; round < 6; ++round) {
        const std::vector<std::uint16_t> ports = next_questions_to(GAME);
        // Blind guesses, which miss the question's port: one in 64,512 would hit it.
        for (std::uint16_t guess = PORT; guess < PORT + 50; ++guess) {
            if (std::ranges::find(ports, guess) == ports.end())
                receive(GAME, info("forged", GAME_ID), guess);
        }
        if (round != 2)
            receive(GAME, info("den", GAME_ID), ports.at(0));
        EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));
    }
    receive(GAME, info("renamed", GAME_ID), next_questions_to(GAME).at(0));
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 renamed"));
}

TEST_F(Tracker, ANewcomerOnAListedPortIsListedOnlyOnceThePortAnswersForIt)
{
    register_game();
    describe(GAME, "den");
    constexpr os::SocketAddress OTHER_PROGRAM = {GAME.host, 30000};
    for (int second = 0; second < 30; ++second) {
        receive(OTHER_PROGRAM, PacketBytes(TrackerRegistration{GAME.port, GAME_ID + 1}));
        wait(1s);
        describe(GAME, "den");
    }
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));

    // The host has ended the game without a word and opened another on the same port.
    register_game(HOSTS_TRACKER_SOCKET, GAME_ID + 2);
    describe(GAME, "new den", GAME_ID + 2);
    EXPECT_THAT(listing(), UnorderedElementsAre("10.0.0.1:5000 den", "10.0.0.1:5000 new den"));
    for (int second = 0; second < 21; ++second) {
        wait(1s);
        describe(GAME, "new den", GAME_ID + 2);
    }
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 new den"));
}

// Forged from the host's own address, they are asked too, but the host's own, sent again each second, is among them.
TEST_F(Tracker, AFloodOfRegistrationsFromTheHostsAddressLeavesRoomForItsOwn)
{
    std::uint16_t forged = 1;
    for (int second = 0; second < 10 && listing().empty(); ++second) {
        for (int flood = 0; flood < 200; ++flood, ++forged)
            receive({GAME.host, forged}, PacketBytes(TrackerRegistration{forged, forged}));
        register_game();
        describe(GAME, "den");
        wait(1s);
    }
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));
}

TEST_F(Tracker, QuestionsToRegistrationsHaveAnAllowanceOfTheirOwn)
{
    list_games(3);
    wait(1s);
    for (std::uint16_t port = 1; port <= tracker::RegistrationGate::QUESTIONS_IN_ALL + 100; ++port) {
        receive({STRANGER.host, port}, PacketBytes(TrackerRegistration{port, port}));
        receive({STRANGER.host, port}, PacketBytes(TrackerRegistration{port, port}));
    }
    EXPECT_THAT(network.sent.size(), testing::AllOf(testing::Gt(tracker::RegistrationGate::QUESTIONS_IN_ALL / 4),
                                                    testing::Le(tracker::RegistrationGate::QUESTIONS_IN_ALL / 2)))
        << "at most one a registration, and a bounded number in a second: one network's share of the half for "
           "networks without proof";
    wait(1s);
    network.sent.clear();

    // A browser that has had its share still gets its host's game confirmed.
    for (int flood = 0; flood < 100; ++flood)
        receive({BROWSER.host, HOSTS_TRACKER_SOCKET.port}, LIST_REQUEST);
    receive({BROWSER.host, HOSTS_TRACKER_SOCKET.port}, PacketBytes(TrackerRegistration{GAME.port, GAME_ID}));
    EXPECT_TRUE(describe({BROWSER.host, GAME.port}, "den"));
    EXPECT_EQ(network.take({BROWSER.host, GAME.port}, UPID_TRACKER_VERIFY).size(), 1u);
}

// More registrations than the allowance at the start of each second: from a network of its own each, or many from
// each of a few networks that are new each second.
TEST_F(Tracker, ABurstOfRegistrationsEachSecondLeavesTheHostItsChance)
{
    const struct {
        std::uint32_t networks;
        std::uint32_t from_each;
    } bursts[] = {{tracker::RegistrationGate::QUESTIONS_IN_ALL + 100, 1}, {10, 110}, {20, 56}, {1, 1700}};
    std::uint32_t next_network = 0;
    for (const auto burst : bursts) {
        SCOPED_TRACE(burst.networks);
        bool asked = false;
        for (int second = 0; second < 30 && !asked; ++second) {
            for (std::uint32_t forged = 0; forged < burst.networks; ++forged, ++next_network) {
                for (std::uint32_t sent = 0; sent < burst.from_each; ++sent)
                    forge(next_network, PacketBytes(TrackerRegistration{static_cast<std::uint16_t>(6000 + sent), 1}));
            }
            serve_all();
            register_game();
            asked = describe(GAME, "den");
            network.sent.clear();
            wait(1s);
        }
        EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));
        receive(HOSTS_TRACKER_SOCKET, PacketBytes(TrackerWithdrawal{GAME_ID}));
        for (int silent = 0; silent < tracker::SILENT_QUESTIONS_TO_DROP; ++silent)
            wait(GameTracker::Time(tracker::ANSWER_TIME + 1ms));
        ASSERT_THAT(listing(), IsEmpty());
        wait(tracker::RegistrationGate::PROOF_TIME + 1s); // so the host's network is a stranger again
        network.sent.clear();
    }
}

// Nobody who does not see the tracker's traffic can answer for a network, so one where a game has answered goes ahead.
TEST_F(Tracker, ANetworkWhereAGameAnsweredLatelyGoesAheadOfForgedRegistrations)
{
    register_game();
    describe(GAME, "den");
    constexpr os::SocketAddress SECOND_GAME = {GAME.host, GAME.port + 1};
    for (int second = 0; second < 3; ++second) {
        for (std::uint32_t forged = 0; forged < 4 * tracker::RegistrationGate::QUESTIONS_IN_ALL; ++forged)
            forge(forged, PacketBytes(TrackerRegistration{static_cast<std::uint16_t>(6000 + second), GAME_ID}));
        serve_all();
        receive(HOSTS_TRACKER_SOCKET, PacketBytes(TrackerRegistration{SECOND_GAME.port, GAME_ID + 1 + second}));
        EXPECT_THAT(questions_to(SECOND_GAME), testing::SizeIs(1)) << second;
        network.sent.clear();
        wait(1s);
    }
}

// Many games registered at once must not all answer at once, every time.
TEST_F(Tracker, TheQuestionsToGamesRegisteredAtOnceAreSpread)
{
    list_games(static_cast<int>(tracker::GameList::MAX_GAMES));
    for (int half = 0; half < 20; ++half)
        wait(500ms);
    network.sent.clear();
    std::array<std::size_t, 10> by_half_second = {}; // of the interval between questions
    for (std::size_t half = 0; half < 4 * by_half_second.size(); ++half) {
        wait(500ms);
        by_half_second[half % by_half_second.size()] += questions_to_all();
    }
    for (const std::size_t questions : by_half_second)
        EXPECT_LE(questions, 4 * tracker::GameList::MAX_GAMES / by_half_second.size() * 2) << "about a tenth in each";
    EXPECT_EQ(std::accumulate(by_half_second.begin(), by_half_second.end(), std::size_t{0}),
              4 * tracker::GameList::MAX_GAMES);
}

TEST_F(Tracker, WhatANetworkIsSentIsBounded)
{
    list_games(200);
    receive(STRANGER, LIST_REQUEST);
    EXPECT_LE(bytes_sent_to(STRANGER), tracker::SendBudget::FIRST_CONTACT_MULTIPLE * LIST_REQUEST.size());
    EXPECT_EQ(network.take(STRANGER, UPID_TRACKER_INCGAME).size(), 1u);

    // A list longer than a second's share goes on where it stopped, from any address of the network.
    std::set<std::string> names;
    for (int second = 0; names.size() < 200 && second < 10; ++second) {
        network.sent.clear();
        for (std::uint32_t flood = 0; flood < 100; ++flood)
            receive({STRANGER.host + flood % 2, STRANGER.port}, LIST_REQUEST);
        EXPECT_LE(bytes_sent_to(STRANGER) + bytes_sent_to({STRANGER.host + 1, STRANGER.port}),
                  tracker::SendBudget::BYTES_PER_SECOND);
        for (const os::SocketAddress to : {STRANGER, {STRANGER.host + 1, STRANGER.port}})
            for (const Bytes& packet : network.take(to, UPID_TRACKER_INCGAME))
                names.insert(read_tracker_listing(packet).value().info.game_name.c_str());
        wait(1s);
    }
    EXPECT_EQ(names.size(), 200u);
}

// Forged requests from the victim's address, ten every tenth of a second, bring it no more than the network's minute.
TEST_F(Tracker, WhatAForgerCanAimAtOneAddressIsBoundedOverAMinute)
{
    list_games(3);
    std::size_t bytes = 0;
    for (int tenth = 0; tenth < 599; ++tenth) {
        for (int request = 0; request < 10; ++request)
            receive(BROWSER, LIST_REQUEST);
        bytes += bytes_sent_to(BROWSER);
        network.sent.clear();
        wait(100ms);
    }
    EXPECT_GT(bytes, tracker::SendBudget::BYTES_PER_SECOND);
    EXPECT_LE(bytes, tracker::SendBudget::BYTES_PER_MINUTE);
}

// Browsers behind one router share its address, and a browser takes a game that comes again for the end of a round.
TEST_F(Tracker, EachOfFiftyBrowsersBehindOneAddressSeesGamesFromItsFirstScanAndAllInTheEnd)
{
    list_games(164);
    std::vector<std::set<std::string>> seen(50);
    std::vector<int> first_scan_seen(seen.size());
    for (int scan = 0; scan < 270; ++scan) {
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const os::SocketAddress browser = {BROWSER.host, static_cast<std::uint16_t>(BROWSER.port + i)};
            receive(browser, LIST_REQUEST);
            receive(browser, LIST_REQUEST);
            for (const std::string& name : names_sent_to(browser))
                seen[i].insert(name);
            if (scan == 0)
                first_scan_seen[i] = static_cast<int>(seen[i].size());
        }
        keep_answering(164, 2s);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GT(first_scan_seen[i], 0) << i;
        EXPECT_EQ(seen[i].size(), 164u) << i;
    }
}

// Forged requests from many networks, each asking twice as a browser does, take nothing from a browser that has asked
// for minutes, and leave a new one its part.
TEST_F(Tracker, ManyForgedNetworksLeaveRealBrowsersTheirShare)
{
    list_games(160);
    for (int second = 0; second < 115; ++second) {
        listing();
        keep_answering(160, 1s);
    }

    constexpr os::SocketAddress NEWCOMER = {0x0B000001, 7000};
    std::set<std::string> veteran;
    std::set<std::string> newcomer;
    for (std::uint32_t second = 0; second < 10; ++second) {
        for (std::uint32_t forged = 0; forged < 128; ++forged) {
            const os::SocketAddress from = {0x0C000000 + (forged + 128 * second) * 256, 1};
            receive(from, LIST_REQUEST);
            receive(from, LIST_REQUEST);
        }
        for (const std::string& name : listing())
            veteran.insert(name);
        receive(NEWCOMER, LIST_REQUEST);
        receive(NEWCOMER, LIST_REQUEST);
        for (const std::string& name : names_sent_to(NEWCOMER))
            newcomer.insert(name);
        network.sent.clear();
        keep_answering(160, 1s);
    }
    EXPECT_EQ(veteran.size(), 160u);
    EXPECT_GT(newcomer.size(), 80u);
}

// The table of networks kept full by networks that each ask once in two minutes, and new ones all the time.
TEST_F(Tracker, ANewBrowserSeesGamesWhileNetworksThatSeldomAskFillTheTable)
{
    list_games(100);
    const auto fill = [&] {
        for (std::uint32_t forged = 0; forged < tracker::SendBudget::MAX_SENDERS; ++forged)
            forge(forged, LIST_REQUEST);
    };
    fill();
    serve_all();
    keep_answering(100, 65s);
    std::uint32_t next = tracker::SendBudget::MAX_SENDERS;
    const std::set<std::string> seen = seen_by_new_browser(100, [&](int second) {
        if (second == 35)
            fill(); // before the first are forgotten
        for (int stream = 0; stream < 20; ++stream)
            forge(next++, LIST_REQUEST);
    });
    EXPECT_EQ(seen.size(), 100u);
}

TEST_F(Tracker, ASilentGameIsHiddenAndInTheEndForgotten)
{
    register_game();
    describe(GAME, "den");
    wait(1min);
    EXPECT_THAT(listing(), IsEmpty());
    describe(GAME, "den");
    EXPECT_EQ(listing().size(), 1u);

    for (int second = 0; second < 11 * 60; second += 5)
        wait(5s);
    network.sent.clear();
    EXPECT_THAT(next_questions_to(GAME), IsEmpty()) << "no longer asked";
    EXPECT_THAT(listing(), IsEmpty());
}

TEST_F(Tracker, RubbishIsIgnored)
{
    for (std::uint8_t id = 0; id < 30; ++id)
        for (const std::size_t size : {0, 1, 4, 14, 72, 2000})
            receive(STRANGER, Bytes(size, id));
    EXPECT_THAT(network.sent, IsEmpty());
}

} // namespace
