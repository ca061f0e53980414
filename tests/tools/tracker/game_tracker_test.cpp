#include "tracker/game_tracker.h"

#include "support/fake_network.h"

#include <gmock/gmock.h>

#include <set>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

constexpr std::uint16_t PORT = 42420;
constexpr os::SocketAddress GAME = {0x0A000001, 5000};
constexpr os::SocketAddress HOSTS_TRACKER_SOCKET = {GAME.host, 20000};
constexpr os::SocketAddress STRANGER = {0x0A000002, 5000};
constexpr os::SocketAddress BROWSER = {0x0A000003, 7000};
constexpr int GAME_ID = 77;
const Bytes LIST_REQUEST = {2, 1, 0}; // as a browser asks for the games

class Tracker : public testing::Test {
protected:
    Tracker() { socket->bind(PORT); }

    void receive(const os::SocketAddress& from, ByteView data)
    {
        network.deliver(PORT, from, data);
        tracker.serve(now);
    }

    void register_game() { receive(HOSTS_TRACKER_SOCKET, PacketBytes(TrackerRegistration{GAME.port, GAME_ID})); }

    void describe(const os::SocketAddress& from, const char* name, int id = GAME_ID)
    {
        udp_netgame_info_lite info;
        info.GameID = id;
        info.game_name = name;
        receive(from, PacketBytes(info));
    }

    void wait(GameTracker::Time time) { tracker.serve(now += time); }
    std::size_t sent_to_game(udp_packet_id id) { return network.take(GAME, id).size(); }

    // For a browser that has asked before.
    std::vector<std::string> listing()
    {
        if (!browser_known_) {
            receive(BROWSER, LIST_REQUEST);
            browser_known_ = true;
        }
        network.take(BROWSER, UPID_TRACKER_INCGAME);
        receive(BROWSER, LIST_REQUEST);
        std::vector<std::string> lines;
        for (const Bytes& packet : network.take(BROWSER, UPID_TRACKER_INCGAME)) {
            const TrackerListing line = read_tracker_listing(packet).value();
            lines.push_back(std::string(line.host) + ':' + std::to_string(line.port) + ' ' +
                            line.info.game_name.c_str());
        }
        return lines;
    }

    // Listed games, each on a machine of its own, with a name from its number.
    void list_games(int count)
    {
        for (int i = 0; i < count; ++i) {
            const os::SocketAddress game = {GAME.host + 0x100 + static_cast<std::uint32_t>(i), GAME.port};
            receive({game.host, HOSTS_TRACKER_SOCKET.port}, PacketBytes(TrackerRegistration{game.port, i}));
            describe(game, std::to_string(i).c_str(), i);
        }
    }

    std::size_t bytes_sent_to(const os::SocketAddress& to)
    {
        std::size_t total = 0;
        for (const FakeNetwork::Sent& packet : network.sent)
            total += packet.to == to ? packet.data.size() : 0;
        return total;
    }

    bool browser_known_ = false;
    FakeNetwork network;
    std::unique_ptr<os::UdpSocket> socket = network.create_socket();
    GameTracker tracker{*socket};
    GameTracker::Time now = 1h;
};

TEST_F(Tracker, ConfirmsAndListsAGameOnceItHasAnsweredOnItsOwnPort)
{
    register_game();
    wait(1s);
    EXPECT_EQ(sent_to_game(UPID_GAME_INFO_LITE_REQ), 2u);
    describe(STRANGER, "forged");
    describe(GAME, "another", GAME_ID + 1);
    EXPECT_EQ(sent_to_game(UPID_TRACKER_VERIFY), 0u);
    EXPECT_THAT(listing(), IsEmpty());

    describe(GAME, "den");
    EXPECT_EQ(sent_to_game(UPID_TRACKER_VERIFY), 1u);
    register_game();
    describe(GAME, "den again");
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den again"));
}

TEST_F(Tracker, OnlyItsOwnMachineWithdrawsAGame)
{
    register_game();
    describe(GAME, "den");
    receive(STRANGER, PacketBytes(TrackerWithdrawal{GAME_ID}));
    EXPECT_EQ(listing().size(), 1u);
    receive(HOSTS_TRACKER_SOCKET, PacketBytes(TrackerWithdrawal{GAME_ID}));
    EXPECT_THAT(listing(), IsEmpty());
}

