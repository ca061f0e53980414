// The ways to a game on another machine. All the other tests here go by address.
#include "engine/os/udp.h"
#include "engine/platform/key_codes.h"
#include "game/net/game_info.h"
#include "game/net/info_packets.h"
#include "game/net/sockets.h"
#include "play/multiplayer/views.h"

#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <netdb.h>
#include <set>
#include <string_view>

namespace {

// The listings below that name their host name it so.
constexpr std::string_view LISTED_NAME_END = ".org";

// In each peer's process, since a peer is a copy of this one.
int listed_name_lookups = 0;

} // namespace

// The linker takes this in place of the C library's, which it then calls: so a test sees each look-up of a name.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** results)
{
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node != nullptr && std::string_view(node).ends_with(LISTED_NAME_END))
        ++listed_name_lookups;
    return real(node, service, hints, results);
}

namespace {

class Finding : public testing::Test {
protected:
    void join_first_game(Peer& guest)
    {
        guest.press(KEY_ENTER);
        party.run_until_shown(guest, "WELCOME");
        party.accept_welcome(guest);
    }

    // The tracker lives in real time, so the peers' patience does not count.
    bool tracker_lists(Peer& guest, std::size_t count)
    {
        return wait_until([&] {
            guest.press(KEY_F6);
            party.run_for(1);
            return guest.ask([] { return Active_udp_games.size(); }) == count;
        });
    }

