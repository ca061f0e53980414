/*
 * Draws the multiplayer overlays over the view: the kill list with its different figures, network
 * statistics, labels on other ships, and the information table. start_game fills in the global
 * game mode and player records, a test then adjusts the fields it cares about, and a drawn frame
 * is read back by row or by text. Rows are told apart by their y alone, which works because the
 * list's lines are 6 pixels apart and end at 474.
 */
#include "engine/graphics/g3.h"
#include "game/hud/net_info.h"
#include "game/ports/multi.h"
#include "game/state/chat.h"
#include "game/state/net_links.h"
#include "game/state/net_scores.h"
#include "hud_fixture.h"

namespace {

// The players are "p0", "p1" and so on, and all have the same score.
class Overlays : public HudTest {
protected:
    // Names and connects players from 0 up and leaves their other fields as they were. Records
    // beyond the count are not reset when a later call asks for fewer.
    void start_game(std::uint32_t mode, int players)
    {
        Game_mode = GM_NETWORK | mode;
        N_players = players;
        for (int player_num = 0; player_num < players; ++player_num) {
            Players[player_num].callsign = Callsign::format("p%d", player_num);
            Players[player_num].connected = CONNECT_PLAYING;
        }
    }

    // All that is written along a row of the screen, within one half of it.
    std::string row(int y, bool right_half = false) const
    {
        // Texts are joined in the order they were drawn, each closed by a bar, so an expected
        // string fixes the order of the columns and their padding too.
        std::string words;
        for (const RecordedText& drawn : gl.texts())
            if (drawn.y == y && (drawn.x >= 320) == right_half)
                words += drawn.text + "|";
        return words;
    }
};

TEST_F(Overlays, TheKillListSplitsIntoTwoColumnsFromFivePlayersOn)
{
    start_game(0, 4);
    draw_view();
    // Four lines end at 474: 456 + 3 * 6. Five players make a left column of three, which begins
    // at 462, and p3 heads the right one at the same height.
    EXPECT_EQ(place_of_text("p0"), (Position{1, 456}));
    EXPECT_EQ(place_of_text("p3"), (Position{1, 474}));

    start_game(0, 5);
    draw_view();
    EXPECT_EQ(place_of_text("p0"), (Position{1, 462}));
    EXPECT_EQ(place_of_text("p3"), (Position{562, 462}));

    start_game(GM_MULTI_COOP, 1);
    me.callsign = "longname";
    me.score = 1200;
    draw_view();
    // The name is cut to seven characters, and the score is padded on the right.
    EXPECT_EQ(row(474), "longnam|1200  |");
}

TEST_F(Overlays, EachViewOfTheKillListHasItsOwnFigures)
{
    start_game(GM_TEAM, 2);
    me.net_kills_total = 3;
    me.net_killed_total = 1;
    Show_kill_list = KILL_LIST_EFFICIENCY;
    draw_view();
    // Three kills and one death give 3 / (3 + 1) = 75%. The other player has neither, and gets NA
    // instead of a division by zero.
    EXPECT_EQ(row(468) + row(474), "p0|75%|p1|NA|");

    Netgame.team_name = {"blue", "red"};
    Netgame.KillGoal = 1;
    Netgame.killgoal_counts = {2, 0};
    team_kills = {12, -1};
    Show_kill_list = KILL_LIST_TEAMS;
    Show_kill_list_timer = 1_fix;
    // The frame is longer than the time left on the list. It is still drawn in this frame and
    // switched off for the next.
    draw_view(1.5_fix);
    EXPECT_EQ(row(468) + row(474), "blue| 12(2)|red| -1(0)|");
    EXPECT_EQ(Show_kill_list, KILL_LIST_OFF);
}

TEST_F(Overlays, NetworkFiguresBelongToTheirRowsPlayer)
{
    start_game(0, 3);
    Player_num = 1;
    Show_network_stats = true;
    Netgame.players[1].ping = 30;
    Netgame.players[2].ping = 45;
    Netgame.players[2].loss = 4;
    Netgame.players[2].reported_loss = 9;
    draw_view();
    // Player 1 is the local one, whose own row has no ping. Without ZorvaProtocol his 30 is added
    // to the others: 0 + 30 for p0 and 45 + 30 = 75 for p2.
    EXPECT_EQ(row(462), "p0|  0| 30|");
    EXPECT_EQ(row(468), "p1|  0|");
    EXPECT_EQ(row(474), "p2|  0| 75|  4%|");

    Netgame.ZorvaProtocol = 1;
    connection_statuses[2].type = LinkType::proxy;
    draw_view();
    // With the protocol on, the ping stands alone at 45, the reported loss comes before the
    // measured one, and a proxy link adds its letter.
    EXPECT_EQ(row(474), "p2|  0| 45|  9%|  4%|P|");
}

TEST_F(Overlays, AShipIsLabelledUnlessItIsHiddenOrACloakedEnemy)
{
    start_game(GM_TEAM, 2);
    Show_kill_list = KILL_LIST_OFF;
    Players[1].objnum =
        obj_create(OBJ_PLAYER, 1, 2, {0, 0, 40_fix}, nullptr, TEST_SHIP_RADIUS, CT_NONE, MT_PHYSICS, RT_NONE);
    gr_set_current_canvas(&Screen_3d_window);
    // Labels are placed by projecting the other ship's position, so the view has to be set up from
    // the player's ship before a frame is drawn.
    g3_start_frame();
    g3_set_view_matrix(ship().pos, ship().orient, FIX_ONE);
    g3_end_frame();
    const auto label = [&] {
        draw_view();
        for (const RecordedText& drawn : gl.texts())
            if (drawn.y > 240 && drawn.y < 280)
                return drawn.text;
        return std::string();
    };

    Players[1].flags = PLAYER_FLAGS_CLOAKED;
    multi_sending_message[1] = true;
    EXPECT_EQ(label(), "p1, typing");
    // Bit 1 moves player 1 to the other team. The cloak that did not matter for a teammate now
    // hides the label; without it an enemy shows only that he is typing, not his name.
    Netgame.team_vector = 0b10;
    EXPECT_EQ(label(), "");
    Players[1].flags = 0;
    EXPECT_EQ(label(), "Typing");

    multi_sending_message[1] = false;
    Game_mode = GM_NETWORK | GM_BOUNTY;
    Bounty_target = 1;
    EXPECT_EQ(label(), "Target");
    EXPECT_EQ(std::ranges::count(gl.draws(), GLenum{GL_LINES}, &RecordedDraw::primitive), 8);

    // The robot stands at 20, between the viewer and the ship at 40, and blocks the line of sight.
    obj_create(OBJ_ROBOT, TEST_ROBOT_GUNNER, 1, {0, 0, 20_fix}, nullptr, TEST_ROBOT_RADIUS, CT_NONE, MT_NONE, RT_NONE);
    EXPECT_EQ(label(), "");
}

TEST_F(Overlays, TheInformationTableSurvivesOddRulesAndRecords)
{
    start_game(0, 3);
    Players[1].connected = CONNECT_DISCONNECTED;
    kill_matrix[0][2] = 5;
    kill_matrix[2][0] = 1;
    Netgame.gamemode = NETGAME_BOUNTY;
    Netgame.difficulty = 9;
    Netgame.SpawnStyle = spawn_style{9};
    me.hours_level = 1;
    me.time_level = 125_fix;
    show_netplayerinfo();
    // The difficulty and spawn style of 9 lie outside their lists and must still yield a text. One
    // hour and 125 seconds read 1:02:05.
    for (const char* expected : {"game mode: Bounty", "difficulty: text 312", "Preview", "level time: 1:02:05"})
        EXPECT_TRUE(shows(expected)) << expected;
    EXPECT_EQ(place_of_text("5/1"), (Position{392, 234}));
    EXPECT_FALSE(shows("p1"));

    struct Case {
        int kills;
        int deaths;
        const char* remark;
    };
    // The remark follows kills / (kills + deaths): 59 of 100 falls short of the 60% that 6 of 10
    // reaches. Sums of zero, from 0 and 0 or from 5 and -5, must not be divided by, and a negative
    // share counts as the lowest.
    for (const auto& [kills, deaths, remark] :
         {Case{0, 0, "trashing"}, Case{59, 41, "tarnishing"}, Case{6, 4, "serving you well"}, Case{5, -5, "trashing"},
          Case{-50, 100, "trashing"}}) {
        PlayerCfg.LifetimeKills = kills;
        PlayerCfg.LifetimeKilled = deaths;
        gl.clear();
        show_netplayerinfo();
        EXPECT_TRUE(shows(remark)) << kills;
    }
}

} // namespace
