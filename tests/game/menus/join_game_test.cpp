/*
 * Plays the screens that lead a player into a netgame: the game browser, the form for a typed
 * address, and the welcome with its rules. The steps are queued on the input first, and they run
 * inside the screen's own call or in the run_script that follows it. Other machines exist only as
 * packets, which announce queues among the keys, and requests to them are read back from the fake
 * network. Expectations queued with expect_shown look at the front window at that point of the
 * script, so their order matters as much as that of the keys.
 */
#include "game/menus/join_game.h"

#include "engine/graphics/text.h"
#include "engine/util/args.h"
#include "game/assets/text.h"
#include "game/net/game_info.h"
#include "game/net/sockets.h"
#include "game/ports/menus.h"
#include "netgame_fixture.h"

namespace {

class Joining : public NetgameFixture {
protected:
    static udp_netgame_info_lite game_named(const char* name)
    {
        udp_netgame_info_lite info;
        info.game_name = name;
        info.mission_title = "Mine";
        info.levelnum = 4;
        info.game_status = NETSTAT_PLAYING;
        info.num_connected = 2;
        info.max_players = 8;
        return info;
    }

    // Arrival is a step of the script, not immediate, so the info is captured by value: the
    // parameter is gone when the step runs. The machine number doubles as GameID, which gives
    // games with equal names different ids.
    void announce(udp_netgame_info_lite info, int machine)
    {
        info.GameID = machine;
        input.then([=, this] { arrive(machine, PacketBytes(info)); });
    }
};

TEST_F(Joining, TheBrowserDescribesEachGameWithinItsBox)
{
    std::vector games = {game_named("op\ten"), game_named("WWWWWWWWWWWWWWW"), game_named("c"), game_named("d"),
                         game_named("e")};
    games[1].RefusePlayers = 1;
    games[2].game_flags = NETGAME_FLAG_CLOSED;
    games[2].levelnum = -2;
    games[3].game_status = NETSTAT_STARTING;
    games[3].gamemode = NETGAME_BOUNTY;
    games[4].game_status = NETSTAT_ENDLEVEL;
    games[4].gamemode = static_cast<netgame_mode>(200);
    net_udp_list_join_game();
    for (std::size_t i = 0; i < games.size(); ++i)
        announce(games[i], static_cast<int>(i));

    // Blanks are dropped on both sides before comparing, so the columns' spacing does not matter.
    // The tab vanishes from the first name, the long name ends in dots, level -2 reads S2, and
    // mode 200 still gets a row. The 6. and 7. after the last game are rows without a game.
    for (const char* line : {"1. open ANRCHY 2/8 Mine 4 OPEN", "W... ANRCHY 2/8 Mine 4 RESTRICT", "Mine S2 CLOSED",
                             "d BOUNTY 2/8 Mine 4 FORMING", "e INVALID 2/8 Mine 4 BETWEEN 6. 7."})
        expect_shown(line);
    game.run_script();
    EXPECT_GT(window_get_canvas(window_get_front()).bitmap.w, font_units_x(300)) << "the last column begins at 256";
}

TEST_F(Joining, TheBrowserScansFlipsPagesAndCallsTheChosenGame)
{
    // The loopback address, to which the tracker's host name above resolves.
    constexpr os::SocketAddress TRACKER = {0x7F000001, 42420};
    GameArg.tracker_hostaddr = "localhost";
    net_udp_list_join_game();
    input.press(KEY_F5).press(KEY_F5).press(KEY_F6).press(KEY_F4);
    game.run_script();
    EXPECT_EQ(network.take(GBcast, UPID_GAME_INFO_LITE_REQ).size(), 4u);
    EXPECT_EQ(network.take(TRACKER, TRACKER_LIST_GAMES).size(), 3u * 2); // each scan asks twice

    input.press(KEY_PGUP);
    expect_shown("899. 900.").press(KEY_ENTER);
    dismiss(game_text(TXT_NO_GAME_CHOSEN)).press(KEY_PGDN, 2);
    for (int machine = 0; machine < 14; ++machine)
        announce(game_named("g"), machine);
    // The wait lets the request to the chosen game go out before Escape abandons the call and
    // returns to the list.
    choose(1).wait(2).press(KEY_ESC);
    expect_shown("NETGAMES").press(KEY_ESC);
    game.run_script();

    EXPECT_FALSE(network.take(address_of(13), UPID_GAME_INFO_REQ).empty());
    EXPECT_FALSE(network.is_open(UDP_PORT_DEFAULT));
    EXPECT_EQ(Network_status, NETSTAT_MENU);

    net_udp_list_join_game();
    expect_shown("13. 14.").press(KEY_ESC); // where it was left
    game.run_script();
    forget_menu_places(); // as the game does when it ends
    net_udp_list_join_game();
    expect_shown("1. 2.").press(KEY_ESC);
    game.run_script();
}

TEST_F(Joining, TheBrowserWarnsWhenItCannotHearBroadcastsAndOpensAnyway)
{
    const auto squatter = network.create_socket();
    ASSERT_TRUE(squatter->bind(UDP_PORT_DEFAULT));
    GameArg.udp_myport = 5000;
    dismiss("Cannot open default port!");
    expect_shown("NETGAMES");
    net_udp_list_join_game();
    game.run_script();
    EXPECT_TRUE(network.is_open(5000));
}

TEST_F(Joining, ATypedAddressIsCheckedAndEscapeFirstStopsTheAttempt)
{
    // The one name that resolves; "nowhere" has no entry and so brings up the error.
    network.hosts["den"] = address_of(0).host;
    input.type("nowhere").press(KEY_ENTER);
    dismiss("Could not resolve address");
    go_to(2).type("1024").press(KEY_ENTER);
    dismiss("Illegal port");
    // The refused 1024 does not stay in the field: it shows 42424 again.
    expect_shown("MY PORT: 42424");
    go_to(0).type("den").press(KEY_ENTER);
    expect_shown("Connecting...").press(KEY_ESC);
    expect_shown("ENTER GAME ADDRESS").then([] { EXPECT_THAT(front_text(), Not(testing::HasSubstr("Connecting"))); });
    net_udp_manual_join_game();

    EXPECT_TRUE(input.finished());
    EXPECT_FALSE(network.take(address_of(0), UPID_GAME_INFO_REQ).empty());
    EXPECT_FALSE(network.is_open(UDP_PORT_DEFAULT));
}

TEST_F(Joining, TheWelcomeShowsNamesAsTheyAreAndLeadsToTheRules)
{
    Netgame = rules;
    Netgame.game_name = "100%s";
    Netgame.levelnum = -1;
    Netgame.gamemode = NETGAME_ROBOT_ANARCHY;
    // Stored in seconds, so 600 reads as 10 minutes. The kill goal is stored in tens, so 2 reads
    // as 20.
    Netgame.control_invul_time = 600_fix;
    Netgame.KillGoal = 2;
    // One bit for each item: two are set, and two of the four items looked for below read YES.
    Netgame.AllowedItems = 0x1010;
    for (const char* text : {"\"100%s\"", "Lvl S1", "Robo Anarchy", "Players: 0/8"})
        expect_shown(text);
    choose(1);
    for (const char* text : {"Reactor Life: 10 Min", "Kill Goal: 20", "Vulcan Cannon: NO Spreadfire Cannon: YES",
                             "Invulnerability: YES Cloak: NO"})
        expect_shown(text);
    input.press(KEY_SPC);
    choose(0);
    EXPECT_TRUE(net_udp_show_game_info());
    EXPECT_FALSE(net_udp_show_game_info());
}

} // namespace
