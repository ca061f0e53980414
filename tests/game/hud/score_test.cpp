/*
 * Awards points and checks the score, the extra lives that come with it, and how both are
 * displayed. The first test runs one table of awards through the different kinds of game and looks
 * only at state, messages and sounds. The other two draw frames to see the recent points, the
 * total and the icon for spare ships.
 */
#include "game/hud/score.h"

#include "game/assets/object_info.h"
#include "game/assets/powerup_ids.h"
#include "game/hud/messages.h"
#include "game/state/cheats.h"
#include "game/state/game_mode.h"
#include "hud_fixture.h"
#include "support/heard_sounds.h"

namespace {

using Score = HudTest;

TEST_F(Score, PointsCountAndEarnLivesAccordingToTheKindOfGame)
{
    struct Case {
        const char* what;
        void (*award)(int);
        std::uint32_t mode;
        bool cheating;
        int points;
        int score;
        int lives;
        std::size_t messages;
    };
    constexpr int SOUND = 5;
    constexpr std::uint32_t COOPERATIVE = GM_NETWORK | GM_MULTI_COOP;
    // The sound gets a number the test can recognise, so that it can count how often an extra life
    // was heard.
    Powerup_info[POW_EXTRA_LIFE].hit_sound = SOUND;
    HeardSounds heard;
    // Each case starts at 49990 with 3 lives, and each multiple of 50000 reached is worth a life.
    // 100010 points lead to 150000 and pass 50000, 100000 and 150000, so three lives come with one
    // message and one sound. A bonus gives its life without a message.
    for (const Case& each : {
             Case{"just short", add_points_to_score, 0, false, 9, 49999, 3, 0},
             Case{"three at once", add_points_to_score, 0, false, 100010, 150000, 6, 1},
             Case{"bonus", add_bonus_points_to_score, 0, false, 10, 50000, 4, 0},
             Case{"cheating", add_points_to_score, 0, true, 20, 49990, 3, 0},
             Case{"cheating bonus", add_bonus_points_to_score, 0, true, 20, 49990, 3, 0},
             Case{"cooperative", add_points_to_score, COOPERATIVE, false, 20, 50010, 3, 0},
             Case{"anarchy", add_points_to_score, GM_NETWORK, false, 20, 49990, 3, 0},
         }) {
        SCOPED_TRACE(each.what);
        HUD_clear_messages();
        Game_mode = each.mode;
        cheats.enabled = each.cheating;
        me.score = 49990;
        me.lives = 3;
        each.award(each.points);
        EXPECT_EQ(me.score, each.score);
        EXPECT_EQ(me.lives, each.lives);
        EXPECT_EQ(hud_messages().size(), each.messages);
        EXPECT_EQ(std::ranges::count(heard.take(), SOUND), each.lives > 3 ? 1 : 0);
    }
}

TEST_F(Score, AwardsInQuickSuccessionAddUpForAtMostFourSeconds)
{
    draw_view(5_fix); // for the points of an earlier award to go off
    me.score = 1000;
    for (const int points : {100, 200, 25})
        add_points_to_score(points);
    draw_view(3.75_fix);
    // 100 + 200 + 25 are shown as one sum, still there after 3.75 seconds and gone when the fourth
    // is complete.
    EXPECT_EQ(place_of_text("  325"), (Position{608, 7}));
    draw_view(0.25_fix);
    EXPECT_FALSE(place_of_text("  325"));

    use_cockpit(CM_STATUS_BAR);
    add_points_to_score(50);
    draw_panel();
    // The status bar shows the total, 1000 + 325 + 50, above the newest award, which does not
    // include the expired 325.
    EXPECT_EQ(place_of_text(" 1375"), (Position{581, 379}));
    EXPECT_EQ(place_of_text("   50"), (Position{581, 396}));
    cheats.enabled = true;
    draw_panel();
    EXPECT_TRUE(shows("CHEATER!"));
}

TEST_F(Score, OnlySpareShipsAreShownAndTheirIconKeepsItsShape)
{
    use_screen(1920, 1080);
    me.lives = 3;
    draw_view();
    // The screen is 1920 / 320 = 6 times as wide as the base art and 1080 / 200 = 5.4 times as
    // high. The smaller factor serves both ways, so the 10 by 10 icon becomes 54 by 54 and not 60
    // by 54.
    EXPECT_EQ(place_of_gauge(GAUGE_LIVES), (ScreenRect{2, 1, 56, 55}));
    // The ship in flight is not a spare, so three lives read as two, and the text starts at the
    // icon's right edge, 56.
    EXPECT_EQ(place_of_text(" x 2"), (Position{56, 1}));

    me.lives = 1;
    draw_view();
    EXPECT_FALSE(place_of_gauge(GAUGE_LIVES));
    EXPECT_FALSE(shows(" x "));
}

} // namespace
