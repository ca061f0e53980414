// The tracker program itself, on a machine of the private network, asked by sockets that play games and browsers.
#include "engine/os/udp.h"
#include "game/net/info_packets.h"
#include "support/child_process.h"
#include "support/forger.h"
#include "support/private_network.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// As docs/multiplayer.md gives them.
constexpr std::size_t FIRST_CONTACT_MULTIPLE = 32;
constexpr std::size_t SHARE_PER_SECOND = 16 * 1024;
constexpr std::size_t SHARE_PER_MINUTE = 96 * 1024;
constexpr std::uint16_t TRACKER_PORT = 42420;
constexpr std::uint16_t GAME_PORT = 5000;
const Bytes LIST_REQUEST = {2, 1, 0};

Bytes bytes_of(const auto& record)
{
    const PacketBytes packet(record);
    return {packet.view().begin(), packet.view().end()};
}

struct Arrival {
    Bytes data;
    os::SocketAddress from;
};

class RealTracker : public testing::Test {
protected:
    RealTracker()
    {
        network.add_machine();
        start_tracker({});
    }

    void start_tracker(const std::vector<std::string>& options)
    {
        tracker.reset();
        std::vector<std::string> command = {KELDRAN_TRACKER};
        command.insert(command.end(), options.begin(), options.end());
        const std::string log = folder.path() / ("log" + std::to_string(++trackers_started));
        network.on(0, [&] { tracker.emplace(command, log); });
        EXPECT_TRUE(wait_until([&] { return folder.read_text(log).find("Tracking") != std::string::npos; }));
    }

    static std::uint32_t host_of(int machine) { return os::numeric_address(PrivateNetwork::address(machine), 0)->host; }

    void run_ip(int machine, const std::string& arguments)
    {
        network.on(machine, [&] {
            ChildProcess ip({"sh", "-c", "PATH=$PATH:/usr/sbin:/sbin ip " + arguments});
            EXPECT_EQ(ip.wait_for_exit(), 0);
        });
    }

    void add_address(int machine, const std::string& address)
    {
        run_ip(machine, "address add " + address + "/24 dev eth0");
    }

    // On a machine of its own, which sends nothing under its own address. Like a router, it takes what the tracker
    // sends to the addresses beyond the network, and drops it.
    Forger& forger()
    {
        if (!forger_) {
            const int machine = network.add_machine();
            network.on(machine, [&] { forger_.emplace(); });
            run_ip(0, "route add 10.0.0.0/8 via " + PrivateNetwork::address(machine));
        }
        return *forger_;
    }

    // Paced, so that none is lost on the way in.
    void forge_all(const std::vector<std::pair<os::SocketAddress, Bytes>>& packets, const os::SocketAddress& to)
    {
        for (std::size_t i = 0; i < packets.size(); ++i) {
            forger().send(packets[i].second, packets[i].first, to);
            if (i % 100 == 99)
                std::this_thread::sleep_for(15ms);
        }
    }

