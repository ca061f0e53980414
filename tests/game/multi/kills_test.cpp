/*
 * Puts deaths through the host's bookkeeping and checks who gains or pays, what is relayed, what
 * the screen says and when a level ends. kill() lets a player die, and the tests then compare the
 * players' counts, the kill matrix, the HUD lines and the messages sent. Taking HUD lines or sent
 * messages empties their lists, so each check sees only what came since the one before. The last
 * tests run the screen at the end of a level, with input scripted beforehand because the call
 * returns only when the screen closes.
 */
#include "game/multi/players.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/state/game_window.h"
#include "game/state/net_scores.h"
#include "game/world/mine/reactor.h"
#include "multi_fixture.h"
#include "support/gl_recording.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Killers are given as object numbers. Outside a cooperative game a ship has its player's number,
// so kill(BOB, ANN) can name both by player.
class Kills : public MultiTest {
protected:
    // On the host, by the way that the victim's machine takes.
    static void kill(int killer_objnum, int victim)
    {
        if (victim == HOST) {
            local_player().killer_objnum = static_cast<std::int16_t>(killer_objnum);
            multi_send_kill();
            return;
        }
        // The layout of a client's own report: kind, victim, then the killer's object number in
        // two bytes and one more byte. For Ann shot by Bob it holds 1, then 02 00, then ff.
        ByteWriter report;
        report.u8(MULTI_KILL_CLIENT);
        report.u8(victim);
        report.i16(killer_objnum);
        report.i8(-1);
        receive(victim, report.to_bytes());
    }

    // In the order of the player numbers, so that a list in a test reads host, ann, bob, Annika.
    static std::vector<int> column(std::int16_t player::*count)
    {
        return {Players[HOST].*count, Players[ANN].*count, Players[BOB].*count, Players[ANNIKA].*count};
    }

    static std::vector<int> kill_list()
    {
        const KillList list = multi_get_kill_list();
        return {list.begin(), list.end()};
    }

    // Without blanks, which are not drawn in every font.
    static std::string screen_text()
    {
        // Has to exist before the window draws, since it records the text as it is drawn.
        const GlRecording recording;
        window_send_event(window_get_front(), {EVENT_WINDOW_DRAW});
        std::string text = recording.all_text();
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    }
};

} // namespace