    static constexpr int FRAME_MS = 50;
    LanParty party{FRAME_MS};
};

TEST_F(Finding, WithNoTrackerNamedAHostPlaysOnWithoutAskingOne)
{
    Peer& host = party.add_peer();
    Peer& guest = party.add_peer();
    party.open_game(host, {.tracked = true}); // as a pilot's profile keeps it
    party.call_host(guest);
    party.accept_welcome(guest);
    party.launch(host);
    party.run_until("the level", [&] { return host.is_playing() && guest.is_playing(); });
    party.run_for(60);
    EXPECT_TRUE(host.is_playing()) << "no box about a silent tracker";
    EXPECT_TRUE(guest.is_playing());
    EXPECT_FALSE(host.ask([] { return udp_socket_is_open(UDP_TRACKER_SOCKET); }));
}

// Anyone can send from the tracker's address. Here a name would go to the machine's name server, beyond this network's
// reach, and the wait for it would hold up the browser for seconds.
TEST_F(Finding, AListingThatNamesItsHostCostsTheBrowserNoTime)
{
    Peer& guest = party.add_peer({"-tracker_hostaddr", PrivateNetwork::address(1)});
    std::unique_ptr<os::UdpSocket> tracker;
    party.network.on(party.network.add_machine(), [&] {
        tracker = os::network().create_socket();
        ASSERT_TRUE(tracker->bind(GameArg.tracker_hostport));
    });
    party.open_browser(guest);
    PacketBuffer buffer;
    std::optional<os::Datagram> request;
    ASSERT_TRUE(wait_until([&] { return (request = tracker->receive(buffer)).has_value(); })) << "the first scan";

    int games = 0;
    const auto steps_after_listings = [&](const std::string& host) {
        for (int i = 0; i < 10; ++i) {
            udp_netgame_info_lite info;
            info.GameID = ++games;
            info.game_name = "far";
            info.num_connected = 1;
            tracker->send(PacketBytes(TrackerListing{host, UDP_PORT_DEFAULT, info}).view(), request->from);
            party.step(FRAME_MS);
        }
    };
    steps_after_listings("10.0.0.9");
    steps_after_listings(std::string(56, 'x') + std::string(LISTED_NAME_END));
    steps_after_listings("10.0.0.9");
    // A look-up would wait for a name server for seconds.
    EXPECT_EQ(guest.ask([] { return listed_name_lookups; }), 0);
    party.step(FRAME_MS);
    EXPECT_EQ(guest.ask([] { return Active_udp_games.size(); }), 20u);
}

TEST_F(Finding, ABroadcastFindsAGameWhateverPortsAreUsed)
{
    Peer& host = party.add_peer({"-udp_myport", "5000"});
    Peer& early = party.add_peer({"-udp_myport", "6000"});
    Peer& late = party.add_peer();

    party.open_browser(early);
    party.open_game(host);
    party.run_until_shown(early, "anna's game ANRCHY 1/8"); // announced
    join_first_game(early);
    party.open_browser(late);
    party.run_until_shown(late, "anna's game ANRCHY 2/8"); // asked for
    join_first_game(late);

    party.run_until_shown(host, "cleo");
    party.launch(host);
}

// A registration, or the tracker's question, may be lost or crowded out by forged ones, and a tracker never takes one
// registration for granted: the host sends it again each second until it is confirmed. After that it sends it only now
// and then, so that a game that the tracker has dropped comes back.
TEST_F(Finding, AHostRegistersAgainUntilTheTrackerConfirmsAndNowAndThenAfter)
{
    Peer& host = party.add_peer({"-tracker_hostaddr", PrivateNetwork::address(1)});
    std::unique_ptr<os::UdpSocket> tracker;
    party.network.on(party.network.add_machine(), [&] {
        tracker = os::network().create_socket();
        ASSERT_TRUE(tracker->bind(GameArg.tracker_hostport));
    });
    PacketBuffer buffer;
    std::vector<os::Datagram> registrations;
    const auto take_registrations = [&] {
        while (const std::optional<os::Datagram> datagram = tracker->receive(buffer)) {
            if (datagram->length == PacketBytes(TrackerRegistration{}).view().size() && buffer[0] == 0)
                registrations.push_back(*datagram);
        }
    };
    party.open_game(host, {.tracked = true});
    party.launch(host);
    party.run_until("a registration sent again", [&] {
        take_registrations();
        return registrations.size() >= 3;
    });
    EXPECT_THAT(registrations, testing::Each(testing::Field(&os::Datagram::from, registrations[0].from)));

    const std::array<std::uint8_t, 1> confirmation = {UPID_TRACKER_VERIFY};
    tracker->send(confirmation, registrations[0].from);
    party.run_for(1);
    take_registrations();
    const std::size_t sent = registrations.size();
    party.run_for(5);
    take_registrations();
    EXPECT_EQ(registrations.size(), sent) << "not each second";
    party.run_until("a registration after the confirmation", [&] {
        take_registrations();
        return registrations.size() > sent;
    });
    EXPECT_THAT(registrations, testing::Each(testing::Field(&os::Datagram::from, registrations[0].from)));
    EXPECT_TRUE(host.is_playing()) << "no box about a silent tracker";
}

TEST_F(Finding, TheTrackerListsAGameUntilItsHostLeaves)
{
    const std::vector<std::string> options = {"-tracker_hostaddr", PrivateNetwork::address(2)};
    Peer& host = party.add_peer(options);
    Peer& guest = party.add_peer(options);
    party.network.block_broadcasts(0);
    party.network.block_broadcasts(1);

    const TempFolder folder;
    std::optional<ChildProcess> tracker;
    party.network.on(party.network.add_machine(),
                     [&] { tracker.emplace(std::vector<std::string>{KELDRAN_TRACKER}, folder.path() / "log"); });
    ASSERT_TRUE(wait_until([&] { return !folder.read_text("log").empty(); }));

    party.open_game(host, {.tracked = true});
    party.open_browser(guest);
    ASSERT_TRUE(tracker_lists(guest, 1));
    join_first_game(guest);
    party.launch(host);
    party.run_for(15);
    EXPECT_TRUE(host.is_playing()) << "a silent tracker would have been reported by now";

    host.press(KEY_ESC);
    host.press(KEY_ENTER);
    party.run_until_shown(guest, "Host left the game!");
    guest.press(KEY_ENTER);
    party.run_until_shown(guest, "HOST GAME");
    guest.press(KEY_ENTER);
    party.run_until_shown(guest, "NETGAMES");
    EXPECT_TRUE(tracker_lists(guest, 0));
}

// Games that the real tracker lists, registered from a few machines of their own, each answering the tracker's
// questions as a host would.
class TrackedGames {
public:
    TrackedGames(PrivateNetwork& network, int count) : tracker_machine_(network.add_machine())
    {
        network.on(tracker_machine_,
                   [&] { tracker_.emplace(std::vector<std::string>{KELDRAN_TRACKER}, folder_.path() / "log"); });
        EXPECT_TRUE(wait_until([&] { return !folder_.read_text("log").empty(); }));
        int machine = 0;
        for (int id = 1; id <= count; ++id) {
            if ((id - 1) % GAMES_PER_MACHINE == 0)
                machine = network.add_machine();
            const auto port = static_cast<std::uint16_t>(FIRST_PORT + id);
            network.on(machine, [&] {
                games_.push_back({os::network().create_socket(), id});
                EXPECT_TRUE(games_.back().socket->bind(port));
            });
            games_.back().socket->send(PacketBytes(TrackerRegistration{port, id}).view(), tracker());
        }
    }

    std::string tracker_host() const { return PrivateNetwork::address(tracker_machine_); }

    // Until every game has answered once, and so is listed.
    void wait_until_listed()
    {
        EXPECT_TRUE(wait_until([&] {
            answer_questions();
            return std::ranges::all_of(games_, [](const Game& game) { return game.answers > 0; });
        }));
    }

