// The tracker program itself, on a machine of the private network, asked by sockets that play games and browsers.
#include "engine/os/udp.h"
#include "game/net/info_packets.h"
#include "support/child_process.h"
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

// As docs/multiplayer.md gives them.
constexpr std::size_t FIRST_CONTACT_MULTIPLE = 32;
constexpr std::size_t SHARE_PER_SECOND = 8192;
constexpr std::uint16_t TRACKER_PORT = 42420;
constexpr std::uint16_t GAME_PORT = 5000;
const Bytes LIST_REQUEST = {2, 1, 0};

struct Arrival {
    Bytes data;
    os::SocketAddress from;
};

class RealTracker : public testing::Test {
protected:
    RealTracker()
    {
        network.on(network.add_machine(),
                   [&] { tracker.emplace(std::vector<std::string>{KELDRAN_TRACKER}, folder.path() / "log"); });
        EXPECT_TRUE(wait_until([&] { return !folder.read_text("log").empty(); }));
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
    };

    Game& add_game(int id, const std::string& name)
    {
        const int machine = network.add_machine();
        games.push_back({socket_on(machine, GAME_PORT), id, name, machine});
        send_to_tracker(*games.back().socket, PacketBytes(TrackerRegistration{GAME_PORT, id}).view());
        return games.back();
    }

    void answer_questions()
    {
        for (Game& game : games) {
            for (const Arrival& arrival : receive_all(*game.socket)) {
                if (arrival.data.empty() || arrival.data[0] != UPID_GAME_INFO_LITE_REQ)
                    continue;
                ++game.questions;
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
    std::deque<Game> games;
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

} // namespace