TEST_F(Tracker, AnotherSocketOfTheHostsMachineWithdrawsAGameOnlyOnceItIsSilent)
{
    register_game();
    describe(GAME, "den");
    constexpr os::SocketAddress HOSTS_NEW_SOCKET = {GAME.host, 30001};
    receive(HOSTS_NEW_SOCKET, PacketBytes(TrackerWithdrawal{GAME_ID}));
    EXPECT_EQ(sent_to_game(UPID_GAME_INFO_LITE_REQ), 2u) << "asked at once";
    describe(GAME, "den");
    wait(2s);
    EXPECT_EQ(listing().size(), 1u);

    // Held up by a menu for a few seconds, the host has not gone.
    receive(HOSTS_NEW_SOCKET, PacketBytes(TrackerWithdrawal{GAME_ID}));
    wait(2s);
    wait(2s);
    describe(GAME, "den");
    wait(2s);
    describe(GAME, "den");
    EXPECT_EQ(listing().size(), 1u);

    receive(HOSTS_NEW_SOCKET, PacketBytes(TrackerWithdrawal{GAME_ID}));
    wait(GameTracker::SILENCE_TO_HIDE);
    wait(1s);
    describe(GAME, "den");
    EXPECT_THAT(listing(), IsEmpty());
}

TEST_F(Tracker, OnlyTheFirstAnswerToAQuestionInTimeCounts)
{
    register_game();
    describe(GAME, "den");
    describe(GAME, "again");
    wait(2s);
    describe(GAME, "late");
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));

    wait(3s);
    describe(GAME, "renamed");
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 renamed"));
}

// Someone who sends answers from the game's address all the time has one in first after every question.
TEST_F(Tracker, AnswersThatDifferFromTheGamesOwnKeepWhatTheListingShowed)
{
    register_game();
    describe(GAME, "den");
    for (int round = 0; round < 3; ++round) {
        wait(GameTracker::QUESTION_INTERVAL);
        describe(GAME, "forged");
        describe(GAME, "den");
        EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));
    }
    wait(GameTracker::QUESTION_INTERVAL);
    describe(GAME, "renamed");
    describe(GAME, "renamed");
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 renamed"));
}

TEST_F(Tracker, ANewcomerOnAListedPortIsListedOnlyOnceThePortAnswersForIt)
{
    register_game();
    describe(GAME, "den");
    constexpr os::SocketAddress OTHER_PROGRAM = {GAME.host, 30000};
    receive(OTHER_PROGRAM, PacketBytes(TrackerRegistration{GAME.port, GAME_ID + 1}));
    for (int second = 0; second < 30; ++second) {
        wait(1s);
        describe(GAME, "den");
    }
    receive(OTHER_PROGRAM, PacketBytes(TrackerWithdrawal{GAME_ID + 1}));
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 den"));

    // The host has ended the game without a word and opened another on the same port.
    receive(HOSTS_TRACKER_SOCKET, PacketBytes(TrackerRegistration{GAME.port, GAME_ID + 2}));
    describe(GAME, "new den", GAME_ID + 2);
    EXPECT_THAT(listing(), UnorderedElementsAre("10.0.0.1:5000 den", "10.0.0.1:5000 new den"));
    wait(21s);
    describe(GAME, "new den", GAME_ID + 2);
    EXPECT_THAT(listing(), ElementsAre("10.0.0.1:5000 new den"));
}

TEST_F(Tracker, WhatAnAddressIsSentIsBounded)
{
    list_games(200);
    network.sent.clear();
    receive(STRANGER, LIST_REQUEST);
    EXPECT_LE(bytes_sent_to(STRANGER), GameTracker::FIRST_CONTACT_MULTIPLE * LIST_REQUEST.size());
    EXPECT_EQ(network.take(STRANGER, UPID_TRACKER_INCGAME).size(), 1u);

    // A list longer than a second's share goes on where it stopped.
    std::set<std::string> names;
    for (int second = 0; names.size() < 200 && second < 10; ++second) {
        network.sent.clear();
        for (int flood = 0; flood < 100; ++flood)
            receive(STRANGER, LIST_REQUEST);
        EXPECT_LE(bytes_sent_to(STRANGER), GameTracker::BYTES_PER_SECOND);
        for (const Bytes& packet : network.take(STRANGER, UPID_TRACKER_INCGAME))
            names.insert(read_tracker_listing(packet).value().info.game_name.c_str());
        wait(1s);
    }
    EXPECT_EQ(names.size(), 200u);
}

