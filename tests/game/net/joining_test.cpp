// Finding a game, forming it, starting its level in step, and entering it later.
#include "engine/fixmath/random.h"
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "game/assets/clips.h"
#include "game/assets/text.h"
#include "game/assets/textures.h"
#include "game/multi/object_numbers.h"
#include "game/multi/players.h"
#include "game/net/connect.h"
#include "game/net/dispatch.h"
#include "game/net/game_info.h"
#include "game/net/late_join.h"
#include "game/net/mine_changes.h"
#include "game/net/packet_log.h"
#include "game/net/roster.h"
#include "game/net/sockets.h"
#include "game/net/tracker.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/state/net_scores.h"
#include "game/state/player_config.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/segment.h"
#include "net_fixture.h"
#include "support/child_process.h"
#include "support/hud_messages.h"

#include <array>
#include <regex>
#include <set>
#include <span>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Shared helpers for the tests of asking, listing and syncing. Packets that the game sends pile up
// in network.sent, and sent_to takes out those it returns, so asking twice for the same packets
// finds only what was sent in between.
class Joining : public NetTest {
protected:
    void ask(int machine) { receive(machine, to_bytes(request_of(machine))); }

    // Runs until the machine has been sent its sync, which is left in network.sent.
    bool run_until_sync(int machine)
    {
        // Matches on the address and the first byte, which holds the packet's type, and leaves the
        // packet where it is so that sync_for can still take it.
        const auto is_sync = [&](const FakeNetwork::Sent& packet) {
            return packet.to == address_of(machine) && packet.data[0] == UPID_SYNC;
        };
        // The search covers everything still in network.sent, so an old sync that nobody took
        // would end the run at once. A test that waits for a repeated sync must first take the
        // earlier one.
        return game.run_until([&] { return std::ranges::any_of(network.sent, is_sync); }, 5);
    }

    // Throws when no sync was sent or it can't be read, so run_until_sync should have succeeded
    // first. The call uses up the syncs waiting for that machine.
    GameInfo sync_for(int machine) { return read_game_info(sent_to(machine, UPID_SYNC).at(0), rules).value(); }

    // Opens an empty browser that has asked the tracker for its list, and gives that request.
    FakeNetwork::Sent browse_tracker()
    {
        // The tracker's address has to be set before net_udp_init, and the list is emptied so that
        // games from an earlier test can't be counted.
        GameArg.tracker_hostaddr = "localhost";
        net_udp_init();
        net_udp_clear_game_list();
        udp_open_socket(UDP_GAME_SOCKET, UDP_PORT_DEFAULT);
        udp_tracker_reqgames();
        // The first packet is a list request. Its from_port is where the tracker's answers must be
        // delivered, and its to is the address that they must come from.
        return network.sent.at(0);
    }

    // The numbers of the browser's games, in the order of its list.
    static std::vector<int> listed_ids()
    {
        std::vector<int> listed;
        for (const udp_listed_game& game : Active_udp_games)
            listed.push_back(game.info.GameID);
        return listed;
    }

    // The recorded screens hold their text without blanks, so a game text must be squeezed the
    // same way before it is searched for there. Only spaces and newlines go.
    static std::string without_blanks(int text_id)
    {
        std::string text = game_text(text_id);
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    }
};

TEST_F(Joining, TheHostAnswersOnlyItsOwnVersion)
{
    // Whatever was sent while the game formed is thrown away, so that the check for an empty
    // network.sent below concerns the two requests alone.
    form_game(1);
    network.sent.clear();
    receive(STRANGER, to_bytes(InfoRequest{.protocol = 2944}));
    receive(STRANGER, to_bytes(InfoRequest{.lite = true, .version = {0, 58, 2}}));
    // Two requests with a foreign version bring one refusal between them. As sent_to removes it,
    // the empty list that follows proves that the other was met with silence.
    EXPECT_THAT(sent_to(STRANGER, UPID_VERSION_DENY), SizeIs(1));
    EXPECT_THAT(network.sent, IsEmpty());

    // A request with the default fields matches the host's version and is answered in full. The
    // isyou mark is set for whoever asked, here player 1 and not the host's own entry.
    receive(1, to_bytes(InfoRequest{}));
    const netgame_info info = read_game_info(sent_to(1, UPID_GAME_INFO).at(0), {}).value().game;
    EXPECT_FALSE(info.players[0].isyou);
    EXPECT_TRUE(info.players[1].isyou);
}

TEST_F(Joining, ATimedGameInvitesNobodyInItsLastHalfMinute)
{
    rules.PlayTimeAllowed = 1;
    host_game(1);
    // The last half minute begins after 270 seconds, so a PlayTimeAllowed of 1 amounts to 300
    // seconds. At exactly 270 the game still reports itself as playing, and at 271 as ending.
    for (const auto& [time, status] : {std::pair{270_fix, NETSTAT_PLAYING}, {271_fix, NETSTAT_ENDLEVEL}}) {
        ThisLevelTime = time;
        receive(STRANGER, to_bytes(InfoRequest{.lite = true}));
        EXPECT_EQ(read_lite_info(sent_to(STRANGER, UPID_GAME_INFO_LITE).at(0))->game_status, status);
    }
}

TEST_F(Joining, TheListKeepsOneLineAGameFromTheLanAndTheTracker)
{
    GameArg.tracker_hostaddr = "localhost";
    net_udp_init();
    udp_open_socket(UDP_GAME_SOCKET, UDP_PORT_DEFAULT);
    udp_netgame_info_lite info;
    info.game_name = "Duel";
    info.num_connected = 1;
    receive(1, to_bytes(info));
    // The same game number under a name that differs only in its case counts as the same game, so
    // the second packet replaces the line and its address instead of adding one.
    info.game_name = "DUEL";
    receive(2, to_bytes(info));
    ASSERT_THAT(Active_udp_games, SizeIs(1));
    EXPECT_EQ(Active_udp_games[0].info.game_addr, address_of(2));
    // A game that reports nobody connected is taken off the list.
    info.num_connected = 0;
    receive(2, to_bytes(info));
    EXPECT_THAT(Active_udp_games, IsEmpty());

    udp_tracker_reqgames();
    const FakeNetwork::Sent request = network.sent.at(0);
    info.num_connected = 1;
    note_screens();
    // This listing reaches the right port but comes from an address other than the tracker's, so
    // it must be ignored. Its port 5001 tells it from the genuine one with 5002.
    network.deliver(request.from_port, address_of(STRANGER), to_bytes(TrackerListing{"10.0.0.9", 5001, info}));
    info.GameID = 1;
    network.deliver(request.from_port, request.to, to_bytes(TrackerListing{"10.0.0.9", 5002, info}));
    net_udp_listen();
    ASSERT_THAT(Active_udp_games, SizeIs(1));
    // 0x0A000009 is 10.0.0.9. The address is the one named inside the listing, not that of the
    // tracker which sent it.
    EXPECT_EQ(Active_udp_games[0].info.game_addr, (os::SocketAddress{0x0A000009, 5002}));
    EXPECT_EQ(screens, "");

    // A thousand different numbers are offered and the list stops growing at 900 entries.
    for (info.GameID = 0; info.GameID < 1000; ++info.GameID)
        net_udp_list_game(info);
    EXPECT_THAT(Active_udp_games, SizeIs(900));
}

