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
#include <iomanip>
#include <set>
#include <sstream>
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

    std::string shell_on(int machine, const std::string& script)
    {
        const std::string output = folder.path() / "shell";
        network.on(machine, [&] {
            ChildProcess shell({"sh", "-ec", "PATH=$PATH:/usr/sbin:/sbin\n" + script}, output);
            EXPECT_EQ(shell.wait_for_exit(), 0);
        });
        return folder.read_text(output);
    }

    // Counts the packets that the tracker's machine sends to these destinations.
    void count_sent_to(const std::string& destinations)
    {
        shell_on(0, "nft 'add table ip sent; add counter ip sent toforged; add chain ip sent out { type filter hook "
                    "output priority 0; }; add rule ip sent out ip daddr " +
                        destinations + " counter name toforged'");
    }

    // Packets or bytes, as the counter names them; the bytes with their IP and UDP headers.
    std::size_t sent_count(std::string_view label = "packets ")
    {
        const std::string counter = shell_on(0, "nft list counter ip sent toforged");
        const std::size_t at = counter.find(label);
        return at == std::string::npos ? 0 : std::stoul(counter.substr(at + label.size()));
    }

    // A machine whose only address, .1 in a /24 of the private network beyond the tracker's, is as far from the games
    // as a browser elsewhere.
    int machine_in_network(const std::string& three_numbers)
    {
        const int machine = network.add_machine();
        shell_on(machine, "ip address flush dev eth0\nip address add " + three_numbers +
                              ".1/24 dev eth0\nip route add 10.0.0.0/24 dev eth0");
        shell_on(0, "ip route add " + three_numbers + ".0/24 dev eth0");
        return machine;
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
            run_ip(0, "route add 11.0.0.0/8 via " + PrivateNetwork::address(machine));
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

    // A host's game: it registers from its own port, again each second until it is confirmed, and answers every
    // question of the tracker while it is answering.
    struct Game {
        std::unique_ptr<os::UdpSocket> socket;
        int id = 0;
        std::string name;
        int machine = 0;
        os::SocketAddress tracker = TRACKER;
        int questions = 0;
        std::chrono::steady_clock::time_point last_question = {};
        bool answering = true;
        bool registers_again = true;
        bool confirmed = false;
        std::chrono::steady_clock::time_point registered = std::chrono::steady_clock::now();

        void register_game() const { socket->send(PacketBytes(TrackerRegistration{socket_port, id}).view(), tracker); }
        std::uint16_t socket_port = GAME_PORT;
    };

    Game& add_game(int id, const std::string& name, std::optional<int> on_machine = {},
                   const os::SocketAddress& tracker_address = TRACKER, std::uint16_t port = GAME_PORT)
    {
        const int machine = on_machine ? *on_machine : network.add_machine();
        games.push_back({.socket = socket_on(machine, port),
                         .id = id,
                         .name = name,
                         .machine = machine,
                         .tracker = tracker_address,
                         .socket_port = port});
        games.back().register_game();
        return games.back();
    }

    // Named by their numbers, from 1 on, 30 to a machine.
    void add_games(int count)
    {
        int machine = 0;
        for (int id = 1; id <= count; ++id) {
            if (id % 30 == 1)
                machine = network.add_machine();
            add_game(id, "game " + std::to_string(id), machine, TRACKER,
                     static_cast<std::uint16_t>(GAME_PORT + id % 30));
        }
    }

    void answer_questions()
    {
        const auto now = std::chrono::steady_clock::now();
        for (Game& game : games) {
            if (game.registers_again && !game.confirmed && now - game.registered >= 1s) {
                game.registered = now;
                game.register_game();
            }
            for (const Arrival& arrival : receive_all(*game.socket)) {
                game.confirmed = game.confirmed || (arrival.data.size() == 1 && arrival.data[0] == UPID_TRACKER_VERIFY);
                if (arrival.data.empty() || arrival.data[0] != UPID_GAME_INFO_LITE_REQ)
                    continue;
                ++game.questions;
                game.last_question = std::chrono::steady_clock::now();
                question_times.push_back(game.last_question);
                if (!game.answering)
                    continue;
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

    // The bytes waiting in the tracker's socket, as the system tells them.
    std::size_t waiting_in_trackers_socket()
    {
        std::ostringstream port;
        port << ':' << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << TRACKER_PORT << ' ';
        for (std::istringstream lines(shell_on(0, "cat /proc/net/udp")); lines;) {
            std::string line;
            std::getline(lines, line);
            if (line.find(port.str()) == std::string::npos)
                continue;
            std::istringstream fields(line);
            std::string field;
            for (int skip = 0; skip < 5; ++skip)
                fields >> field; // then "tx_queue:rx_queue"
            return std::stoul(field.substr(field.find(':') + 1), nullptr, 16);
        }
        return 0;
    }

    static constexpr os::SocketAddress TRACKER = {0x0A000001, TRACKER_PORT};
    PrivateNetwork network;
    TempFolder folder;
    std::optional<ChildProcess> tracker;
    int trackers_started = 0;
    std::deque<Game> games;
    std::vector<std::chrono::steady_clock::time_point> question_times; // as the games heard them
    std::optional<Forger> forger_;
};

TEST_F(RealTracker, ANetworkGetsLittleForItsFirstRequestAndABoundedShareASecond)
{
    for (int id = 1; id <= 3; ++id)
        add_game(id, "game " + std::to_string(id));
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(3);

    count_sent_to("11.0.0.0/8");
    forger().send(LIST_REQUEST, {0x0B000001, 7000}, TRACKER);
    EXPECT_TRUE(wait_until([&] { return sent_count() > 0; }));
    constexpr std::size_t HEADERS = 28;
    EXPECT_LE(sent_count("bytes ") - HEADERS * sent_count(), FIRST_CONTACT_MULTIPLE * LIST_REQUEST.size());

    // A flood from another address of the browser's network, read as it comes so that nothing is lost on the way.
    const std::unique_ptr<os::UdpSocket> neighbour = socket_on(network.add_machine(), GAME_PORT);
    std::size_t bytes = 0;
    const auto count_arrivals = [&] {
        for (const Arrival& arrival : receive_all(*neighbour))
            bytes += arrival.data.size();
    };
    const auto start = std::chrono::steady_clock::now();
    for (int burst = 0; burst < 20; ++burst) {
        for (int request = 0; request < 100; ++request)
            send_to_tracker(*neighbour, LIST_REQUEST);
        std::this_thread::sleep_for(20ms);
        count_arrivals();
    }
    EXPECT_THAT(listing(*browser, 3), ElementsAre("game 1", "game 2", "game 3")) << "it has its turn";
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

// The host registers from a port of 1025 to 32767; a forger who sends withdrawals from all of them sends one from its
// registering socket too.
TEST_F(RealTracker, ASweepOfWithdrawalsFromTheHostsAddressLeavesTheGameListed)
{
    Game& game = add_game(77, "den", {}, TRACKER, 20000);
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);

    std::vector<std::pair<os::SocketAddress, Bytes>> withdrawals;
    for (std::uint32_t port = 1025; port <= 32767; ++port)
        withdrawals.push_back(
            {{host_of(game.machine), static_cast<std::uint16_t>(port)}, bytes_of(TrackerWithdrawal{77})});
    for (std::size_t i = 0; i < withdrawals.size(); i += 1000) {
        forge_all({withdrawals.begin() + static_cast<std::ptrdiff_t>(i),
                   withdrawals.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1000, withdrawals.size()))},
                  TRACKER);
        answer_questions();
    }
    keep_answering(3s);
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));

    // The host has gone, and says so.
    game.answering = false;
    send_to_tracker(*game.socket, PacketBytes(TrackerWithdrawal{77}).view());
    EXPECT_TRUE(wait_until([&] { return listing(*browser, 0).empty(); }));
}

