/*
 * Queues messages on the HUD and checks how long they stay, which repeats and classes are dropped,
 * and where the lines land. Tests feed the queue through say(), read the remaining times through
 * seconds_left(), and let time pass by drawing frames, since draw_view advances the clock. The
 * last test draws the text shown after the ship's death directly, with no message queue involved.
 */
#include "game/hud/messages.h"

#include "game/state/game_mode.h"
#include "game/world/objects/death.h"
#include "hud_fixture.h"

using testing::ElementsAre;

namespace {

class Messages : public HudTest {
protected:
    static std::vector<int> seconds_left()
    {
        std::vector<int> seconds;
        for (const hud_message& entry : hud_messages())
            seconds.push_back(fix_to_int(entry.time));
        return seconds;
    }

    static bool say(std::string_view line, int flags = HUD_MSG_DEFAULT)
    {
        return HUD_init_message_literal(flags, line);
    }
};

TEST_F(Messages, AFullDisplayEmptiesFromTheTopALineAtATime)
{
    for (const char* line : {"a", "b", "c"})
        say(line);
    EXPECT_THAT(seconds_left(), ElementsAre(3, 3, 3));
    say("d");
    say("e");
    // Two more lines put the display over its limit, so the times are spread out: the newest stays
    // 8 seconds, those before it 6 and 4.
    EXPECT_THAT(seconds_left(), ElementsAre(2, 2, 4, 6, 8));

    draw_view(1_fix);
    EXPECT_FALSE(place_of_text("a"));
    // A single glyph is 4 wide, so it is centred at (640 - 4) / 2 = 318. With b at the top, e is
    // the fourth line, at 1 + 3 * 6 = 19.
    EXPECT_EQ(place_of_text("b"), (Position{318, 1}));
    EXPECT_EQ(place_of_text("e"), (Position{318, 19}));

    draw_view(1_fix);
    // Two frames of a second each have passed: the 4, 6 and 8 of c, d and e are now 2, 4 and 6.
    EXPECT_THAT(seconds_left(), ElementsAre(2, 4, 6));
    EXPECT_EQ(place_of_text("c"), (Position{318, 1}));
}

TEST_F(Messages, ARepeatRefreshesItsLineInsteadOfQueueing)
{
    say("first");
    say("second");
    // The comparison ignores case. A return of false means that nothing was queued.
    EXPECT_FALSE(say("SECOND"));
    EXPECT_THAT(seconds_left(), ElementsAre(2, 4));
    // By now "first" is not the newest line. As a refusal it still counts as a repeat, but as an
    // ordinary message it is queued again, which makes three entries.
    EXPECT_FALSE(say("first", HUD_MSG_REFUSAL));
    EXPECT_TRUE(say("first"));

    for (int line = 0; line < 18; ++line)
        HUD_init_message(HUD_MSG_DEFAULT, "line %d", line);
    // Three entries and 18 more would be 21; the queue holds 20, so the oldest, "first", has been
    // dropped.
    ASSERT_EQ(hud_messages().size(), 20U);
    EXPECT_EQ(hud_messages().front().message, "second");

    // One that is out of sight leaves the times of those in sight alone.
    draw_view(1_fix);
    EXPECT_FALSE(say("second", HUD_MSG_REFUSAL));
    EXPECT_EQ(seconds_left().front(), 2);
    EXPECT_EQ(seconds_left().back(), 7);
}

TEST_F(Messages, ThePilotsFiltersDropWholeClasses)
{
    PlayerCfg.MultiMessages = 1;
    EXPECT_TRUE(say("alone", HUD_MSG_REFUSAL));
    Game_mode = GM_NETWORK;
    EXPECT_FALSE(HUD_init_message(HUD_MSG_DEFAULT, "pickup"));
    EXPECT_TRUE(say("chat", HUD_MSG_MULTI));

    PlayerCfg.MultiMessages = 0;
    PlayerCfg.NoRedundancy = 1;
    EXPECT_FALSE(say("refusal", HUD_MSG_REFUSAL));
    EXPECT_TRUE(say("pickup"));
}

TEST_F(Messages, ALongTopLineIsCutAndDisplacesTheScore)
{
    // At 4 pixels a glyph the score gives way between 152 and 156 pixels of text. The 400
    // characters are stored as 149.
    for (const auto& [length, displaces] : {std::pair{38U, false}, {39U, true}, {400U, true}}) {
        HUD_clear_messages();
        say(std::string(length, 'x'));
        draw_view();
        draw_view();
        EXPECT_EQ(hud_messages().front().message.size(), std::min(length, 149U));
        EXPECT_EQ(shows(text(TXT_SCORE, ":")), !displaces);
    }
}

TEST_F(Messages, TheLastShipsExplosionSaysGameOverInTheEditionsFont)
{
    gr_set_current_canvas(&Screen_3d_window);
    player_dead_message();
    EXPECT_EQ(gl.all_text(), "");

    Player_exploded = true;
    me.lives = 2;
    player_dead_message();
    EXPECT_EQ(gl.all_text(), text(TXT_PRESS_ANY_KEY, "\n"));

    me.lives = 1;
    Gamefonts[GFONT_MENU] = gr_init_font(datagen::write_font(test_font(2)), "double");
    // The eight glyphs take 32 pixels in the small font, hence x = (640 - 32) / 2 = 304, and 64 in
    // the doubled one, hence 288. So only the Mac data uses the menu font here.
    for (const auto& [mac, expected] : {std::pair{false, Position{304, 234}}, {true, Position{288, 233}}}) {
        MacPig = mac;
        gl.clear();
        player_dead_message();
        EXPECT_EQ(place_of_text("text 420"), expected);
    }
}

} // namespace