    void keep_answering(std::chrono::milliseconds span)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            answer_questions();
            std::this_thread::sleep_for(2ms);
        }
    }

    std::unique_ptr<os::UdpSocket> socket_on(int machine, std::uint16_t port)
    {
        std::unique_ptr<os::UdpSocket> socket;
        network.on(machine, [&] {
            socket = os::network().create_socket();
            EXPECT_TRUE(socket->bind(port));
        });
        return socket;
    }

    static std::vector<Arrival> receive_all(os::UdpSocket& socket)
    {
        std::vector<Arrival> arrivals;
        PacketBuffer buffer;
        while (const std::optional<os::Datagram> datagram = socket.receive(buffer))
            arrivals.push_back(
                {Bytes(buffer.begin(), buffer.begin() + std::min(datagram->length, buffer.size())), datagram->from});
        return arrivals;
    }

    void send_to_tracker(os::UdpSocket& socket, ByteView data) { socket.send(data, TRACKER); }

    // A host's game: it registers from its own port and answers every question of the tracker.
    struct Game {
        std::unique_ptr<os::UdpSocket> socket;
        int id = 0;
        std::string name;
        int machine = 0;
        int questions = 0;
        std::chrono::steady_clock::time_point last_question = {};
    };

    Game& add_game(int id, const std::string& name, std::optional<int> on_machine = {},
                   const os::SocketAddress& tracker_address = TRACKER)
    {
        const int machine = on_machine.value_or(network.add_machine());
        games.push_back({socket_on(machine, GAME_PORT), id, name, machine});
        games.back().socket->send(PacketBytes(TrackerRegistration{GAME_PORT, id}).view(), tracker_address);
        return games.back();
    }

    void answer_questions()
    {
        for (Game& game : games) {
            for (const Arrival& arrival : receive_all(*game.socket)) {
                if (arrival.data.empty() || arrival.data[0] != UPID_GAME_INFO_LITE_REQ)
                    continue;
                ++game.questions;
                game.last_question = std::chrono::steady_clock::now();
                udp_netgame_info_lite info;
                info.GameID = game.id;
                info.game_name = game.name;
                info.num_connected = 1;
                game.socket->send(PacketBytes(info).view(), arrival.from);
            }
        }
    }

    // The names of the games in one answer to a browser, which waits for at least `count` of them.
    std::vector<std::string> listing(os::UdpSocket& browser, std::size_t count)
    {
        send_to_tracker(browser, LIST_REQUEST);
        std::vector<std::string> names;
        const auto take = [&] {
            answer_questions();
            for (const Arrival& arrival : receive_all(browser))
                names.push_back(read_tracker_listing(arrival.data).value().info.game_name.c_str());
        };
        EXPECT_TRUE(wait_until([&] {
            take();
            return names.size() >= count;
        }));
        std::this_thread::sleep_for(200ms); // for any that follow
        take();
        std::ranges::sort(names);
        return names;
    }

    // A browser that has asked before, and now sees all these games.
    std::unique_ptr<os::UdpSocket> browser_seeing(std::size_t count)
    {
        std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
        EXPECT_TRUE(wait_until([&] {
            answer_questions();
            send_to_tracker(*browser, LIST_REQUEST);
            std::this_thread::sleep_for(100ms);
            std::set<Bytes> seen;
            for (const Arrival& arrival : receive_all(*browser))
                seen.insert(arrival.data);
            return seen.size() == count;
        }));
        return browser;
    }

    static constexpr os::SocketAddress TRACKER = {0x0A000001, TRACKER_PORT};
    PrivateNetwork network;
    TempFolder folder;
    std::optional<ChildProcess> tracker;
    int trackers_started = 0;
    std::deque<Game> games;
    std::optional<Forger> forger_;
};

TEST_F(RealTracker, AnAddressGetsLittleForItsFirstRequestAndABoundedShareASecond)
{
    for (int id = 1; id <= 3; ++id)
        add_game(id, "game " + std::to_string(id));
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(3);

    const std::unique_ptr<os::UdpSocket> stranger = socket_on(network.add_machine(), GAME_PORT);
    send_to_tracker(*stranger, LIST_REQUEST);
    EXPECT_THAT(listing(*browser, 3), ElementsAre("game 1", "game 2", "game 3")); // and so the stranger's answer is out
    std::size_t bytes = 0;
    for (const Arrival& arrival : receive_all(*stranger))
        bytes += arrival.data.size();
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, FIRST_CONTACT_MULTIPLE * LIST_REQUEST.size());

    // A flood, read as it comes so that nothing is lost on the way.
    bytes = 0;
    const auto count_arrivals = [&] {
        for (const Arrival& arrival : receive_all(*stranger))
            bytes += arrival.data.size();
    };
    const auto start = std::chrono::steady_clock::now();
    for (int burst = 0; burst < 20; ++burst) {
        for (int request = 0; request < 100; ++request)
            send_to_tracker(*stranger, LIST_REQUEST);
        std::this_thread::sleep_for(20ms);
        count_arrivals();
    }
    EXPECT_THAT(listing(*browser, 3), ElementsAre("game 1", "game 2", "game 3"));
    count_arrivals();
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(bytes, SHARE_PER_SECOND * static_cast<std::size_t>(seconds + 1)) << "in " << seconds << " s";
}