// Forged withdrawals keep coming from the host's address while the host misses two questions in a row, as lost answers
// or a menu that holds it up for two seconds would make it; a host registers only until it is confirmed here, so a
// game that was dropped would stay away.
TEST_F(RealTracker, ForgedWithdrawalsWhileTheHostMissesQuestionsLeaveTheGameListed)
{
    Game& game = add_game(77, "den", {}, TRACKER, 20000);
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    std::uint16_t port = 1025;
    const auto withdraw_from_host = [&] {
        for (int sent = 0; sent < 10; ++sent) {
            port = port == 32767 ? 1025 : static_cast<std::uint16_t>(port + 1);
            forger().send(bytes_of(TrackerWithdrawal{77}), {host_of(game.machine), port}, TRACKER);
        }
        answer_questions();
        std::this_thread::sleep_for(20ms);
    };
    game.answering = false;
    const int questions_before = game.questions;
    EXPECT_TRUE(wait_until([&] {
        withdraw_from_host();
        return game.questions >= questions_before + 2;
    })) << "it misses two";
    game.answering = true;
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < end)
        withdraw_from_host();
    keep_answering(2s);
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
}

// Forged answers come blind all the time, to the tracker's port and to any other; the host misses one question, as a
// lost packet or a menu that holds it up would make it.
TEST_F(RealTracker, ForgedAnswersNeverTakeTheListingEvenWhenTheHostMissesAQuestion)
{
    Game& game = add_game(77, "den");
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    udp_netgame_info_lite forged;
    forged.GameID = 77;
    forged.game_name = "forged";
    const os::SocketAddress game_address = {host_of(game.machine), GAME_PORT};
    std::uint16_t port = 1024;
    const auto forge_for = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            forger().send(PacketBytes(forged).view(), game_address, TRACKER);
            for (int other = 0; other < 10; ++other) {
                port = port == 65535 ? 1024 : static_cast<std::uint16_t>(port + 1);
                forger().send(PacketBytes(forged).view(), game_address, {TRACKER.host, port});
            }
            answer_questions();
            std::this_thread::sleep_for(10ms);
        }
    };
    game.answering = false;
    const int questions_before = game.questions;
    EXPECT_TRUE(wait_until([&] {
        forge_for(100ms);
        return game.questions > questions_before;
    })) << "it misses one";
    forge_for(2s); // past the time for its answer
    game.answering = true;
    forge_for(6s);
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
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