// Browsers behind one router share its address, and a browser takes a game that comes again for the end of a round.
TEST_F(Tracker, EachBrowserBehindOneAddressSeesEveryGameBeforeOneComesAgain)
{
    list_games(200);
    const std::array<os::SocketAddress, 2> browsers = {BROWSER, {BROWSER.host, BROWSER.port + 1}};
    std::array<std::vector<std::string>, 2> seen;
    for (int second = 0; second < 10; ++second) {
        for (std::size_t i = 0; i < browsers.size(); ++i) {
            receive(browsers[i], LIST_REQUEST);
            for (const Bytes& packet : network.take(browsers[i], UPID_TRACKER_INCGAME))
                seen[i].push_back(read_tracker_listing(packet).value().info.game_name.c_str());
        }
        wait(1s);
    }
    for (const std::vector<std::string>& names : seen) {
        std::set<std::string> round;
        for (const std::string& name : names) {
            if (!round.insert(name).second)
                break;
        }
        EXPECT_EQ(round.size(), 200u);
    }
}

// A browser takes a game that comes again for the end of a round, and drops the games that it did not see in it.
TEST_F(Tracker, AGameThatGoesSkipsNoOtherForABrowserHalfWayThroughTheList)
{
    list_games(200);
    std::vector<std::string> seen = listing();
    ASSERT_LT(seen.size(), 200u);
    receive({GAME.host + 0x101, HOSTS_TRACKER_SOCKET.port}, PacketBytes(TrackerWithdrawal{1}));
    std::set<std::string> round(seen.begin(), seen.end());
    for (int second = 0; second < 10; ++second) {
        wait(1s);
        for (const std::string& line : listing()) {
            if (!round.insert(line).second)
                second = 10;
        }
    }
    EXPECT_EQ(round.size(), 200u) << "the first part of the list and the rest, without a gap";
}

TEST_F(Tracker, ASilentGameIsHiddenAndInTheEndForgotten)
{
    register_game();
    describe(GAME, "den");
    wait(1min);
    EXPECT_THAT(listing(), IsEmpty());
    describe(GAME, "den");
    EXPECT_EQ(listing().size(), 1u);

    wait(11min);
    describe(GAME, "den");
    EXPECT_THAT(listing(), IsEmpty());
}

TEST_F(Tracker, RubbishAndFloodsOfRegistrationsAreBounded)
{
    for (std::uint8_t id = 0; id < 30; ++id)
        for (const std::size_t size : {0, 1, 4, 14, 72, 2000})
            receive(STRANGER, Bytes(size, id));
    EXPECT_THAT(network.sent, IsEmpty());

    receive(STRANGER, PacketBytes(TrackerRegistration{STRANGER.port, GAME_ID}));
    for (int second = 0; second < 30; ++second)
        wait(1s);
    EXPECT_EQ(network.take(STRANGER, UPID_GAME_INFO_LITE_REQ).size(),
              static_cast<std::size_t>(GameTracker::UNCONFIRMED_QUESTIONS));

    // Each is asked at once, within what the address may be sent, and the newest go on being asked for a while.
    for (std::uint16_t port = 1; port < 1000; ++port)
        receive(STRANGER, PacketBytes(TrackerRegistration{port, port}));
    std::size_t bytes = 0;
    for (const FakeNetwork::Sent& packet : network.sent)
        bytes += packet.to.host == STRANGER.host ? packet.data.size() : 0;
    EXPECT_LE(bytes, GameTracker::BYTES_PER_SECOND);
    const std::size_t first_questions = network.sent.size();
    for (int second = 0; second < 60; ++second)
        wait(1s);
    EXPECT_EQ(network.sent.size() - first_questions,
              GameTracker::MAX_UNCONFIRMED_PER_HOST * (GameTracker::UNCONFIRMED_QUESTIONS - 1))
        << "those that never answered are forgotten";
}

} // namespace