TEST_F(Joining, AGameOfTheLocalNetworkTakesNoneOfTheTrackersPlaces)
{
    udp_netgame_info_lite info;
    info.num_connected = 1;
    info.game_name = "Next door";
    net_udp_list_game(info);
    info.game_name = "Far away";
    // Every game has its own number and port, so none can merge with another. The loop offers
    // exactly as many as the tracker may fill.
    for (info.GameID = 1; info.GameID <= static_cast<int>(UDP_MAX_NETGAMES); ++info.GameID) {
        info.game_addr = {0x0A000009, static_cast<std::uint16_t>(5000 + info.GameID)};
        net_udp_list_game(info, ListedBy::tracker);
    }
    EXPECT_THAT(Active_udp_games, SizeIs(UDP_MAX_NETGAMES + 1));
    // The last game offered is the one that would be missing if the local game had used up one of
    // the tracker's places.
    EXPECT_THAT(listed_ids(), Contains(static_cast<int>(UDP_MAX_NETGAMES)));
}

// The tracker may send part of its list for each request, going on where it stopped at the next.
TEST_F(Joining, TheTrackersGamesStayListedUntilARoundOfItsListHasGoneByWithoutThem)
{
    const FakeNetwork::Sent request = browse_tracker();
    udp_netgame_info_lite info;
    info.num_connected = 1;
    // Delivers one batch of listings and reads them in a single pass. The tracker's place in its
    // list carries over from one call to the next, so the order of the calls below matters.
    const auto listed_after = [&](const std::vector<int>& listing) {
        for (const int id : listing) {
            info.GameID = id;
            network.deliver(request.from_port, request.to, to_bytes(TrackerListing{"10.0.0.9", 5000, info}));
        }
        net_udp_listen();
        return listed_ids();
    };
    info.GameID = 9;
    // Game 9 never appears in a listing, yet stays through every round, because the tracker's
    // rounds only decide about the tracker's own games.
    receive(2, to_bytes(info)); // from the local network

    // Over all calls the numbers come as 1, 2, 3, 1, 2, 1, 2, 1, 2. A number that comes again
    // closes a round: the second 1 closes the round 1, 2, 3, and the third 1 closes the round 1,
    // 2, in which 3 was absent, so 3 goes then and not before.
    EXPECT_THAT(listed_after({1, 2}), ElementsAre(9, 1, 2));
    EXPECT_THAT(listed_after({3, 1}), ElementsAre(9, 1, 2, 3));
    EXPECT_THAT(listed_after({2}), ElementsAre(9, 1, 2, 3)) << "the round 1, 2 has not ended yet";
    EXPECT_THAT(listed_after({1}), ElementsAre(9, 1, 2));
    EXPECT_THAT(listed_after({2, 1, 2}), ElementsAre(9, 1, 2));
}

// Anybody can have the tracker list a game of its own under the number and name of another's.
TEST_F(Joining, AGameThatTheTrackerListsTwiceFromTwoPlacesHidesNoOther)
{
    const FakeNetwork::Sent request = browse_tracker();
    udp_netgame_info_lite info;
    info.num_connected = 1;
    struct Listing {
        int id;
        std::uint16_t port;
    };
    // Game 7 from its host's port, and from an impostor's.
    const std::array<Listing, 5> round = {{{1, 5001}, {7, 5007}, {2, 5002}, {7, 6007}, {3, 5003}}};
    // Sends the listings under their own ports, so that both games numbered 7 look the same except
    // for where they are.
    const auto list = [&](std::span<const Listing> listings) {
        for (const Listing& listing : listings) {
            info.GameID = listing.id;
            network.deliver(request.from_port, request.to, to_bytes(TrackerListing{"10.0.0.9", listing.port, info}));
        }
        net_udp_listen();
    };
    // If the impostor's 7 were taken as the start of a new round, the stretch 7, 3, 1 would close
    // at the next 7 without game 2, and the final list would lack it.
    list(round);
    list(round);
    // Stops partway through the third round, just after the first 7, which is where such a
    // mistaken round would have closed.
    list(std::span(round).first(2));
    EXPECT_THAT(listed_ids(), UnorderedElementsAre(1, 2, 3, 7));
}

// The tracker sends a browser that it does not know one game for its first request.
TEST_F(Joining, AScanAsksTheTrackerTwiceSoThatAFirstScanSeesEveryGame)
{
    GameArg.tracker_hostaddr = "localhost";
    net_udp_init();
    // A single call must send both requests, and they must be identical.
    udp_tracker_reqgames();
    ASSERT_THAT(network.sent, SizeIs(2));
    for (const FakeNetwork::Sent& request : network.sent) {
        EXPECT_EQ(request.to, TrackerSocket);
        EXPECT_EQ(request.data, to_bytes(TrackerListRequest{}));
    }
}