    void answer_questions()
    {
        PacketBuffer buffer;
        for (Game& game : games_) {
            while (const std::optional<os::Datagram> question = game.socket->receive(buffer)) {
                if (buffer[0] != UPID_GAME_INFO_LITE_REQ || !game.answering)
                    continue;
                udp_netgame_info_lite info;
                info.GameID = game.id;
                info.game_name = "game " + std::to_string(game.id);
                info.num_connected = 1;
                game.socket->send(PacketBytes(info).view(), question->from);
                ++game.answers;
            }
        }
    }

    // So far, of each game.
    std::vector<int> answers() const
    {
        std::vector<int> counts;
        for (const Game& game : games_)
            counts.push_back(game.answers);
        return counts;
    }

    // Whether each game that still answers has answered so many more times than then.
    bool each_answered_since(const std::vector<int>& then, int times) const
    {
        for (std::size_t i = 0; i < games_.size(); ++i)
            if (games_[i].answering && games_[i].answers < then.at(i) + times)
                return false;
        return true;
    }

    // Its host has gone, as the host's machine tells the tracker.
    void withdraw(int id)
    {
        Game& game = games_.at(id - 1);
        game.answering = false;
        game.socket->send(PacketBytes(TrackerWithdrawal{id}).view(), tracker());
    }

private:
    static constexpr int GAMES_PER_MACHINE = 28; // within what the tracker takes from one machine
    static constexpr int FIRST_PORT = 5000;
    static constexpr std::uint16_t TRACKER_PORT = 42420;

    struct Game {
        std::unique_ptr<os::UdpSocket> socket;
        int id = 0;
        bool answering = true;
        int answers = 0;
    };

    os::SocketAddress tracker() const { return os::numeric_address(tracker_host(), TRACKER_PORT).value(); }

    int tracker_machine_;
    TempFolder folder_;
    std::optional<ChildProcess> tracker_;
    std::vector<Game> games_;
};

std::set<int> listed_games(Peer& guest)
{
    const std::vector<int> ids = guest.ask([] {
        std::vector<int> listed;
        for (const udp_listed_game& game : Active_udp_games)
            listed.push_back(game.info.GameID);
        return listed;
    });
    return {ids.begin(), ids.end()};
}

// More than the tracker sends a browser for one request, and so in answers to several scans.
TEST_F(Finding, ABrowserListsEveryGameOfALongListAndDropsOneThatTheTrackerNoLongerLists)
{
    constexpr int GAMES = 163;
    // The tracker's spans and questions go by the system's clock, so the browser scans as often as the game does on
    // it, and the list takes a few scans of real time. A bound for a hang, then, and many scans on a busy machine.
    constexpr std::chrono::minutes BOUND{3};
    party.in_real_time = true;
    TrackedGames games(party.network, GAMES);
    Peer& guest = party.add_peer({"-tracker_hostaddr", games.tracker_host()});
    games.wait_until_listed();
    party.open_browser(guest);
    // The games answer at every frame, well within the second that the tracker gives an answer.
    const auto run_until = [&](const std::function<bool()>& condition) {
        return wait_until(
            [&] {
                games.answer_questions();
                party.step(FRAME_MS);
                return condition();
            },
            BOUND);
    };
    ASSERT_TRUE(run_until([&] { return listed_games(guest).size() == GAMES; })) << listed_games(guest).size();

    games.withdraw(77);
    ASSERT_TRUE(run_until([&] { return listed_games(guest).size() == GAMES - 1; })) << listed_games(guest).size();
    EXPECT_FALSE(listed_games(guest).contains(77));
    const std::vector<int> answers = games.answers();
    ASSERT_TRUE(run_until([&] { return games.each_answered_since(answers, 2); })) << "asked twice more";
    EXPECT_EQ(listed_games(guest).size(), GAMES - 1) << "the others stay";
}

TEST_F(Finding, OneWhoIsNotChosenIsToldSoAndTheOthersPlay)
{
    Peer& host = party.add_peer();
    party.open_game(host);
    for (int i = 0; i < 3; ++i) {
        Peer& guest = party.add_peer();
        party.call_host(guest);
        party.accept_welcome(guest);
    }
    party[1].press(KEY_ESC); // gives up, so that the later ones move down twice
    party.run_until("the withdrawal", [&] { return host.shows("dirk") && !host.shows("ben"); });
    host.press(KEY_SPC);
    host.press(KEY_ENTER);

    party.run_until_shown(party[2], "did not let you into the game");
    party.run_until("the level", [&] { return host.is_playing() && party[3].is_playing(); });
    EXPECT_EQ(number_of(party[3]), 1);
    EXPECT_EQ(host.ask([] { return N_players; }), 2);
}

} // namespace