// Made-up games from many forged addresses, each answered blindly as if it had been asked, and registrations forged
// from the host's own address.
TEST_F(RealTracker, RegistrationsThatNobodyAnswersLeaveRoomForAGameThatDoes)
{
    const int host_machine = network.add_machine();
    std::vector<std::pair<os::SocketAddress, Bytes>> forged;
    const auto forge_games = [&](std::uint32_t host, int count) {
        for (int i = 0; i < count; ++i) {
            const auto port = static_cast<std::uint16_t>(6000 + i);
            forged.push_back({{host, static_cast<std::uint16_t>(20000 + i)}, bytes_of(TrackerRegistration{port, i})});
            udp_netgame_info_lite info;
            info.GameID = i;
            info.num_connected = 1;
            for (int answer = 0; answer < 6; ++answer)
                forged.push_back({{host, port}, bytes_of(info)});
        }
    };
    forge_games(host_of(host_machine), 40);
    for (std::uint32_t host = 0x0A010001; host <= 0x0A01001D; ++host)
        forge_games(host, 32);
    forge_all(forged, TRACKER);

    const Game& game = add_game(77, "den", host_machine);
    keep_answering(2s);
    EXPECT_GT(game.questions, 0);
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
}

// At the start of each second, more than twice the allowance of registrations, each from a network of its own, before
// the host's own.
TEST_F(RealTracker, RegistrationsForgedFromManyNetworksEachSecondLeaveANewHostItsChance)
{
    constexpr std::uint32_t FORGED_NETWORKS = 5000;
    const int host_machine = network.add_machine();
    std::vector<std::pair<os::SocketAddress, Bytes>> forged;
    Game* game = nullptr;
    for (int second = 0; second < 60 && !(game && game->confirmed); ++second) {
        const auto start = std::chrono::steady_clock::now();
        forged.clear();
        for (std::uint32_t network_number = 0; network_number < FORGED_NETWORKS; ++network_number)
            forged.push_back({{0x0B000001 + network_number * 256, 20000},
                              bytes_of(TrackerRegistration{static_cast<std::uint16_t>(6000 + second), 1})});
        forge_all(forged, TRACKER);
        if (!game)
            game = &add_game(77, "den", host_machine);
        keep_answering(
            std::chrono::duration_cast<std::chrono::milliseconds>(start + 1s - std::chrono::steady_clock::now()));
    }
    EXPECT_TRUE(game->confirmed);
}