// A name could take seconds to look up, and anyone can send from the tracker's address.
TEST_F(Joining, ATrackerListingIsTakenOnlyWithANumericAddress)
{
    GameArg.tracker_hostaddr = "localhost";
    // The log is the only place where the reason for a drop shows, since the list stays empty
    // whatever the reason was.
    GameArg.netlog = true;
    net_udp_init();
    udp_tracker_reqgames();
    const FakeNetwork::Sent request = network.sent.at(0);
    network.hosts[std::string(60, 'h')] = 0x0A000009;
    udp_netgame_info_lite info;
    info.num_connected = 1;
    // Each entry breaks the plain four-number form in its own way: a name, a number above 255, a
    // leading zero that some parsers read as octal, three parts, a trailing blank, and a name
    // longer than an address can be.
    const std::vector<std::string> names = {"localhost", "10.0.0.256", "010.0.0.9",
                                            "10.0.9",    "10.0.0.9 ",  std::string(60, 'h')};
    for (const std::string& host : names) {
        network.deliver(request.from_port, request.to, to_bytes(TrackerListing{host, 5000, info}));
        net_udp_listen();
        EXPECT_THAT(Active_udp_games, IsEmpty()) << host;
    }
    // The log is closed before it is read, so that everything written to it is in the file.
    net_log_close();
    const std::string log = game.files.read_text("netlog.txt");
    const std::string reason = "Dropped UPID_TRACKER_INCGAME: the game's address is not a numeric IPv4 address\n";
    std::size_t drops = 0;
    // Counts the occurrences one by one, starting each search just past the start of the last
    // match. The total must equal the number of names, so every refusal had this reason.
    for (std::size_t at = log.find(reason); at != std::string::npos; at = log.find(reason, at + 1))
        ++drops;
    EXPECT_EQ(drops, names.size());
}

TEST_F(Joining, ATakenTrackerPortIsPassedOverAndASilentTrackerGivenUp)
{
    GameArg.tracker_hostaddr = "localhost";
    // With the seed fixed, the first random number is known and another socket takes that port.
    // Seeding again with 1 makes the tracker's socket try the same port first, so it has to move
    // on to a later one without a message.
    d_srand(1);
    const std::unique_ptr<os::UdpSocket> other_copy = network.create_socket();
    other_copy->bind(static_cast<std::uint16_t>(d_rand()));
    d_srand(1);
    note_screens();
    EXPECT_TRUE(udp_tracker_init());
    EXPECT_EQ(screens, "");

    rules.Tracker = 1;
    host_game(0);
    note_screens();
    // The silence is still tolerated after 11 seconds and given up by 13, when a message appears
    // and tracking is switched off while the game itself goes on.
    game.run_seconds(11);
    EXPECT_EQ(screens, "");
    game.run_seconds(2);
    EXPECT_THAT(screens, HasSubstr("Noresponsefromtracker!"));
    EXPECT_FALSE(Netgame.Tracker);
}

TEST_F(Joining, APortBeyondSixteenBitsIsRefusedRatherThanCut)
{
    note_screens();
    // Cut to sixteen bits, 70000 would become 4464 and open a port that nobody asked for. In the
    // same way, -1 would turn into 65535.
    EXPECT_FALSE(udp_open_socket(UDP_GAME_SOCKET, 70000));
    EXPECT_FALSE(udp_socket_is_open(UDP_GAME_SOCKET));
    EXPECT_FALSE(udp_dns_filladdr("127.0.0.1", 70000));
    EXPECT_FALSE(udp_dns_filladdr("127.0.0.1", -1));
    EXPECT_THAT(screens, HasSubstr("Port:70000"));
    EXPECT_THAT(screens, HasSubstr("Couldnotresolveaddress"));
}

TEST_F(Joining, ThoseWhoStayWhenOneWithdrawsGetTheirOwnSyncsAndDifferentPlaces)
{
    rules.AllowPreferredColors = 1;
    // Nine machines ask and machine 3 asks again. The game holds eight with the host, so machines
    // 1 to 7 are in, and the repeated request must not take a second place.
    form_game(9);
    ask(3);
    ASSERT_EQ(N_players, 8);
    // A quit is a request with another type, so it carries the token by which the host knows who
    // is leaving.
    udp_sequence_packet quit = request_of(1);
    quit.type = UPID_QUIT_JOINING;
    receive(1, to_bytes(quit));
    ASSERT_TRUE(StartNewLevel(1));

    EXPECT_THAT(sent_to(1, UPID_SYNC), IsEmpty());
    std::set<int> places;
    std::set<std::pair<int, int>> colors;
    for (int machine = 2; machine <= 7; ++machine) {
        const GameInfo sync = sync_for(machine);
        // With machine 1 gone, the others move down by one: machine 2 is now player 1, and machine
        // 7 is player 6.
        const netplayer_info& entry = sync.game.players[machine - 1];
        EXPECT_EQ(sync.tokens->player, token_of(machine));
        EXPECT_EQ(sync.tokens->game, netgame_token);
        EXPECT_TRUE(entry.isyou);
        // Entry 7 lies beyond the last player after the move, and must not keep a mark from before
        // it.
        EXPECT_FALSE(sync.game.players[7].isyou);
        places.insert(sync.game.locations[machine - 1]);
        colors.emplace(entry.shipcolor, entry.missilecolor);
    }
    // Six machines must have six different starting places, and likewise six different pairs of
    // colors. A set drops duplicates, so any clash makes it smaller.
    EXPECT_THAT(places, SizeIs(6));
    EXPECT_THAT(colors, SizeIs(6));
}

TEST_F(Joining, AHostWhoTakesLongOverTheTeamsLosesNobody)
{
    form_game(1);
    // Machine 1 sends nothing for 20 seconds. Its silence while the game forms must not cost it
    // its place.
    game.run_seconds(20);
    ASSERT_TRUE(StartNewLevel(1));
    EXPECT_THAT(sent_to(1, UPID_SYNC), SizeIs(1));
    EXPECT_EQ(Players[1].connected, CONNECT_PLAYING);
}

TEST_F(Joining, AClientTakesItsNumberPlaceAndScoresFromTheSyncOnce)
{
    GameInfo info = game_of_machine_0(3, 2);
    // Gives player 2 the starting place 5, so that mixing up player number and place would show in
    // the segment checked below.
    std::swap(info.game.locations[2], info.game.locations[5]);
    info.game.kills[2][0] = info.game.player_kills[2] = 4;
    // The kills in the sync were made before, and must not be added to the pilot's lifetime count
    // a second time.
    PlayerCfg.LifetimeKills = 10;
    ASSERT_TRUE(join_game(info.game, [&] { send_sync(info); }));

    const udp_sequence_packet request = read_sequence_packet(sent_to(0, UPID_REQUEST).at(0)).value();
    EXPECT_EQ(request.token, my_player_token);
    EXPECT_EQ(request.state, 1);
    EXPECT_EQ(Player_num, 2);
    EXPECT_EQ(Players[1].callsign, "pilot1");
    EXPECT_EQ(netgame_token, HOSTS_TOKEN);
    EXPECT_EQ(ConsoleObject->segnum, Player_init[5].segnum);
    EXPECT_EQ(kill_matrix[2][0], 4);
    EXPECT_EQ(PlayerCfg.LifetimeKills, 10);

    // The sync still says 4 kills. Had a repeated sync been applied during play, it would have put
    // the 5 back to 4.
    kill_matrix[2][0] = 5;
    send_sync(info);
    game.run_frames(1);
    EXPECT_EQ(kill_matrix[2][0], 5);
}

