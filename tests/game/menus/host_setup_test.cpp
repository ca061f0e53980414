/*
 * Plays the host's side of starting a network game, from the setup menu through the choice of
 * players to the first level or the way back out. Steps such as go_to, toggle and dismiss only
 * queue input, and so have to stand before run_setup, which plays them while the menus are open.
 * Joining machines are simulated by packets arriving on a fake network, and the host's answers are
 * taken from it afterwards. Netgame holds the rules that the menus edit, and the pilot's .ngp file
 * carries them from one run to the next.
 */
#include "game/menus/host_setup.h"

#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/net/connect.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/state/game_mode.h"
#include "game/ui/menu_record.h"
#include "netgame_fixture.h"

using testing::ElementsAre;

namespace {

// The values are line numbers in the menu, counted from 0, so their order has to follow the
// menu's.
enum SetupLine { START, NAME, LEVEL, ANARCHY, TEAM, ROBOTS, COOP, BOUNTY, OPEN, CLOSED, RESTRICTED, PLAYERS, ADVANCED };
// Only the lines used here are named; the explicit numbers skip the ones between.
enum AdvancedLine { DIFFICULTY, REACTOR, TIME, GOAL, PRIMARIES, OBJECTS = 8, PACKETS = 17, PORT, TRACKER };

class HostSetup : public NetgameFixture {
protected:
    // When the script has ended, Escape leaves whatever is still open.
    bool run_setup()
    {
        EXPECT_TRUE(load_mission_by_name(""));
        return net_udp_setup_game();
    }

    void let_ask(const std::vector<int>& machines)
    {
        // The step runs later, from within the menus, when the argument may be gone. That is why
        // the lambda copies the list.
        input.then([=, this] {
            for (const int machine : machines)
                arrive(machine, PacketBytes(request_of(machine)));
        });
    }

