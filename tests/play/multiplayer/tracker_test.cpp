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
#include <fstream>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// As docs/multiplayer.md gives them.
constexpr std::size_t FIRST_CONTACT_MULTIPLE = 32;
constexpr std::uint16_t TRACKER_PORT = 42420;
constexpr std::uint16_t GAME_PORT = 5000;
const Bytes LIST_REQUEST = {2, 1, 0};
// A browser that waits for something to change asks again after so many looks, so that its network's share lasts.
constexpr int LOOKS_BETWEEN_SCANS = 20;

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

    // In bursts that the tracker's socket holds, each once it has taken in the last, so that none is lost on the way
    // in.
    void forge_all(const std::vector<std::pair<os::SocketAddress, Bytes>>& packets, const os::SocketAddress& to)
    {
        constexpr std::size_t BURST = 100;
        for (std::size_t i = 0; i < packets.size(); ++i) {
            forger().send(packets[i].second, packets[i].first, to);
            if (i % BURST == BURST - 1)
                taken_in();
        }
        taken_in();
    }

    // Ports that a forger goes through in turn, and round again after the last.
    struct PortSweep {
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        std::uint16_t next = first;
    };

    // Forges the packet so many times, each from or to the next port of the sweep, as `route` places it, and waits
    // until the tracker has taken them in.
    void forge_sweep(ByteView data, int count, PortSweep& ports,
                     const std::function<std::pair<os::SocketAddress, os::SocketAddress>(std::uint16_t port)>& route)
    {
        for (int sent = 0; sent < count; ++sent) {
            const auto [from, to] = route(ports.next);
            forger().send(data, from, to);
            ports.next = ports.next == ports.last ? ports.first : static_cast<std::uint16_t>(ports.next + 1);
        }
        taken_in();
    }

    // Until the tracker has read all that waits in its socket, the games answering meanwhile.
    void taken_in()
    {
        EXPECT_TRUE(answer_until([&] { return waiting_in_trackers_socket() == 0; }));
    }

    // The games answer the tracker's questions until the condition holds.
    [[nodiscard]] bool answer_until(const std::function<bool()>& condition)
    {
        return wait_until([&] {
            answer_questions();
            return condition();
        });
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

    static std::vector<std::string> names_in(const std::vector<Arrival>& arrivals)
    {
        std::vector<std::string> names;
        for (const Arrival& arrival : arrivals)
            names.emplace_back(read_tracker_listing(arrival.data).value().info.game_name.c_str());
        return names;
    }

    void send_to_tracker(os::UdpSocket& socket, ByteView data) { socket.send(data, TRACKER); }

    // A host's game: it registers from its own port, and while it is not confirmed again whenever the tracker has read
    // all and it has had no question, and it answers every question of the tracker while it is answering.
    struct Game {
        std::unique_ptr<os::UdpSocket> socket;
        int id = 0;
        std::string name;
        int machine = 0;
        os::SocketAddress tracker = TRACKER;
        int questions = 0;
        bool answering = true;
        bool registers_again = true;
        bool confirmed = false;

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

    // Named by their numbers, from 1 on, 30 to a machine; each is confirmed.
    void add_games(int count)
    {
        int machine = 0;
        for (int id = 1; id <= count; ++id) {
            if (id % 30 == 1)
                machine = network.add_machine();
            add_game(id, "game " + std::to_string(id), machine, TRACKER,
                     static_cast<std::uint16_t>(GAME_PORT + id % 30));
            if (id % 30 == 0)
                taken_in();
        }
        EXPECT_TRUE(answer_until([&] { return std::ranges::all_of(games, &Game::confirmed); }));
    }

    void answer_questions()
    {
        std::optional<bool> tracker_idle;
        for (Game& game : games) {
            bool asked = false;
            for (const Arrival& arrival : receive_all(*game.socket)) {
                game.confirmed = game.confirmed || (arrival.data.size() == 1 && arrival.data[0] == UPID_TRACKER_VERIFY);
                if (arrival.data.empty() || arrival.data[0] != UPID_GAME_INFO_LITE_REQ)
                    continue;
                ++game.questions;
                asked = true;
                if (!game.answering)
                    continue;
                udp_netgame_info_lite info;
                info.GameID = game.id;
                info.game_name = game.name;
                info.num_connected = 1;
                game.socket->send(PacketBytes(info).view(), arrival.from);
            }
            if (!game.registers_again || game.confirmed || asked)
                continue;
            if (!tracker_idle)
                tracker_idle = waiting_in_trackers_socket() == 0;
            if (*tracker_idle)
                game.register_game();
        }
    }

    // The names of the games in one answer to a browser, which waits for `count` of them.
    std::vector<std::string> listing(os::UdpSocket& browser, std::size_t count)
    {
        send_to_tracker(browser, LIST_REQUEST);
        std::vector<std::string> names;
        EXPECT_TRUE(answer_until([&] {
            for (const std::string& name : names_in(receive_all(browser)))
                names.push_back(name);
            return names.size() >= count;
        }));
        std::ranges::sort(names);
        return names;
    }

    // The names of the games in one answer to a browser, up to the one of that name, which is listed last.
    std::vector<std::string> listing_through(os::UdpSocket& browser, const std::string& last)
    {
        send_to_tracker(browser, LIST_REQUEST);
        std::vector<std::string> names;
        EXPECT_TRUE(answer_until([&] {
            for (const std::string& name : names_in(receive_all(browser)))
                names.push_back(name);
            return std::ranges::find(names, last) != names.end();
        }));
        std::ranges::sort(names);
        return names;
    }

    // The games that a browser sees, scanning twice every few looks as the game's browser does, until it has seen so
    // many; `each_look` does the forger's part.
    std::set<std::string> scan_until(os::UdpSocket& browser, std::size_t count, const std::function<void()>& each_look)
    {
        std::set<std::string> seen;
        int looks = 0;
        EXPECT_TRUE(answer_until([&] {
            each_look();
            if (++looks % LOOKS_BETWEEN_SCANS == 1) {
                send_to_tracker(browser, LIST_REQUEST);
                send_to_tracker(browser, LIST_REQUEST);
            }
            for (const std::string& name : names_in(receive_all(browser)))
                seen.insert(name);
            return seen.size() >= count;
        })) << seen.size()
            << " seen";
        return seen;
    }

    // A browser that has asked before, and now sees all these games. It asks again once it has its answer, or when
    // the tracker has read its request and sent nothing, as when no game is listed yet.
    std::unique_ptr<os::UdpSocket> browser_seeing(std::size_t count)
    {
        std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
        std::set<Bytes> seen;
        int looks = 0;
        EXPECT_TRUE(answer_until([&] {
            const std::vector<Arrival> arrivals = receive_all(*browser);
            for (const Arrival& arrival : arrivals)
                seen.insert(arrival.data);
            if (seen.size() < count && (!arrivals.empty() || ++looks % LOOKS_BETWEEN_SCANS == 1))
                send_to_tracker(*browser, LIST_REQUEST);
            return seen.size() == count;
        }));
        return browser;
    }

    // The bytes waiting in the tracker's socket, as the system tells them.
    std::size_t waiting_in_trackers_socket()
    {
        std::ostringstream port;
        port << ':' << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << TRACKER_PORT << ' ';
        std::string table;
        network.on(0, [&] {
            std::ifstream file("/proc/thread-self/net/udp");
            table.assign(std::istreambuf_iterator<char>(file), {});
        });
        for (std::istringstream lines(table); lines;) {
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
    std::optional<Forger> forger_;
};

TEST_F(RealTracker, ANetworkGetsLittleForItsFirstRequestAndAFloodFromItLeavesEachPortItsTurn)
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
    for (int burst = 0; burst < 20; ++burst) {
        for (int request = 0; request < 100; ++request)
            send_to_tracker(*neighbour, LIST_REQUEST);
        taken_in();
        receive_all(*neighbour);
    }
    EXPECT_THAT(listing(*browser, 3), ElementsAre("game 1", "game 2", "game 3")) << "it has its turn";
}

// Strangers share half of what all networks are sent in a second. A new browser registers a game of its own after its
// request, and the tracker asks about that only once it has answered the request, so the question comes last.
TEST_F(RealTracker, StrangersAreSentNoListingLargerThanTheirHalfOfTheOptionsFigure)
{
    Game& game = add_game(77, "den");
    const std::vector<std::pair<std::vector<std::string>, std::size_t>> games_sent = {
        {{}, 1},                           // a first contact's one game
        {{"-bytes_per_second", "100"}, 0}, // 50 bytes, short of one listing
    };
    for (const auto& [options, sent] : games_sent) {
        start_tracker(options);
        game.confirmed = false;
        game.register_game();
        EXPECT_TRUE(answer_until([&] { return game.confirmed; }));

        const std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
        send_to_tracker(*browser, LIST_REQUEST);
        send_to_tracker(*browser, PacketBytes(TrackerRegistration{GAME_PORT, 78}).view());
        std::vector<Arrival> listings;
        EXPECT_TRUE(answer_until([&] {
            for (Arrival& arrival : receive_all(*browser)) {
                if (!arrival.data.empty() && arrival.data[0] == UPID_GAME_INFO_LITE_REQ)
                    return true;
                listings.push_back(std::move(arrival));
            }
            return false;
        }));
        EXPECT_EQ(names_in(listings).size(), sent) << testing::PrintToString(options);
    }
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
    add_game(78, "other"); // listed after it, so that a listing that has this one has all
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(2);

    std::vector<std::pair<os::SocketAddress, Bytes>> withdrawals;
    for (std::uint32_t port = 1025; port <= 32767; ++port)
        withdrawals.push_back(
            {{host_of(game.machine), static_cast<std::uint16_t>(port)}, bytes_of(TrackerWithdrawal{77})});
    const int questions_before = game.questions;
    forge_all(withdrawals, TRACKER);
    EXPECT_GT(game.questions, questions_before) << "they draw questions, which it answers";
    EXPECT_THAT(listing(*browser, 2), ElementsAre("den", "other"));

    // The host has gone, and says so. The browser asks as the game's browser does, again and again.
    game.answering = false;
    send_to_tracker(*game.socket, PacketBytes(TrackerWithdrawal{77}).view());
    int looks = 0;
    EXPECT_TRUE(answer_until([&] {
        return ++looks % LOOKS_BETWEEN_SCANS == 0 &&
               listing_through(*browser, "other") == std::vector<std::string>{"other"};
    }));
}

// Forged withdrawals keep coming from the host's address while the host misses two questions in a row, as lost answers
// or a menu that holds it up for two seconds would make it; a host registers only until it is confirmed here, so a
// game that was dropped would stay away.
TEST_F(RealTracker, ForgedWithdrawalsWhileTheHostMissesQuestionsLeaveTheGameListed)
{
    Game& game = add_game(77, "den", {}, TRACKER, 20000);
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    PortSweep ports = {.first = 1025, .last = 32767};
    const auto withdraw_from_host = [&] {
        forge_sweep(bytes_of(TrackerWithdrawal{77}), 10, ports, [&](std::uint16_t port) {
            return std::pair<os::SocketAddress, os::SocketAddress>{{host_of(game.machine), port}, TRACKER};
        });
    };
    game.answering = false;
    const int questions_before = game.questions;
    EXPECT_TRUE(answer_until([&] {
        withdraw_from_host();
        return game.questions >= questions_before + 2;
    })) << "it misses two";
    game.answering = true;
    const int answered_from = game.questions;
    EXPECT_TRUE(answer_until([&] {
        withdraw_from_host();
        return game.questions >= answered_from + 3;
    })) << "it answers the next ones";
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
    PortSweep ports = {.first = 1024, .last = 65535};
    // Until the game has been asked so many more times.
    const auto forge_until = [&](int questions) {
        return answer_until([&] {
            forger().send(PacketBytes(forged).view(), game_address, TRACKER);
            forge_sweep(PacketBytes(forged).view(), 5, ports, [&](std::uint16_t port) {
                return std::pair<os::SocketAddress, os::SocketAddress>{game_address, {TRACKER.host, port}};
            });
            return game.questions >= questions;
        });
    };
    game.answering = false;
    EXPECT_TRUE(forge_until(game.questions + 1)) << "it misses one";
    game.answering = true;
    EXPECT_TRUE(forge_until(game.questions + 2)) << "and answers the next";
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
}

// A forged answer that comes before the game's own can't be told from it; these come after it.
TEST_F(RealTracker, AnswersThatTheTrackerDidNotAskForChangeNothing)
{
    Game& game = add_game(77, "den");
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);

    udp_netgame_info_lite forged;
    forged.GameID = 77;
    forged.game_name = "forged";
    const os::SocketAddress game_address = {host_of(game.machine), GAME_PORT};
    for (int question = 0; question < 2; ++question) {
        const int asked = game.questions;
        EXPECT_TRUE(answer_until([&] { return game.questions > asked; }));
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
    EXPECT_TRUE(answer_until([&] { return game.confirmed; }));
    const std::unique_ptr<os::UdpSocket> browser = browser_seeing(1);
    EXPECT_THAT(listing(*browser, 1), ElementsAre("den"));
}

// Bursts of registrations, each from more networks than the allowance, each before the host's own.
TEST_F(RealTracker, RegistrationsForgedFromManyNetworksInBurstsLeaveANewHostItsChance)
{
    constexpr std::uint32_t FORGED_NETWORKS = 3000;
    const int host_machine = network.add_machine();
    std::vector<std::pair<os::SocketAddress, Bytes>> forged;
    Game* game = nullptr;
    for (int burst = 0; burst < 60 && !(game && game->confirmed); ++burst) {
        forged.clear();
        for (std::uint32_t network_number = 0; network_number < FORGED_NETWORKS; ++network_number)
            forged.push_back({{0x0B000001 + network_number * 256, 20000},
                              bytes_of(TrackerRegistration{static_cast<std::uint16_t>(6000 + burst), 1})});
        forge_all(forged, TRACKER);
        if (!game) {
            game = &add_game(77, "den", host_machine);
            game->registers_again = false;
        } else {
            game->register_game();
        }
        taken_in();
    }
    EXPECT_TRUE(answer_until([&] { return game->confirmed; }));
}

// Forged from the host's own address, list requests that spend what it may be sent, and registrations by the thousand.
TEST_F(RealTracker, AFloodOfRegistrationsFromTheHostsAddressKeepsNoGameOut)
{
    add_games(99);
    const int host_machine = network.add_machine();
    std::uint16_t forged = 1025;
    const auto flood = [&](int turns) {
        for (int turn = 0; turn < turns; ++turn) {
            if (turn % 10 == 0)
                forger().send(LIST_REQUEST, {host_of(host_machine), 7000}, TRACKER);
            for (int i = 0; i < 10; ++i, forged = forged < 32767 ? forged + 1 : 1025)
                forger().send(bytes_of(TrackerRegistration{forged, forged}), {host_of(host_machine), forged}, TRACKER);
            taken_in();
        }
    };
    flood(200);
    Game& game = add_game(77, "den", host_machine);
    EXPECT_TRUE(answer_until([&] {
        flood(1);
        return game.confirmed;
    }));
    const std::unique_ptr<os::UdpSocket> browser = socket_on(machine_in_network("10.0.8"), GAME_PORT);
    EXPECT_TRUE(scan_until(*browser, 100, [] {}).contains("den"));
}

// Forged requests from many networks, two from each as the game's browser asks, and a new network at every look of the
// browser's, which scans as the game does.
TEST_F(RealTracker, ForgedRequestsFromManyNetworksLeaveANewBrowserItsPart)
{
    add_games(100);
    const std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
    std::uint32_t forged = 0;
    scan_until(*browser, 100, [&] {
        const os::SocketAddress from = {0x0B000000 + forged++ * 256, 7000};
        forger().send(LIST_REQUEST, from, TRACKER);
        forger().send(LIST_REQUEST, from, TRACKER);
    });
}

// Filled with forged networks, and kept full, while a game is confirmed and a browser from a new network asks.
TEST_F(RealTracker, ABrowserSeesEveryGameWhileTheTableOfSendersIsFull)
{
    add_games(99);
    count_sent_to("11.0.0.0/8");
    constexpr std::uint32_t STRANGERS = 17000; // more than the tracker remembers
    std::vector<std::pair<os::SocketAddress, Bytes>> strangers;
    for (std::uint32_t network_number = 0; network_number < STRANGERS; ++network_number)
        strangers.push_back({{0x0B000000 + network_number * 256, 7000}, LIST_REQUEST});
    EXPECT_TRUE(wait_until([&] {
        forge_all(strangers, TRACKER);
        return sent_count() >= STRANGERS;
    })) << "the tracker has answered more networks than it remembers";

    Game& game = add_game(100, "game 100", games.back().machine, TRACKER, GAME_PORT);
    EXPECT_TRUE(answer_until([&] { return game.confirmed; })) << "confirmed while the table is full";
    const std::unique_ptr<os::UdpSocket> browser = socket_on(machine_in_network("10.0.9"), GAME_PORT);
    std::uint32_t forged = STRANGERS;
    scan_until(*browser, 100, [&] { forger().send(LIST_REQUEST, {0x0B000000 + forged++ * 256, 7000}, TRACKER); });
}

// As many browsers as a large household or an office may have behind one router, each scanning as the game does.
TEST_F(RealTracker, EachOfFiftyBrowsersBehindOneAddressSeesGamesFromItsFirstScan)
{
    add_games(164);
    const int router = network.add_machine();
    std::vector<std::unique_ptr<os::UdpSocket>> browsers;
    for (std::uint16_t port = 0; port < 50; ++port)
        browsers.push_back(socket_on(router, static_cast<std::uint16_t>(7000 + port)));
    for (const std::unique_ptr<os::UdpSocket>& browser : browsers) {
        send_to_tracker(*browser, LIST_REQUEST);
        send_to_tracker(*browser, LIST_REQUEST);
        taken_in();
    }
    std::vector<std::size_t> seen(browsers.size());
    EXPECT_TRUE(answer_until([&] {
        for (std::size_t i = 0; i < browsers.size(); ++i)
            seen[i] += receive_all(*browsers[i]).size();
        return std::ranges::all_of(seen, [](std::size_t count) { return count > 0; });
    }));
}

// Registered all at once, and each asked in turn; how the questions are spread, the tests of the tracker's parts show.
TEST_F(RealTracker, NineHundredGamesRegisteredAtOnceAreConfirmedAndListed)
{
    add_games(900);
    const std::unique_ptr<os::UdpSocket> browser = socket_on(network.add_machine(), GAME_PORT);
    EXPECT_EQ(scan_until(*browser, 900, [] {}).size(), 900u);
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
    int looks = 0;
    EXPECT_TRUE(wait_until([&] {
        if (++looks % LOOKS_BETWEEN_SCANS == 1)
            browser->send(LIST_REQUEST, SECOND_ADDRESS);
        for (const Arrival& arrival : receive_all(*browser))
            listers.push_back(arrival.from);
        return !listers.empty();
    }));
    EXPECT_THAT(listers, testing::Each(SECOND_ADDRESS));
}

} // namespace