TEST_F(Joining, AFailedJoinSaysWhyAndLeavesThePilotAsItWas)
{
    const GameInfo info = game_of_machine_0(3, 2);
    // Builds a sync that is right except for the chosen token or checksum. The checksum is cut to
    // sixteen bits, so one more than 65535 wraps to 0 and still differs.
    const auto sync_with = [&](Token token, int checksum) {
        GameInfo sync{info.game, SyncTokens{token, HOSTS_TOKEN}};
        sync.game.segments_checksum = static_cast<std::uint16_t>(checksum);
        arrive(0, to_bytes(sync));
    };
    // Each case pairs what the host sends with text that must show up on a screen. The last two,
    // where this machine is given number 7 in a game of three or the host's number 0, have an
    // empty text, which matches anything, so only the failure itself is checked.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] {
             arrive(0, to_bytes(DumpPacket{my_player_token, DUMP_FULL}));
         },
         without_blanks(TXT_REFUSED_FULL)},
        {[&] { sync_with(my_player_token, my_segments_checksum + 1); }, without_blanks(TXT_LEVEL_MISMATCH)},
        {[&] { sync_with(my_player_token + 1, my_segments_checksum); }, "pilot0"},
        {[&] { send_sync(game_of_machine_0(3, 7)); }, ""},
        {[&] { send_sync(game_of_machine_0(3, 0)); }, ""},
    };
    note_screens();
    GameArg.netlog = true;
    for (const auto& [answer, shown] : cases) {
        screens.clear();
        EXPECT_FALSE(join_game(info.game, answer));
        EXPECT_THAT(screens, HasSubstr(shown));
        // Whatever the reason, the joiner tells the host once that it is leaving, and the pilot's
        // name and single-player state come back.
        EXPECT_THAT(sent_to(0, UPID_QUIT_JOINING), SizeIs(1));
        EXPECT_EQ(local_player().callsign, WholeGame::PILOT);
        EXPECT_FALSE(is_multiplayer());
    }
    net_log_close();
    const std::string log = game.files.read_text("netlog.txt");
    std::smatch tokens;
    // The two numbers are compared instead of merely found, which shows that the log has them the
    // right way round: the token received was one more than the one expected.
    ASSERT_TRUE(std::regex_search(
        log, tokens, std::regex("Dropped UPID_SYNC: player token incorrect; received ([0-9]+), expected ([0-9]+)\n")));
    // The cast back to Token lets the subtraction wrap as the addition did, should the expected
    // token be the largest one.
    EXPECT_EQ(static_cast<Token>(std::stoul(tokens[1]) - 1), std::stoul(tokens[2]));
}

TEST_F(Joining, AnAttemptEndsAtAVersionRefusalOrAfterTenSilentSeconds)
{
    net_udp_init();
    udp_open_socket(UDP_GAME_SOCKET, UDP_PORT_DEFAULT);
    note_screens();
    for (const bool refused : {true, false}) {
        JoinAttempt attempt = net_udp_begin_join_attempt(address_of(0));
        if (refused)
            arrive(0, to_bytes(VersionRefusal{{0, 59, 0}, 3000}));
        // Each call moves the attempt on a little, and the loop ends when its state returns to
        // none. The call returns false throughout, since neither pass leads to a game.
        while (attempt.state != JoinAttempt::State::none) {
            EXPECT_FALSE(net_udp_game_connect(attempt));
            game.run_frames(1);
        }
        EXPECT_THAT(screens, HasSubstr(refused ? "Hostgameversion:0.59.0Hostgameprotocol:3000" : "Noresponsebyhost"));
    }
}

TEST_F(Joining, ARunningGameRefusesWithTheReason)
{
    // The host and machine 1 fill a game of two, so the next to ask finds it full.
    rules.max_players = 2;
    host_game(1);
    // Machine 1 is already playing, so its request gets no answer at all.
    ask(1);
    EXPECT_THAT(network.sent, IsEmpty());
    ask(2);
    EXPECT_EQ(dump_for(2), DUMP_FULL);
    // The conditions pile up and none is undone, so the answers also show which reason wins:
    // closed over full, wrong level over closed, and a destroyed reactor over them all.
    Netgame.game_flags = NETGAME_FLAG_CLOSED;
    ask(2);
    EXPECT_EQ(dump_for(2), DUMP_CLOSED);
    Current_level_num = 2;
    ask(2);
    EXPECT_EQ(dump_for(2), DUMP_LEVEL);
    Control_center_destroyed = true;
    ask(2);
    EXPECT_EQ(dump_for(2), DUMP_ENDLEVEL);
}

// One who missed a level's sync asks with the game's token, which everybody who has played knows.
TEST_F(Joining, OneWhoAsksWithTheGamesTokenIsRefusedWithItsOwn)
{
    host_game(2);
    multi_disconnect_player(1);
    udp_sequence_packet request = request_of(1);
    request.token = netgame_token;
    // In a request, state is the level the asker is on. Asking for level 2 while the host plays
    // level 1 is refused.
    request.state = 2;
    receive(1, to_bytes(request));
    EXPECT_EQ(dump_for(1), DUMP_LEVEL);
}

// Between levels as during one, a kicked player who asks again is told no, with her own token.
TEST_F(Joining, AKickedPlayerWhoAsksBetweenLevelsIsRefused)
{
    host_game(2);
    net_udp_kick_player(1);
    // Removes what the kick itself sent, so that the refusals below are answers to the new
    // requests.
    network.sent.clear();
    Network_status = NETSTAT_WAITING;
    // The kick must hold whichever token is used: her own, or the game's, which she learned while
    // playing.
    for (const Token token : {token_of(1), netgame_token}) {
        udp_sequence_packet request = request_of(1);
        request.token = token;
        receive(1, to_bytes(request));
        EXPECT_EQ(dump_for(1), DUMP_NOT_SELECTED);
        EXPECT_EQ(Players[1].connected, CONNECT_DISCONNECTED);
    }
}