    std::vector<dump_reason> dumps_to(int machine)
    {
        std::vector<dump_reason> reasons;
        // Taking the packets by address and type also checks that each carries the token of the
        // machine it is meant for.
        for (const Bytes& packet : network.take(address_of(machine), UPID_DUMP)) {
            EXPECT_EQ(read_dump_packet(packet)->token, token_of(machine));
            reasons.push_back(read_dump_packet(packet)->reason);
        }
        return reasons;
    }
};

TEST_F(HostSetup, TheRulesAreRememberedThoughTheHostBacksOut)
{
    expect_shown("Level (1-27, S1-S3)");
    go_to(NAME).type("den");
    toggle(BOUNTY);
    toggle(RESTRICTED);
    EXPECT_FALSE(run_setup());

    // With the rules wiped from memory, what the second run finds can only come from what the
    // first one stored.
    Netgame = {};
    run_setup();
    EXPECT_EQ(Netgame.game_name, "den");
    EXPECT_EQ(Netgame.gamemode, NETGAME_BOUNTY);
    EXPECT_TRUE(Netgame.RefusePlayers);
    EXPECT_EQ(Netgame.PacketsPerSec, 20);
    EXPECT_EQ(Netgame.AllowedItems, 0x1FFFu);
}

TEST_F(HostSetup, AProfileWithWildValuesStillGivesAGame)
{
    game.files.write("tester.ngp", "PacketsPerSec=0\ndifficulty=9\ngamemode=5\n");
    choose(START).press(KEY_ENTER);
    ASSERT_TRUE(run_setup());
    game.run_frames(3);
    EXPECT_TRUE(game.is_playing());
    // Values out of range are pulled to the nearest limit: 0 packets become 10 and difficulty 9
    // becomes 4. The mode of 5 ends as a plain network game.
    EXPECT_EQ(Netgame.PacketsPerSec, 10);
    EXPECT_EQ(Difficulty_level, 4);
    EXPECT_EQ(Game_mode, GM_NETWORK);
}

TEST_F(HostSetup, ALevelThatTheMissionLacksIsRefusedAndBecomesTheFirst)
{
    // The mission has levels 1 to 27 and S1 to S3, so each of these lies just outside. After the
    // refusal the level is 1 again.
    for (const char* level : {"0", "s4", "28"}) {
        go_to(LEVEL).type(level);
        choose(START);
        dismiss(game_text(TXT_LEVEL_NOT_IN_MISSION)).then([] { EXPECT_EQ(Netgame.levelnum, 1); });
    }
    go_to(LEVEL).type("S2");
    choose(START).press(KEY_ENTER);
    ASSERT_TRUE(run_setup());
    // Secret levels are kept as negative numbers.
    EXPECT_EQ(Current_level_num, -2);
}

TEST_F(HostSetup, TheModeLimitsPlayersGoalsAndAccess)
{
    game.files.write("tester.ngp", "KillGoal=3\nPlayTimeAllowed=2\n");
    // Cooperative play lowers the limit to 4 players and clears the goal and time limit that came
    // from the profile. Switching to teams raises the limit to 8 again but does not bring the goal
    // back.
    toggle(COOP).then([] {
        EXPECT_EQ(Netgame.max_players, 4);
        EXPECT_EQ(Netgame.KillGoal + Netgame.PlayTimeAllowed, 0);
    });
    choose(ADVANCED);
    go_to(GOAL).press(KEY_RIGHT);
    dismiss("You can't change those for coop!");
    expect_shown("Kill Goal: 0 kills").press(KEY_ESC);
    toggle(TEAM).then([] { EXPECT_EQ(Netgame.max_players, 8); });
    go_to(PLAYERS).press(KEY_LEFT, 2);
    expect_shown("Maximum players: 6");
    run_setup();
    EXPECT_EQ(Netgame.max_players, 6);
    EXPECT_EQ(Netgame.KillGoal, 0);
    EXPECT_EQ(Netgame.game_flags, NETGAME_FLAG_CLOSED);
}

TEST_F(HostSetup, AdvancedOptionsAreStoredAndBadNumbersCorrected)
{
    choose(ADVANCED);
    go_to(REACTOR).press(KEY_RIGHT, 2);
    expect_shown("10 min");
    go_to(PRIMARIES).press(KEY_RIGHT);
    expect_shown("Extra Primaries: x2");
    go_to(PACKETS).type("5");
    go_to(PORT).type("70000");
    choose(OBJECTS);
    // Item 12 is the highest of the thirteen bits in 0x1FFF; without it 0x0FFF remains.
    toggle(12).press(KEY_ESC);
    expect_shown("Advanced netgame options").press(KEY_ESC);
    // Numbers are checked on leaving the advanced options, packets before the port. 5 is raised to
    // 10 and, on the second visit, 99 lowered to 30; 70000 is above the highest port, 65535.
    dismiss("Setting value to 10");
    dismiss("Illegal port");
    choose(ADVANCED);
    go_to(PACKETS).type("99").press(KEY_ENTER);
    dismiss("Setting value to 30");
    run_setup();

    EXPECT_EQ(Netgame.control_invul_time, 600_fix);
    EXPECT_EQ(Netgame.DuplicatePrimaries, 2);
    EXPECT_EQ(Netgame.DuplicateSecondaries, 0);
    EXPECT_EQ(Netgame.AllowedItems, 0x0FFFu);
    EXPECT_EQ(Netgame.PacketsPerSec, 30);
    EXPECT_EQ(UDP_MyPort, "42424");
}

TEST_F(HostSetup, OnlyChosenPlayersWithinTheLimitStartAndTheyCloseRanks)
{
    go_to(PLAYERS).press(KEY_LEFT, 5); // three
    choose(START);
    let_ask({1, 2, 3});
    expect_shown("pilot1");
    toggle(0);
    toggle(6);
    toggle(3);
    dismiss("No more than 3 players");
    toggle(1);
    toggle(3).press(KEY_ENTER);
    ASSERT_TRUE(run_setup());

    EXPECT_EQ(N_players, 3);
    // Leaving pilot1 out moves the others down a number, and address and token have to move with
    // the name.
    EXPECT_EQ(Players[1].callsign, "pilot2");
    EXPECT_EQ(Netgame.players[2].addr, address_of(3));
    EXPECT_EQ(player_tokens[2], token_of(3));
    EXPECT_THAT(dumps_to(1), ElementsAre(DUMP_NOT_SELECTED));
    EXPECT_EQ(network.take(address_of(3), UPID_SYNC).size(), 1u);
}

// The host has refused pilot7, who moves up when a joiner who echoes the host's ping takes pilot1's place.
TEST_F(HostSetup, OneWhoTakesAPlaceInAFullListIsShownAsAfterAPlayerHasLeft)
{
    constexpr int NEWCOMER = 9;
    choose(START);
    let_ask({1, 2, 3, 4, 5, 6, 7});
    expect_shown("pilot7");
    toggle(7);
    let_ask({NEWCOMER});
    // The host needs a moment to send its ping. The answer must repeat the time found in it to be
    // accepted, so it can only be built from the packet itself.
    input.wait(1).then([this] {
        const Bytes ping = network.take(address_of(NEWCOMER), UPID_PING).at(0);
        arrive(NEWCOMER, PacketBytes(ClientPong{PROVISIONAL_PLAYER_NUM, read_host_ping(ping)->time}));
    });
    expect_shown("pilot9");
    input.press(KEY_ENTER);
    ASSERT_TRUE(run_setup());

    EXPECT_EQ(N_players, MAX_PLAYERS);
    EXPECT_EQ(Players[MAX_PLAYERS - 1].callsign, "pilot9");
    EXPECT_THAT(dumps_to(1), ElementsAre(DUMP_FULL));
    EXPECT_THAT(dumps_to(NEWCOMER), testing::IsEmpty());
}

TEST_F(HostSetup, TeamsBeginAsHalvesAndCanBeChangedAndNamed)
{
    toggle(TEAM);
    choose(START);
    let_ask({1, 2, 3});
    input.press(KEY_ENTER);
    expect_shown("Blue tester pilot1 Red pilot2 pilot3").type("Wasps");
    choose(1);
    expect_shown("Wasps pilot1 Red tester pilot2 pilot3").press(KEY_END).press(KEY_ENTER);
    ASSERT_TRUE(run_setup());
    // One bit for each player, set for the second team. The halves were 0b1100, and the host's
    // move adds bit 0.
    EXPECT_EQ(Netgame.team_vector, 0b1101);
    EXPECT_THAT(Netgame.team_name, ElementsAre("Wasps", "Red"));
}

TEST_F(HostSetup, WithNoTrackerNamedNoneIsAskedAndThePilotsChoiceWaitsForOne)
{
    game.files.write("tester.ngp", "Tracker=1\n");
    const std::string shown_off = "Track this game" + std::string(GLYPH_CHECK_OFF);
    choose(ADVANCED);
    go_to(TRACKER);
    // Space has no effect without a tracker address: the box is still off in the next check.
    expect_shown(shown_off).press(KEY_SPC);
    expect_shown(shown_off).press(KEY_ESC);
    choose(START).press(KEY_ENTER);
    ASSERT_TRUE(run_setup());
    game.run_seconds(20);
    EXPECT_TRUE(game.is_playing()) << "no box about a silent tracker";
    for (const FakeNetwork::Sent& packet : network.sent)
        EXPECT_NE(packet.to.port, GameArg.tracker_hostport) << "to " << dotted_address(packet.to).c_str();
    // The box was shown as off, yet the stored choice is unchanged, so it applies again when a
    // tracker is named.
    EXPECT_THAT(game.files.read_text("tester.ngp"), testing::HasSubstr("Tracker=1\n"));
}

TEST_F(HostSetup, BackingOutOfTheSelectionTellsTheWaitingTheBrowsersAndTheTracker)
{
    constexpr os::SocketAddress TRACKER = {0x7F000001, 42420};
    GameArg.tracker_hostaddr = "localhost";
    input.then(net_udp_close); // as after a level that had too few start positions
    choose(START);
    let_ask({1});
    input.press(KEY_ESC);
    expect_shown("Start Game");
    EXPECT_FALSE(run_setup());

    EXPECT_THAT(dumps_to(1), ElementsAre(DUMP_ABORTED));
    // The last announcement to the browsers reports no connected players, which tells them that
    // the game is gone.
    EXPECT_EQ(read_lite_info(network.take(GBcast, UPID_GAME_INFO_LITE).back())->num_connected, 0);
    EXPECT_EQ(network.take(TRACKER, TRACKER_REGISTER).size(), 1u);
    EXPECT_EQ(network.take(TRACKER, TRACKER_UNREGISTER).size(), 1u);
    EXPECT_EQ(Game_mode, GM_GAME_OVER);
    EXPECT_FALSE(network.is_open(UDP_PORT_DEFAULT));
}

TEST_F(HostSetup, ALevelThatCannotBeLoadedCallsTheGameOff)
{
    // The damage shows only when the level is loaded, after the players have been chosen, so
    // pilot1 is already waiting and has to be told.
    game.files.write("level01.rkl", "rubbish");
    choose(START);
    let_ask({1});
    input.press(KEY_ENTER);
    EXPECT_FALSE(run_setup());
    EXPECT_THAT(dumps_to(1), ElementsAre(DUMP_ABORTED));
}

} // namespace