TEST_F(Kills, TheHostRelaysEachDeathAndCountsItByItsCause)
{
    start(NETGAME_ROBOT_ANARCHY);
    kill(BOB, ANN);
    // Victim 1, then killer object 2 with its low byte first.
    EXPECT_THAT(take_sent(), ElementsAre(hex("28 01 02 00 ff 00 00")));
    kill(HOST, ANN);
    kill(BOB, HOST);
    EXPECT_THAT(take_hud_messages(), ElementsAre("bob shot down ann!", "YOU shot down ann!", "bob shot down YOU!"));

    kill(ANNIKA, ANNIKA);
    kill(REACTOR, ANN);
    kill(FIRST_ROBOT, HOST);
    // No killer at all: no line on the HUD, and Bob's deaths stay at 0 below.
    kill(-1, BOB);
    EXPECT_THAT(take_hud_messages(), ElementsAre("Annika self-destructed!", "ann was killed by the reactor.",
                                                 "You were killed by a robot."));

    // Ann pays one for the reactor and Annika one for herself, while the robot costs the host
    // nothing.
    EXPECT_THAT(column(&player::net_kills_total), ElementsAre(1, -1, 2, -1));
    EXPECT_THAT(column(&player::net_killed_total), ElementsAre(2, 3, 0, 1));
    // The reactor does not count here: Ann has 0, though her total above is -1.
    EXPECT_THAT(column(&player::kill_goal_count), ElementsAre(1, 0, 2, -1));
    EXPECT_THAT(kill_matrix[BOB], ElementsAre(1, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(kill_matrix[ANNIKA][ANNIKA], 1);
    EXPECT_THAT(kill_list(), ElementsAre(BOB, HOST, ANN, ANNIKA));
    // The lifetime counts are those of the local player: he shot Ann, and died by Bob and by a
    // robot.
    EXPECT_EQ(PlayerCfg.LifetimeKills, 1);
    EXPECT_EQ(PlayerCfg.LifetimeKilled, 2);
}

TEST_F(Kills, ATeamPaysForItsOwnAndEndsTheLevelAtTheGoal)
{
    start(NETGAME_TEAM_ANARCHY, HOST, [] { Netgame.KillGoal = Netgame.NoFriendlyFire = 1; });
    // The local player is the host, in Ann's team, so only her fire is disabled.
    EXPECT_TRUE(multi_maybe_disable_friendly_fire(&ship(ANN)));
    EXPECT_FALSE(multi_maybe_disable_friendly_fire(&ship(BOB)));

    kill(BOB, ANNIKA);
    EXPECT_THAT(take_hud_messages(), ElementsAre("bob (Red) shot down Annika (Red)!"));
    for (int i = 0; i < 10; ++i)
        kill(i % 2 == 0 ? BOB : ANNIKA, ANN);
    // Bob has -1 + 5 = 4 and Annika 5, which makes 9 for Red. A KillGoal of 1 is met by the tenth,
    // below.
    EXPECT_THAT(team_kills, ElementsAre(0, 9));
    EXPECT_THAT(column(&player::net_kills_total), ElementsAre(0, 0, 4, 5));
    EXPECT_FALSE(Control_center_destroyed);

    take_hud_messages();
    kill(BOB, ANN);
    EXPECT_THAT(take_hud_messages(), Contains("Kill goal reached by Red!"));
    EXPECT_TRUE(Control_center_destroyed);
}

TEST_F(Kills, TheHostKeepsTheTimeAndTheBestPlayerWinsWhenItIsUp)
{
    start(NETGAME_ANARCHY, HOST, [] { Netgame.PlayTimeAllowed = 1; });
    kill(BOB, ANN);
    kill(ANNIKA, ANN);
    take_hud_messages();
    // A PlayTimeAllowed of 1 ends at 300 seconds: one second from here gives 299.5, the next
    // 300.5.
    ThisLevelTime = 298.5_fix;
    game.run_seconds(1);
    EXPECT_EQ(take_sent(MULTI_HEARTBEAT).size(), 2U);
    EXPECT_FALSE(Control_center_destroyed);

    game.run_seconds(1);
    // Bob and Annika have one kill each; the tie goes to Bob.
    EXPECT_THAT(take_hud_messages(),
                ElementsAre("bob has the best score with 1 kills!", "The control center has been destroyed!"));
}

TEST_F(Kills, OnlyKillsByOrOfTheTargetEarnAnythingInABountyGame)
{
    start(NETGAME_BOUNTY);
    kill(BOB, ANN);
    // The matrix counts this kill although it earns nothing, as neither of the two is the target.
    EXPECT_EQ(kill_matrix[BOB][ANN], 1);
    kill(HOST, ANN);
    take_sent();
    kill(BOB, HOST);
    // The host, as the target, earned one with Ann's death. Bob earned his by shooting the target,
    // and takes over the role.
    EXPECT_THAT(column(&player::net_kills_total), ElementsAre(1, 0, 1, 0));
    EXPECT_THAT(take_sent(), ElementsAre(hex("28 00 02 00 ff 00 00"), hex("25 02")))
        << "the death names the old target";

    // The target leaves. Which of the others follows is left open, so the message is compared with
    // whatever was chosen.
    receive(BOB, "06 02");
    EXPECT_NE(Bounty_target, BOB);
    EXPECT_TRUE(is_connected(Bounty_target));
    EXPECT_THAT(take_sent(), ElementsAre(Bytes{MULTI_BOUNTY, static_cast<std::uint8_t>(Bounty_target)}));
}

TEST_F(Kills, TheHostsDeathIsSentEvenWhenItCostsARank)
{
    start(NETGAME_ANARCHY);
    // 1500 to 1500 is rank 5. This death makes it 1500 to 1501, just below half, and the rank
    // falls to 4.
    PlayerCfg.LifetimeKills = PlayerCfg.LifetimeKilled = 1500;
    kill(ANN, HOST);
    EXPECT_THAT(take_sent(), ElementsAre(hex("2a 00 04"), hex("28 00 01 00 ff 00 00")));
    EXPECT_THAT(take_hud_messages(), Contains("You have been demoted to Lt.Commander !"));

    // The same rank twice in one call is announced once.
    receive(ANN, "2a 01 02  2a 01 02");
    EXPECT_THAT(take_hud_messages(), ElementsAre("ann has been promoted to Ensign !"));
}

TEST(Ranks, RiseWithKillsAndFallWithPoorEfficiency)
{
    // Kills, deaths, expected rank. 375 kills are the first to reach rank 2. With 3000 kills,
    // 27,000 deaths pull rank 9 down to 5, and 100 to 900 cannot fall below 1.
    const int cases[][3] = {{0, 0, 1},       {374, 0, 1},     {375, 0, 2},   {3000, 0, 9},
                            {90'000, 10, 9}, {1500, 1500, 5}, {100, 900, 1}, {3000, 27'000, 5}};
    for (const auto& [kills, deaths, rank] : cases) {
        PlayerCfg.LifetimeKills = kills;
        PlayerCfg.LifetimeKilled = deaths;
        EXPECT_EQ(GetMyNetRanking(), rank) << kills << " to " << deaths;
    }
}

TEST_F(Kills, TheMatrixWaitsForThoseStillFlyingAndThenForSevenSeconds)
{
    start(NETGAME_ANARCHY);
    kill(BOB, ANN);
    kill(BOB, ANN);
    kill(BOB, BOB);
    // Only Bob, in the tunnel, is still to be waited for.
    Players[ANN].connected = CONNECT_DIED_IN_MINE;
    Players[BOB].connected = CONNECT_ESCAPE_TUNNEL;
    Players[ANNIKA].connected = CONNECT_DISCONNECTED;
    Countdown_seconds_left = 12;

    std::uint32_t last_one_out = 0;
    game.answer_screen = [] {};
    game.input.wait(20).then([&] {
        // Bob's row reads -1 for himself, 0, 2 for Ann, 0, then 1 in all and 50%: one kill against
        // one death. Without kills or deaths the last column is NA, with deaths only 0%.
        EXPECT_EQ(screen_text(), "BATTLEREPORTbtaAK/E"
                                 "bob-10201/50%tester00000/NAann00000/0%Annika00000/NA"
                                 "Waitingforplayerstofinishlevel.Reactortime:T-12");
        Players[BOB].connected = CONNECT_END_MENU;
        // The seven seconds count from here, when nobody is flying any more.
        last_one_out = game.input.clock.now_ms;
    });
    game.input.wait(3).then([] { EXPECT_THAT(screen_text(), HasSubstr("Wait(6)")); });
    multi_endlevel_score();

    EXPECT_NEAR(game.input.clock.now_ms - last_one_out, 7000, 150);
    EXPECT_EQ(local_player().connected, CONNECT_PLAYING);
    // The count towards the goal starts afresh for the next level, while the matrix is kept.
    EXPECT_EQ(Players[BOB].kill_goal_count, 0);
    EXPECT_EQ(kill_matrix[BOB][ANN], 2);
}

TEST_F(Kills, TheCooperativeSummaryShowsScoresAndCanBeLeft)
{
    start(NETGAME_COOPERATIVE, ANN);
    // Bob's score: d0 07 00 00 is 0x7d0, or 2000. On the screen it runs into his 0 deaths as
    // "20000".
    receive(BOB, "1a 02 d0 07 00 00");
    game.answer_screen = [] {};
    game.input.wait(3).then([] { EXPECT_THAT(screen_text(), HasSubstr("SUMMARYSCOREDEATHSbob20000tester00")); });
    // Escape asks to leave and Enter confirms; Ann then tells the others that she has quit.
    game.input.press(KEY_ESC).wait(2).press(KEY_ENTER);
    WholeGame::call(multi_endlevel_score);

    EXPECT_FALSE(Game_wind);
    EXPECT_THAT(take_sent(), Contains(hex("06 01")));
}