// Anybody can send one from there, and a refusal would take that player out of the game.
TEST_F(Joining, ARequestFromWhereAPlayerIsIsNeverAnswered)
{
    rules.max_players = 2;
    host_game(1);
    // A stranger's request with an impossible level is sent from player 1's address. From
    // elsewhere it would be refused on each occasion, as the occasions add up: full, reactor
    // destroyed, closed, restricted.
    udp_sequence_packet request = request_of(STRANGER);
    request.state = -1;
    const std::vector<std::function<void()>> occasions = {
        [] {},
        [] { Control_center_destroyed = true; },
        [] { Netgame.game_flags = NETGAME_FLAG_CLOSED; },
        [] { Netgame.RefusePlayers = 1; },
    };
    for (const auto& occasion : occasions) {
        occasion();
        receive(1, to_bytes(request));
        EXPECT_THAT(network.sent, IsEmpty());
        EXPECT_EQ(Players[1].connected, CONNECT_PLAYING);
    }
}

TEST_F(Joining, OneWhoComesBackKeepsItsScoreAndANewcomerTakesTheLongestVacantSlot)
{
    rules.max_players = 4;
    host_game(3);
    // Players 1 and 3 are heard from once more while player 2 is silent. Both 1 and 2 are then
    // disconnected at the same moment, so what makes slot 2 the longest vacant is when its player
    // was last heard.
    run_with({1, 3}, 0.1);
    Players[1].net_kills_total = Players[2].net_kills_total = 5;
    multi_disconnect_player(1);
    multi_disconnect_player(2);

    // The host serves one joiner at a time. Machine 1 asks second and gets no objects until the
    // stranger is done.
    ask(STRANGER);
    ask(1);
    ASSERT_TRUE(run_until_sync(STRANGER));
    EXPECT_THAT(sent_to(1, UPID_OBJECT_DATA), IsEmpty());
    // The newcomer starts slot 2 at zero instead of inheriting the 5 kills of the player who had
    // it.
    EXPECT_EQ(sync_for(STRANGER).game.player_kills[2], 0);

    ASSERT_TRUE(run_until_sync(STRANGER)) << "repeated until a position confirms it";
    EXPECT_THAT(sent_to(3, UPID_ADDPLAYER), IsEmpty());
    receive(STRANGER, to_bytes(position_of(2)));
    // In this packet state is the number of the player who was added, not a level as in a request.
    EXPECT_EQ(read_sequence_packet(sent_to(3, UPID_ADDPLAYER).at(0))->state, 2);
    game.run_seconds(0.2);
    udp_sequence_packet from_later_level = request_of(1);
    from_later_level.token = netgame_token;
    receive(1, to_bytes(from_later_level));
    ASSERT_TRUE(run_until_sync(1));
    const GameInfo sync = sync_for(1);
    EXPECT_EQ(sync.game.player_kills[1], 5);
    // Though the request came with the game's token, the sync is addressed with the token that
    // belongs to this player.
    EXPECT_EQ(sync.tokens->player, token_of(1));
    EXPECT_THAT(sent_to(3, UPID_ADDPLAYER), IsEmpty());
}

// A copy of the game on the host's machine may come over loopback once and by the machine's address the next time;
// elsewhere the same port says nothing.
TEST_F(Joining, OneWhoComesBackByTheOtherWayToTheHostsMachineKeepsItsSlot)
{
    rules.max_players = 4;
    host_game(2);
    Players[1].net_kills_total = 5;
    multi_disconnect_player(1);
    multi_disconnect_player(2);
    udp_sequence_packet request = request_of(1);
    request.token = netgame_token;
    // receive uses a machine's usual address, so packets from any other address are delivered by
    // hand.
    const auto send_from = [&](const os::SocketAddress& from) {
        network.deliver(UDP_PORT_DEFAULT, from, to_bytes(request));
        net_udp_listen();
    };

    const os::SocketAddress loopback{0x7F000001, UDP_PORT_DEFAULT};
    // Asks, notes which slot the host chose, and quits at once, so that the host is free for the
    // next request.
    const auto takes_slot = [&](const os::SocketAddress& from) {
        request.type = UPID_REQUEST;
        send_from(from);
        const int slot = Late_joiner.player_num;
        request.type = UPID_QUIT_JOINING;
        send_from(from);
        return slot;
    };
    // Player 1 played from another machine, so neither a third machine nor the host's own is that player.
    EXPECT_EQ(takes_slot(address_of(STRANGER)), 3);
    EXPECT_EQ(takes_slot(loopback), 3);

    // Now player 1's address is one of the host's own, so loopback leads to the same machine. With
    // the same port, that makes the asker player 1.
    network.own_hosts = {address_of(1).host};
    request.type = UPID_REQUEST;
    send_from(loopback);
    EXPECT_EQ(Late_joiner.player_num, 1);
    const auto is_sync = [&](const FakeNetwork::Sent& packet) { return packet.data[0] == UPID_SYNC; };
    ASSERT_TRUE(game.run_until([&] { return std::ranges::any_of(network.sent, is_sync); }, 5));
    // The sync goes to the loopback address that asked, which is not the address the player had
    // before.
    const GameInfo sync = read_game_info(network.take(loopback, UPID_SYNC).at(0), rules).value();
    EXPECT_TRUE(sync.game.players[1].isyou);
    EXPECT_EQ(sync.game.player_kills[1], 5);
}

// Anybody can ask from an address that is not its own, or send again a request that it saw long ago; only the machine
// at the address receives the sync, whose game token its first position carries.
TEST_F(Joining, AJoinerIsTakenInOnlyOnceItsFirstPositionShowsThatItHadItsSync)
{
    host_game(2);
    ask(STRANGER);
    ASSERT_TRUE(run_until_sync(STRANGER));
    EXPECT_EQ(N_players, 3);
    EXPECT_THAT(sent_to(1, UPID_ADDPLAYER), IsEmpty());
    EXPECT_THAT(take_hud_messages(), Not(Contains(HasSubstr("pilot9"))));

    // The right address with the joiner's own token is not enough, nor is the game's token from
    // another player's address. Both must be right together.
    PositionPacket guessed = position_of(3);
    guessed.token = token_of(STRANGER);
    receive(STRANGER, to_bytes(guessed));
    receive(1, to_bytes(position_of(3)));
    EXPECT_EQ(N_players, 3);

    receive(STRANGER, to_bytes(position_of(3)));
    EXPECT_EQ(N_players, 4);
    EXPECT_EQ(Players[3].connected, CONNECT_PLAYING);
    EXPECT_EQ(read_sequence_packet(sent_to(2, UPID_ADDPLAYER).at(0))->state, 3);
}

std::vector<int> listed_players()
{
    const KillList list = multi_get_kill_list();
    return {list.begin(), list.end()};
}

