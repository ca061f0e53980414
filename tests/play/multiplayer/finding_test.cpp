// The ways to a game on another machine. All the other tests here go by address.
#include "engine/platform/key_codes.h"
#include "game/net/game_info.h"
#include "game/net/sockets.h"
#include "play/multiplayer/views.h"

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

    LanParty party;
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