TEST_F(RealTracker, AnotherProgramOnTheHostsMachineCannotTakeTheGamesPlace)
{
    Game& game = add_game(77, "den");
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);

    const std::unique_ptr<os::UdpSocket> other_program = socket_on(game.machine, 30000);
    send_to_tracker(*other_program, PacketBytes(TrackerRegistration{GAME_PORT, 78}).view());
    const int questions_before = game.questions;
    EXPECT_TRUE(wait_until([&] {
        answer_questions();
        return game.questions >= questions_before + 4;
    })) << "the tracker asks the port, and the game answers as itself";
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));

    send_to_tracker(*other_program, PacketBytes(TrackerWithdrawal{78}).view());
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
}

TEST_F(RealTracker, AWithdrawalForgedFromTheHostsMachineLeavesTheGameListed)
{
    Game& game = add_game(77, "den");
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);

    std::vector<std::pair<os::SocketAddress, Bytes>> withdrawals;
    for (std::uint16_t port = 20000; port < 20100; ++port)
        withdrawals.push_back({{host_of(game.machine), port}, bytes_of(TrackerWithdrawal{77})});
    forge_all(withdrawals, TRACKER);
    keep_answering(1500ms); // the game shows that it is still there
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));

    send_to_tracker(*game.socket, PacketBytes(TrackerWithdrawal{77}).view());
    EXPECT_THAT(listing(*browser, 0), IsEmpty());
}

// A forged answer that comes before the game's own can't be told from it; these come at any other time.
TEST_F(RealTracker, AnswersThatTheTrackerDidNotAskForChangeNothing)
{
    Game& game = add_game(77, "den");
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);

    udp_netgame_info_lite forged;
    forged.GameID = 77;
    forged.game_name = "forged";
    const os::SocketAddress game_address = {host_of(game.machine), GAME_PORT};
    const int questions_before = game.questions;
    while (game.questions < questions_before + 2) {
        keep_answering(100ms);
        if (std::chrono::steady_clock::now() - game.last_question > 50ms)
            forger().send(PacketBytes(forged).view(), game_address, TRACKER);
        EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
    }
}

TEST_F(RealTracker, RegistrationsThatNobodyAnswersLeaveRoomForAGameThatDoes)
{
    const int host_machine = network.add_machine();
    std::vector<std::pair<os::SocketAddress, Bytes>> registrations;
    const auto forge_registrations = [&](std::uint32_t host, int count) {
        for (int i = 0; i < count; ++i)
            registrations.push_back({{host, static_cast<std::uint16_t>(20000 + i)},
                                     bytes_of(TrackerRegistration{static_cast<std::uint16_t>(6000 + i), i})});
    };
    forge_registrations(host_of(host_machine), 40);
    for (std::uint32_t host = 0x0A010001; host <= 0x0A010022; ++host)
        forge_registrations(host, 32);
    forge_all(registrations, TRACKER);

    const Game& game = add_game(77, "den", host_machine);
    keep_answering(2s);
    EXPECT_GT(game.questions, 0);
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
}

TEST_F(RealTracker, ABrowserSeesEveryGameWhileTheTableOfSendersIsFull)
{
    for (int id = 1; id <= 3; ++id)
        add_game(id, "game " + std::to_string(id));
    keep_answering(500ms);
    std::vector<std::pair<os::SocketAddress, Bytes>> strangers;
    for (std::uint32_t host = 0x0A100000; host < 0x0A100000 + 17000; ++host)
        strangers.push_back({{host, 7000}, bytes_of(TrackerWithdrawal{1})});
    forge_all(strangers, TRACKER);

    // Asking as the game's browser does.
    const std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
    std::set<std::string> seen;
    for (int scan = 0; scan < 2; ++scan) {
        send_to_tracker(*browser, LIST_REQUEST);
        send_to_tracker(*browser, LIST_REQUEST);
        keep_answering(300ms);
        for (const Arrival& arrival : receive_all(*browser))
            seen.insert(read_tracker_listing(arrival.data).value().info.game_name.c_str());
    }
    EXPECT_THAT(seen, ElementsAre("game 1", "game 2", "game 3"));

    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int burst = 0; burst < 100; ++burst) {
        for (int request = 0; request < 10; ++request)
            send_to_tracker(*browser, LIST_REQUEST);
        keep_answering(10ms);
        for (const Arrival& arrival : receive_all(*browser))
            bytes += arrival.data.size();
    }
    keep_answering(200ms);
    for (const Arrival& arrival : receive_all(*browser))
        bytes += arrival.data.size();
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(bytes, SHARE_PER_SECOND * static_cast<std::size_t>(seconds + 1)) << "in " << seconds << " s";
}