// Anybody can ask to join a forming game from any address, but only the machine there receives the level's sync.
TEST_F(Joining, OneWhoNeverAnswersTheLevelsSyncIsNeverListedAndGoesWithoutAWord)
{
    form_game(2);
    ASSERT_TRUE(StartNewLevel(1));
    network.sent.clear();
    take_hud_messages();
    // Only machine 1 sends positions. Machine 2 counts as connected for now, but doesn't appear in
    // the kill list until it is heard.
    run_with({1}, 1);
    EXPECT_EQ(Players[2].connected, CONNECT_PLAYING);
    EXPECT_THAT(listed_players(), UnorderedElementsAre(0, 1));

    run_with({1}, 10);
    EXPECT_EQ(Players[2].connected, CONNECT_DISCONNECTED);
    EXPECT_EQ(Players[1].connected, CONNECT_PLAYING);
    // The sync is repeated a few times within these ten seconds, and no longer once the machine
    // has been given up.
    EXPECT_THAT(sent_to(2, UPID_SYNC), SizeIs(testing::AllOf(testing::Ge(1U), testing::Le(5U))));
    EXPECT_THAT(listed_players(), UnorderedElementsAre(0, 1));
    EXPECT_THAT(take_hud_messages(), IsEmpty());
    run_with({1}, 5);
    EXPECT_THAT(sent_to(2, UPID_SYNC), IsEmpty());
}

// A client cannot tell a phantom in its sync from a player whose first position is on the way.
TEST_F(Joining, AClientListsAnotherPlayerOnlyOnceItIsHeardAndLetsOneWhoNeverIsGoQuietly)
{
    rules.ZorvaProtocol = 0;
    ASSERT_TRUE(join_game(4, 1));
    take_hud_messages();
    // Player 2 is heard just once and player 3 never, which is the difference that the rest of the
    // test turns on.
    receive(0, to_bytes(position_of(2)));
    run_with({0}, 1);
    EXPECT_THAT(listed_players(), UnorderedElementsAre(0, 1, 2));

    std::vector<std::string> news;
    for (int second = 0; second < 20; ++second) {
        run_with({0}, 1);
        // Messages are gathered every second, so that one which has left the screen by the end is
        // still counted.
        std::ranges::copy(take_hud_messages(), std::back_inserter(news));
    }
    EXPECT_EQ(Players[2].connected, CONNECT_DISCONNECTED);
    EXPECT_EQ(Players[3].connected, CONNECT_DISCONNECTED);
    // Player 2 stays in the list after being disconnected, because it was heard. Its departure is
    // announced, that of player 3 isn't.
    EXPECT_THAT(listed_players(), UnorderedElementsAre(0, 1, 2));
    EXPECT_THAT(news, Contains(HasSubstr(Players[2].callsign.c_str())));
    EXPECT_THAT(news, Not(Contains(HasSubstr(Players[3].callsign.c_str()))));
}

// A stranger, and one who left and whose request is sent again from its address.
class SilentJoiner : public Joining, public testing::WithParamInterface<int> {};

TEST_P(SilentJoiner, IsGivenUpAndLeavesNoTrace)
{
    const int joiner = GetParam();
    host_game(2);
    multi_disconnect_player(1);
    take_hud_messages();
    const Token departed_token = player_tokens[1];
    udp_sequence_packet request = request_of(joiner);
    // A token unlike the one stored for player 1, so that a host which took the joiner's token too
    // early would be caught by the comparison below.
    request.token = 0x5EED;
    receive(joiner, to_bytes(request));
    run_with({2}, 10);

    EXPECT_THAT(sent_to(joiner, UPID_SYNC), SizeIs(testing::AllOf(testing::Ge(1U), testing::Le(6U))));
    EXPECT_THAT(sent_to(joiner, UPID_OBJECT_DATA), Not(IsEmpty()));
    EXPECT_THAT(sent_to(2, UPID_ADDPLAYER), IsEmpty());
    EXPECT_THAT(take_hud_messages(), IsEmpty());
    EXPECT_EQ(N_players, 3);
    // When the joiner uses the address of the player who left, that player's slot must remain as
    // it was, still vacant and with its old token.
    EXPECT_EQ(Players[1].connected, CONNECT_DISCONNECTED);
    EXPECT_EQ(player_tokens[1], departed_token);
    run_with({2}, 5);
    EXPECT_THAT(sent_to(joiner, UPID_SYNC), IsEmpty());

    // The host must be free again after giving up, or the silent joiner would block everyone after
    // it.
    ask(3);
    EXPECT_TRUE(run_until_sync(3)) << "the next one is served";
}

INSTANTIATE_TEST_SUITE_P(Joining, SilentJoiner, testing::Values(STRANGER, 1));

// A forger who sees nothing could otherwise always ask first once the host is free.
TEST_F(Joining, OneWhoEchoesThePingOfAHostThatWasBusyGoesFirst)
{
    // The stranger is sent a sync and never confirms it, which keeps the host busy while the
    // forger and machine 3 ask.
    host_game(2);
    ask(STRANGER);
    ASSERT_TRUE(run_until_sync(STRANGER));
    network.sent.clear();
    constexpr int FORGER = STRANGER + 1;
    ask(FORGER);
    ask(3);
    const std::vector<Bytes> pings = sent_to(3, UPID_PING);
    ASSERT_THAT(pings, SizeIs(1));
    ASSERT_THAT(sent_to(FORGER, UPID_PING), SizeIs(1));
    // Sending back the time from the ping proves that machine 3 receives what is sent to its
    // address. The forger gets a ping too but never echoes it.
    receive(3, to_bytes(ClientPong{PROVISIONAL_PLAYER_NUM, read_host_ping(pings[0])->time}));
    // A joiner asks every two seconds, and the forger as often as it likes.
    for (int frame = 0; frame < game.frames_in(6); ++frame) {
        // Machine 3 asks on three frames in six seconds, at 0, 2 and 4, while the forger asks on
        // every one and would win if the first request counted.
        if (frame % game.frames_in(2) == 0)
            arrive(3, to_bytes(request_of(3)));
        arrive(FORGER, to_bytes(request_of(FORGER)));
        run_with({2}, 0);
        game.run_frames(1);
    }
    EXPECT_THAT(sent_to(3, UPID_OBJECT_DATA), Not(IsEmpty()));
    EXPECT_THAT(sent_to(FORGER, UPID_OBJECT_DATA), IsEmpty());
}