// Forged from the host's own address, list requests that spend what it may be sent, and registrations by the thousand.
TEST_F(RealTracker, AFloodOfRegistrationsFromTheHostsAddressKeepsNoGameOut)
{
    add_games(99);
    keep_answering(500ms);
    const int host_machine = network.add_machine();
    Game* game = nullptr;
    std::uint16_t forged = 1025;
    const auto flood_for = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        for (int turn = 0; std::chrono::steady_clock::now() < end; ++turn) {
            if (turn % 10 == 0)
                forger().send(LIST_REQUEST, {host_of(host_machine), 7000}, TRACKER);
            for (int i = 0; i < 10; ++i, forged = forged < 32767 ? forged + 1 : 1025)
                forger().send(bytes_of(TrackerRegistration{forged, forged}), {host_of(host_machine), forged}, TRACKER);
            answer_questions();
            std::this_thread::sleep_for(10ms); // some 1,000 registrations a second
        }
    };
    flood_for(2s);
    game = &add_game(77, "den", host_machine);
    game->registers_again = false; // each registration is asked, whatever comes with it
    flood_for(10s);
    EXPECT_TRUE(game->confirmed);
    const std::unique_ptr<os::UdpSocket> browser = socket_on(machine_in_network("10.0.8"), GAME_PORT);
    std::set<std::string> seen;
    EXPECT_TRUE(wait_until([&] {
        send_to_tracker(*browser, LIST_REQUEST);
        keep_answering(200ms);
        for (const Arrival& arrival : receive_all(*browser))
            seen.insert(read_tracker_listing(arrival.data).value().info.game_name.c_str());
        return seen.contains("den");
    }));
}

// Forged requests from many networks, two from each as the game's browser asks, and new networks all the time.
TEST_F(RealTracker, ForgedRequestsFromManyNetworksLeaveANewBrowserItsPart)
{
    add_games(100);
    keep_answering(1s);
    const int browser_machine = network.add_machine();
    std::uint32_t forged = 0;
    std::set<std::string> seen;
    const std::unique_ptr<os::UdpSocket> browser = socket_on(browser_machine, GAME_PORT);
    for (int second = 0; second < 6; ++second) {
        for (int burst = 0; burst < 10; ++burst) {
            for (int request = 0; request < 13; ++request, ++forged) {
                const os::SocketAddress from = {0x0B000000 + forged * 256, 7000};
                forger().send(LIST_REQUEST, from, TRACKER);
                forger().send(LIST_REQUEST, from, TRACKER);
            }
            if (burst == 5) {
                send_to_tracker(*browser, LIST_REQUEST);
                send_to_tracker(*browser, LIST_REQUEST);
            }
            keep_answering(100ms);
            for (const Arrival& arrival : receive_all(*browser))
                seen.insert(read_tracker_listing(arrival.data).value().info.game_name.c_str());
        }
    }
    EXPECT_EQ(seen.size(), 100u) << "some 128 networks forged a second";
}