TEST_F(RealTracker, WhatAForgerCanAimAtOneAddressIsBoundedOverAMinute)
{
    for (int id = 1; id <= 3; ++id)
        add_game(id, "game " + std::to_string(id));
    const int victim_machine = network.add_machine();
    const std::unique_ptr<os::UdpSocket> victim = socket_on(victim_machine, 7000);
    keep_answering(500ms);

    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 14s) {
        for (int request = 0; request < 10; ++request)
            forger().send(LIST_REQUEST, {host_of(victim_machine), 7000}, TRACKER);
        keep_answering(100ms);
        for (const Arrival& arrival : receive_all(*victim))
            bytes += arrival.data.size();
    }
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, SHARE_PER_MINUTE);
}

TEST_F(RealTracker, WhatAllAddressesAreSentInASecondIsTheOptionsFigure)
{
    constexpr std::size_t IN_ALL = 16 * 1024;
    start_tracker({"-bytes_per_second", std::to_string(IN_ALL)});
    const int victims_machine = network.add_machine();
    const std::unique_ptr<os::UdpSocket> victims = socket_on(victims_machine, 7000);
    std::vector<std::uint32_t> addresses;
    for (int i = 0; i < 30; ++i) {
        addresses.push_back(0x0A000064 + static_cast<std::uint32_t>(i));
        add_address(victims_machine, "10.0.0." + std::to_string(100 + i));
    }
    for (int id = 1; id <= 3; ++id)
        add_game(id, "game " + std::to_string(id));
    keep_answering(500ms);

    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 30; ++round) {
        for (const std::uint32_t address : addresses)
            forger().send(LIST_REQUEST, {address, 7000}, TRACKER);
        keep_answering(100ms);
        for (const Arrival& arrival : receive_all(*victims))
            bytes += arrival.data.size();
    }
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, IN_ALL * static_cast<std::size_t>(seconds + 1)) << "in " << seconds << " s";
}

// Between bursts that fill the tracker's socket, a browser's request is still taken.
TEST_F(RealTracker, ABrowserIsAnsweredBetweenFloods)
{
    add_game(77, "den");
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    const std::uint32_t forged_host = host_of(network.add_machine());
    constexpr int REQUESTS = 40;
    int answered = 0;
    for (int request = 0; request < REQUESTS; ++request) {
        for (std::uint16_t port = 1000; port < 3000; ++port)
            forger().send(bytes_of(TrackerWithdrawal{port}), {forged_host, port}, TRACKER);
        std::this_thread::sleep_for(3ms);
        send_to_tracker(*browser, LIST_REQUEST);
        keep_answering(30ms);
        answered += static_cast<int>(receive_all(*browser).size());
    }
    EXPECT_GE(answered, REQUESTS * 3 / 4) << answered;
}

TEST_F(RealTracker, AnswersLeaveFromTheAddressThatWasAsked)
{
    constexpr os::SocketAddress SECOND_ADDRESS = {0x0A0000C9, TRACKER_PORT};
    add_address(0, "10.0.0.201");
    Game& game = add_game(77, "den", {}, SECOND_ADDRESS);
    udp_netgame_info_lite info;
    info.GameID = 77;
    info.num_connected = 1;
    std::vector<os::SocketAddress> senders;
    EXPECT_TRUE(wait_until([&] {
        for (const Arrival& arrival : receive_all(*game.socket)) {
            senders.push_back(arrival.from);
            if (!arrival.data.empty() && arrival.data[0] == UPID_GAME_INFO_LITE_REQ)
                game.socket->send(PacketBytes(info).view(), arrival.from);
            else
                return true; // the confirmation
        }
        return false;
    }));
    EXPECT_THAT(senders, testing::Each(SECOND_ADDRESS));

    const std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
    std::vector<os::SocketAddress> listers;
    EXPECT_TRUE(wait_until([&] {
        browser->send(LIST_REQUEST, SECOND_ADDRESS);
        std::this_thread::sleep_for(100ms);
        for (const Arrival& arrival : receive_all(*browser))
            listers.push_back(arrival.from);
        return !listers.empty();
    }));
    EXPECT_THAT(listers, testing::Each(SECOND_ADDRESS));
}

} // namespace