// As after a router between has given the machine another port; from another machine the name says nothing.
TEST_F(Joining, OneWhoComesBackFromAnotherPortOfItsMachineTakesItsOwnPlace)
{
    rules.max_players = 4;
    host_game(2);
    multi_disconnect_player(1);
    const os::SocketAddress other_port{address_of(1).host, 5555};
    const auto send_from = [&](ByteView data) {
        network.deliver(UDP_PORT_DEFAULT, other_port, data);
        WholeGame::call(net_udp_listen);
    };
    send_from(to_bytes(request_of(1)));
    EXPECT_EQ(Late_joiner.player_num, 1);
    const auto is_sync = [&](const FakeNetwork::Sent& packet) {
        return packet.to == other_port && packet.data[0] == UPID_SYNC;
    };
    ASSERT_TRUE(game.run_until([&] { return std::ranges::any_of(network.sent, is_sync); }, 5));
    EXPECT_TRUE(read_game_info(network.take(other_port, UPID_SYNC).at(0), rules)->game.players[1].isyou);
    send_from(to_bytes(position_of(1)));
    EXPECT_EQ(N_players, 3);
    EXPECT_EQ(Players[1].connected, CONNECT_PLAYING);
    // The player's stored address follows to the new port, so that later packets reach it there.
    EXPECT_EQ(Netgame.players[1].addr, other_port);
}

// Anybody who has played knows the game's token and the players' addresses.
TEST_F(Joining, AClientTakesADumpOnlyWithItsOwnToken)
{
    ASSERT_TRUE(join_game(3, 2));
    note_screens();
    // A dump with the game's token has no effect, and the same dump with this player's own token
    // ends its game.
    receive(0, to_bytes(DumpPacket{HOSTS_TOKEN, DUMP_KICKED}));
    game.run_frames(2);
    EXPECT_EQ(screens, "");
    EXPECT_TRUE(WholeGame::is_playing());
    receive(0, to_bytes(DumpPacket{my_player_token, DUMP_KICKED}));
    game.run_frames(2);
    EXPECT_THAT(screens, HasSubstr("YouwerekickedbyHost!"));
}

TEST_F(Joining, AQuitWhileTheGameFormsCountsOnlyWithThePlayersToken)
{
    form_game(2);
    udp_sequence_packet quit = request_of(1);
    quit.type = UPID_QUIT_JOINING;
    // No token, the game's token and another player's token must all fail, even though the packet
    // comes from the right address.
    for (const Token forged : {Token{0}, netgame_token, token_of(2)}) {
        quit.token = forged;
        receive(1, to_bytes(quit));
        EXPECT_EQ(N_players, 3) << forged;
    }
    quit.token = token_of(1);
    receive(1, to_bytes(quit));
    EXPECT_EQ(N_players, 2);
}

TEST_F(Joining, ARestrictedGameWaitsForTheHostsKey)
{
    rules.RefusePlayers = 1;
    rules.gamemode = NETGAME_TEAM_ANARCHY;
    host_game(0);
    ask(1);
    EXPECT_THAT(take_hud_messages(), Contains(HasSubstr("pilot1 wants to join")));
    // The host has pressed nothing for 8.5 seconds, so the wait for machine 1 is over and its next
    // request is refused. Machine 2 gets no refusal for asking.
    game.run_seconds(8.5);
    ask(2);
    ask(1);
    EXPECT_EQ(dump_for(1), DUMP_NOT_SELECTED);
    EXPECT_EQ(dump_for(2), std::nullopt);

    ask(2);
    // Alt and 2 admits the waiting player into the second team. Machine 2 becomes player 1, so bit
    // 1 of the team vector is set, which gives 0b10.
    game.input.press(KEY_MOD_ALT + KEY_2);
    game.run_script();
    ask(2);
    ASSERT_TRUE(run_until_sync(2));
    EXPECT_EQ(sync_for(2).game.team_vector, 0b10);
}

TEST_F(Joining, ATransferStartsAgainWhenASentObjectChangesAndStopsWhenTheJoinerQuits)
{
    host_game(0);
    ask(1);
    // The first object has been sent and the last hasn't, so the transfer is caught halfway.
    EXPECT_TRUE(net_udp_objnum_is_past(0));
    EXPECT_FALSE(net_udp_objnum_is_past(Highest_object_index));
    net_udp_restart_object_transfer();
    game.run_frames(2);
    const std::vector<Bytes> packets = sent_to(1, UPID_OBJECT_DATA);
    // The restart makes the transfer begin anew, so both the first and the second packet must open
    // in the same way.
    for (const int index : {0, 1}) {
        ASSERT_THAT(packets.at(index), SizeIs(837));
        EXPECT_EQ(Bytes(packets[index].begin(), packets[index].begin() + 18),
                  (Bytes{11, 1, 0, 0, 0xAB, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0}));
    }

    udp_sequence_packet quit = request_of(1);
    quit.type = UPID_QUIT_JOINING;
    quit.token = netgame_token;
    receive(1, to_bytes(quit));
    game.run_frames(2);
    EXPECT_THAT(sent_to(1, UPID_OBJECT_DATA), Not(IsEmpty())) << "a quit with the game's token, which others know";
    quit.token = token_of(1);
    receive(1, to_bytes(quit));
    game.run_seconds(1);
    EXPECT_THAT(sent_to(1, UPID_OBJECT_DATA), IsEmpty());
}

// The test hosts, keeps what a joiner is sent, and then joins on those packets.
class LateJoin : public Joining {
protected:
    using Census = std::multiset<std::tuple<int, int, int, int, int>>;

    // Leaves the host's state in a form where mistakes show, records it, and closes the game so
    // that this same process can join it afterwards.
    void SetUp() override
    {
        rules.gamemode = NETGAME_ROBOT_ANARCHY;
        host_game(1);
        // The robots must stay where they are, or the segments in the census would no longer agree
        // with the objects that were sent.
        Game_suspended = SUSP_ROBOTS;
        // Leaves a gap among the object numbers, and the next line gives another powerup the name
        // 300 of player 1. A joiner who relied on local numbers would get both wrong.
        obj_delete(object_number(*obj_find_first_of_type(OBJ_POWERUP)));
        map_objnum_local_to_remote(object_number(*obj_find_first_of_type(OBJ_POWERUP)), 300, 1);
        kill_matrix[1][0] = 3;

        // The joiner is this machine's pilot later, and a callsign is only in the game once.
        Players[0].callsign = Netgame.players[0].callsign = "hostess";
        udp_sequence_packet request = request_of(2);
        request.callsign = WholeGame::PILOT;
        receive(2, to_bytes(request));
        ASSERT_TRUE(run_until_sync(2));
        // The census is taken once the sync is out, from the same objects that the packets
        // describe.
        hosts_objects = census();
        object_packets = sent_to(2, UPID_OBJECT_DATA);
        sync = sync_for(2);
        WholeGame::call([] { window_close(Game_wind); });
        Players[0].callsign = WholeGame::PILOT;
    }

