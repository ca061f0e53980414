// The ways to a game on another machine. All the other tests here go by address.
#include "engine/os/udp.h"
#include "engine/platform/key_codes.h"
#include "game/net/game_info.h"
#include "game/net/info_packets.h"
#include "game/net/sockets.h"
#include "play/multiplayer/views.h"

#include <chrono>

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

    // In real time, since that is what a look-up would cost.
    std::chrono::steady_clock::duration timed_step()
    {
        const auto start = std::chrono::steady_clock::now();
        party.step(FRAME_MS);
        return std::chrono::steady_clock::now() - start;
    }

    static constexpr int FRAME_MS = 50;
    LanParty party{FRAME_MS};
};

template <typename Value>
Value median(std::vector<Value> values)
{
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
}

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
        std::vector<std::chrono::steady_clock::duration> times;
        for (int i = 0; i < 10; ++i) {
            udp_netgame_info_lite info;
            info.GameID = ++games;
            info.game_name = "far";
            info.num_connected = 1;
            tracker->send(PacketBytes(TrackerListing{host, UDP_PORT_DEFAULT, info}).view(), request->from);
            times.push_back(timed_step());
        }
        return times;
    };
    std::vector numeric = steps_after_listings("10.0.0.9");
    const auto named = median(steps_after_listings(std::string(56, 'x') + ".org"));
    std::ranges::copy(steps_after_listings("10.0.0.9"), std::back_inserter(numeric));
    // A look-up would cost seconds; no more than one frame is allowed, beyond a step whose listings give numbers.
    EXPECT_LT(named - median(numeric), std::chrono::milliseconds(FRAME_MS));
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