// Filled with forged networks, and kept full, while a game is confirmed and a browser from a new network asks.
TEST_F(RealTracker, ABrowserSeesEveryGameWhileTheTableOfSendersIsFull)
{
    add_games(99);
    keep_answering(500ms);
    count_sent_to("11.0.0.0/8");
    constexpr std::uint32_t STRANGERS = 17000; // more than the tracker remembers
    std::vector<std::pair<os::SocketAddress, Bytes>> strangers;
    for (std::uint32_t network_number = 0; network_number < STRANGERS; ++network_number)
        strangers.push_back({{0x0B000000 + network_number * 256, 7000}, LIST_REQUEST});
    EXPECT_TRUE(wait_until([&] {
        forge_all(strangers, TRACKER);
        keep_answering(100ms);
        return sent_count() >= STRANGERS;
    })) << "the tracker has answered more networks than it remembers";

    add_game(100, "game 100", games.back().machine, TRACKER, GAME_PORT);
    keep_answering(500ms);
    const std::unique_ptr<os::UdpSocket> browser = socket_on(machine_in_network("10.0.9"), GAME_PORT);
    std::set<std::string> seen;
    std::uint32_t forged = STRANGERS;
    for (int scan = 0; scan < 3; ++scan) {
        for (int twentieth = 0; twentieth < 20; ++twentieth, ++forged) {
            forger().send(LIST_REQUEST, {0x0B000000 + forged * 256, 7000}, TRACKER);
            keep_answering(50ms);
            if (twentieth == 2) {
                send_to_tracker(*browser, LIST_REQUEST);
                send_to_tracker(*browser, LIST_REQUEST);
            }
            for (const Arrival& arrival : receive_all(*browser))
                seen.insert(read_tracker_listing(arrival.data).value().info.game_name.c_str());
        }
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_TRUE(seen.contains("game 100")) << "confirmed while the table was full";
}

// As many browsers as a large household or an office may have behind one router, each scanning as the game does.
TEST_F(RealTracker, EachOfFiftyBrowsersBehindOneAddressSeesGamesFromItsFirstScan)
{
    add_games(164);
    keep_answering(1s);
    const int router = network.add_machine();
    std::vector<std::unique_ptr<os::UdpSocket>> browsers;
    for (std::uint16_t port = 0; port < 50; ++port)
        browsers.push_back(socket_on(router, static_cast<std::uint16_t>(7000 + port)));
    std::vector<std::size_t> seen(browsers.size());
    for (std::size_t i = 0; i < browsers.size(); ++i) {
        send_to_tracker(*browsers[i], LIST_REQUEST);
        send_to_tracker(*browsers[i], LIST_REQUEST);
        keep_answering(40ms); // the 50 first scans within two seconds
        seen[i] += receive_all(*browsers[i]).size();
    }
    keep_answering(200ms);
    for (std::size_t i = 0; i < browsers.size(); ++i)
        seen[i] += receive_all(*browsers[i]).size();
    EXPECT_THAT(seen, testing::Each(testing::Gt(0u)));
}

// Asked all at once, they would answer all at once, every time, more than the tracker's socket holds.
TEST_F(RealTracker, NineHundredGamesRegisteredAtOnceAreAskedInTurnAndStayListed)
{
    add_games(900);
    keep_answering(8s);
    question_times.clear();
    keep_answering(5s);
    std::array<std::size_t, 10> by_half_second = {}; // of the span between a game's questions
    for (const auto time : question_times)
        ++by_half_second[static_cast<std::size_t>((time - question_times.front()) / 500ms) % by_half_second.size()];
    EXPECT_GE(question_times.size(), 800u);
    EXPECT_THAT(by_half_second, testing::Each(testing::Le(900u / 4))) << "some 90 in each";

    const std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
    std::set<std::string> seen;
    for (int scan = 0; scan < 10 && seen.size() < 900; ++scan) {
        send_to_tracker(*browser, LIST_REQUEST);
        send_to_tracker(*browser, LIST_REQUEST);
        for (int tenth = 0; tenth < 10; ++tenth) {
            keep_answering(100ms);
            for (const Arrival& arrival : receive_all(*browser))
                seen.insert(read_tracker_listing(arrival.data).value().info.game_name.c_str());
        }
    }
    EXPECT_EQ(seen.size(), 900u);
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

// Each request goes into the socket once the last burst has been taken in, and before the burst that fills it behind,
// so each one is there to be taken.
TEST_F(RealTracker, ABrowserIsAnsweredBetweenFloods)
{
    add_game(77, "den");
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    const std::uint32_t forged_host = host_of(network.add_machine());
    for (int request = 0; request < 40; ++request) {
        EXPECT_TRUE(wait_until([&] { return waiting_in_trackers_socket() == 0; }));
        send_to_tracker(*browser, LIST_REQUEST);
        for (std::uint16_t port = 1000; port < 3000; ++port)
            forger().send(bytes_of(TrackerWithdrawal{port}), {forged_host, port}, TRACKER);
        EXPECT_TRUE(wait_until([&] {
            answer_questions();
            return !receive_all(*browser).empty();
        })) << request;
    }
}

TEST_F(RealTracker, AnswersLeaveFromTheAddressThatWasAsked)
{
    constexpr os::SocketAddress SECOND_ADDRESS = {0x0A0000C9, TRACKER_PORT};
    add_address(0, "10.0.0.201");
    Game& game = add_game(77, "den", {}, SECOND_ADDRESS);
    udp_netgame_info_lite info;
    info.GameID = 77;
    info.num_connected = 1;
    std::vector<std::uint32_t> askers;
    std::optional<os::SocketAddress> confirmer;
    EXPECT_TRUE(wait_until([&] {
        for (const Arrival& arrival : receive_all(*game.socket)) {
            if (!arrival.data.empty() && arrival.data[0] == UPID_GAME_INFO_LITE_REQ) {
                askers.push_back(arrival.from.host);
                game.socket->send(PacketBytes(info).view(), arrival.from);
            } else {
                confirmer = arrival.from;
            }
        }
        return confirmer.has_value();
    }));
    EXPECT_THAT(askers, testing::Each(SECOND_ADDRESS.host)) << "each question from a port of its own";
    EXPECT_EQ(confirmer, SECOND_ADDRESS) << "as the game takes only the tracker's own";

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