    bool join(bool with_sync = true)
    {
        return join_game(sync.game, [this, with_sync] {
            // Each packet is copied, because the token after its type byte is replaced with that
            // of the current attempt. The recorded packets stay usable for another join.
            for (Bytes packet : object_packets) {
                ByteWriter(std::span(packet).subspan(1)).u32(my_player_token);
                arrive(0, packet);
            }
            if (with_sync)
                send_sync(sync);
        });
    }

    // Each object by the name that all machines know it by.
    static Census census()
    {
        // Local slot numbers may differ between machines, so objects are compared by owner and
        // shared number. A multiset keeps duplicates, which shows an object created twice.
        Census objects;
        for (const object& obj : object_slots()) {
            const RemoteObject name = objnum_local_to_remote(object_number(obj));
            if (obj.type == OBJ_POWERUP || obj.type == OBJ_ROBOT || obj.type == OBJ_CNTRLCEN)
                objects.emplace(name.owner, name.objnum, obj.type, obj.id, obj.segnum);
        }
        return objects;
    }

    Census hosts_objects;
    std::vector<Bytes> object_packets;
    GameInfo sync;
};

TEST_F(LateJoin, TheJoinerHasTheHostsObjectsAndScoresEvenWithoutTheEndMarker)
{
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(join());
        EXPECT_EQ(Player_num, 2);
        EXPECT_EQ(census(), hosts_objects);
        EXPECT_EQ(kill_matrix[1][0], 3);
        // A newly allocated object must be an unused one. If the free list were not rebuilt after
        // the transfer, this could hand out a slot that is in use.
        EXPECT_EQ(Objects[obj_allocate()].type, OBJ_NONE);
        WholeGame::call([] { window_close(Game_wind); });
        // Removes the end marker, so the second round has to succeed with the objects and the sync
        // alone.
        object_packets.pop_back();
    }
}

TEST_F(LateJoin, TenLostObjectsAreBorneButNotElevenNorTheStartMarker)
{
    note_screens();
    const std::vector<Bytes> all = object_packets;
    // Raises the number of objects that the end marker says were sent, which looks to the joiner
    // as if that many were lost on the way.
    const auto claim_more = [&](int count) {
        ObjectPacket end = read_object_packet(all.back()).value();
        end.entries[0].owner_objnum += count;
        object_packets.back() = to_bytes(end);
    };
    claim_more(11);
    EXPECT_FALSE(join());
    EXPECT_THAT(screens, HasSubstr(without_blanks(TXT_OBJECTS_INCOMPLETE)));
    EXPECT_FALSE(Network_rejoined);

    // All objects are there and the count is right, but the packet with the start marker is
    // missing, which makes the join fail.
    object_packets.assign(all.begin() + 1, all.end());
    EXPECT_FALSE(join());

    object_packets = all;
    claim_more(10);
    EXPECT_TRUE(join());
}

TEST_F(LateJoin, AJoinWhoseObjectsStopComingGivesUpWithAMessage)
{
    // The wait for the sync is left alone for a minute, and other screens are noted and dismissed.
    constexpr int MOST_WAITING_PASSES = 3000;
    int waiting_passes = 0;
    note_screens();
    const std::function<void()> note_screen = game.answer_screen;
    // Leaves the waiting screen alone for a limited number of passes. After that it is dismissed
    // like any other, so a join that never gave up would fail the test instead of hanging it.
    game.answer_screen = [&] {
        if (Network_status != NETSTAT_WAITING || ++waiting_passes > MOST_WAITING_PASSES)
            note_screen();
    };
    // Only the first two packets arrive and neither the rest nor a sync follows, so the joiner
    // must end the wait itself.
    object_packets.resize(2);
    EXPECT_FALSE(join(false));
    EXPECT_THAT(screens, HasSubstr(without_blanks(TXT_OBJECTS_INCOMPLETE)));
    EXPECT_THAT(sent_to(0, UPID_QUIT_JOINING), SizeIs(1));
}

TEST_F(Joining, TheFirstThirtyTwoMonitorsTravelAsBits)
{
    ASSERT_TRUE(game.start_level(1));
    // Looks for a texture with an effect that has a destroyed picture, since that is what makes a
    // side count as a monitor here.
    const auto monitor = std::ranges::find_if(TmapInfo, [](const tmap_info& texture) {
        return texture.eclip_num != -1 && Effects[texture.eclip_num].dest_bm_num != -1;
    });
    ASSERT_NE(monitor, TmapInfo.end());
    // The extra bit 0x4000 is set in both the intact and the wrecked value, so the conversion must
    // look past it when reading and keep it when writing.
    const auto intact = static_cast<std::int16_t>((monitor - TmapInfo.begin()) | 0x4000);
    const auto wreck = static_cast<std::int16_t>(Effects[monitor->eclip_num].dest_bm_num | 0x4000);
    // Numbers the sides from the first segment on, six to a segment: index 35 is side 5 of segment
    // 5. With a monitor on each of the first 40 sides, the index is also the monitor's number.
    const auto overlay = [](int index) -> std::int16_t& { return Segments[index / 6].sides[index % 6].tmap_num2; };

    for (int index = 0; index < 40; ++index)
        overlay(index) = index == 1 || index == 31 || index == 35 ? wreck : intact;
    // The wrecks at 1 and 31 give bits 1 and 31, hence 0x80000002. The one at 35 lies beyond the
    // 32 bits and must not wrap round to bit 3.
    EXPECT_EQ(net_udp_create_monitor_vector(), 0x80000002U);

    for (int index = 0; index < 40; ++index)
        overlay(index) = intact;
    // Applied to intact monitors, the same number must wreck exactly sides 1 and 31. Side 35 stays
    // intact, as the bits say nothing about it.
    net_udp_process_monitor_vector(0x80000002U);
    for (int index = 0; index < 40; ++index)
        EXPECT_EQ(overlay(index), index == 1 || index == 31 ? wreck : intact) << index;
}

} // namespace
