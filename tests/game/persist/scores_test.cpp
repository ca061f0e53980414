/*
 * Plays through the end of a game and checks the high score table on the screen, in the read-back
 * structure and in the bytes of keldran.hi. finish_with puts a score on the local player, offers
 * it to the table and returns the message boxes shown, while table_on_screen reads what is drawn.
 * The score file is left in place between calls, so later steps in a test build on the scores
 * entered before.
 */
#include "game/persist/high_scores.h"

#include "game/assets/text.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "persist_fixture.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class HighScores : public PersistTest {
protected:
    std::string finish_with(int score, bool only_if_placed = false)
    {
        local_player().score = score;
        return boxes_shown_by([&] { scores_maybe_add_player(only_if_placed); });
    }

    // With the wide ones turned back.
    std::string table_on_screen()
    {
        std::string text = text_on_screen();
        std::ranges::replace(text, '\x84', '1');
        return text;
    }
};

TEST(ScoreText, GroupsThousands)
{
    for (const auto& [number, text] : {std::pair{999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-100, "-100"}})
        EXPECT_EQ(int_to_string(number), text);
}

TEST_F(HighScores, AFirstPlaceIsAskedForASayingAndEndsTheGame)
{
    ASSERT_TRUE(game.start_level(1));
    Difficulty_level = 3;
    local_player() = {.callsign = "ace",
                      .level = -2,
                      .starting_level = 1,
                      .time_total = 125.9_fix,
                      .num_kills_total = 2,
                      .num_robots_total = 3,
                      .hours_total = 1};
    game.input.wait(2).type(std::string(50, 'x')).press(KEY_ENTER);
    finish_with(12345);

    EXPECT_FALSE(Game_wind);
    const std::string shown = table_on_screen();
    for (const char* text : {"12,345", "1-S2", "1:02:05", "Ilsek"})
        EXPECT_THAT(shown, HasSubstr(text));

    const Bytes file = game.files.read("keldran.hi");
    ASSERT_EQ(file.size(), 294U);
    // The saying is cut to 45 of the 50 letters typed, and its field still takes 50 bytes, from 4
    // to 53.
    EXPECT_EQ(text_of(file).substr(0, 50), "KHS\1" + std::string(45, 'x') + '\0');
    // Ten rows of 24 bytes follow the 54 before them, which makes 294. Numbers are little-endian:
    // 0x3039 is 12345, 0xFE is level -2, 66 is 2 kills of 3 robots in percent, and 0x0E8D is 3725
    // seconds, one hour plus 125.9 seconds with the fraction dropped.
    EXPECT_THAT(std::span(file).subspan(54, 24), testing::ElementsAre('a', 'c', 'e', 0, 0, 0, 0, 0, 0, 0x39, 0x30, 0, 0,
                                                                      1, 0xFE, 3, 66, 0, 0, 0, 0x8D, 0x0E, 0, 0));
    EXPECT_EQ(scores_read().stats[1].name, "Quillfen");
    EXPECT_EQ(scores_read().stats[9].name, "Ilsek");
}

TEST_F(HighScores, OnlyABetterScoreInAGameAgainstRobotsTakesAPlace)
{
    const WindowId menu = window_get_front();
    Game_mode = GM_NETWORK;
    finish_with(99999);
    Game_mode = GM_NETWORK | GM_MULTI_COOP;
    finish_with(1000, true);
    EXPECT_EQ(window_get_front(), menu);

    finish_with(1000);
    EXPECT_THAT(table_on_screen(), HasSubstr("tester")) << "in the extra row";
    game.input.press(KEY_MOD_CTRL | KEY_R).press(KEY_SPC);
    game.run_script();
    EXPECT_EQ(window_get_front(), menu);
    EXPECT_FALSE(game.files.has("keldran.hi"));

    // 1000 gained no place and 1001 takes the tenth, so the limit is pinned to a single point.
    EXPECT_THAT(finish_with(1001), HasSubstr(game_text(TXT_ORDINAL + 9)));
    EXPECT_EQ(scores_read().stats[9].name, "tester");
    finish_with(10001);
    EXPECT_EQ(scores_read().cool_saying, "No Comment");
}

TEST_F(HighScores, OnlyTheSecondAnswerResetsTheTable)
{
    finish_with(5500);
    scores_view();
    // Enter on its own takes the answer selected at first, which keeps the table; Down has to come
    // before it to reach the reset.
    game.input.press(KEY_MOD_CTRL | KEY_R).wait(1).press(KEY_ENTER);
    game.run_script();
    EXPECT_THAT(table_on_screen(), HasSubstr("5,500"));

    window_close(window_get_front());
    window_close(window_get_front());
    scores_view();
    game.input.press(KEY_MOD_CTRL | KEY_R).wait(1).press(KEY_DOWN).press(KEY_ENTER);
    game.run_script();
    EXPECT_FALSE(game.files.has("keldran.hi"));
    EXPECT_THAT(table_on_screen(), AllOf(HasSubstr("Bom"), Not(HasSubstr("5,500"))));
}

TEST_F(HighScores, ADamagedFileIsReportedAndShowsAnEmptyTable)
{
    const std::string unterminated = "KHS\1" + std::string(290, 'x');
    // One byte too many, one too few, and the right size with another version byte.
    for (const std::string& file :
         {unterminated + 'x', unterminated.substr(0, 293), "KHS\2" + unterminated.substr(4)}) {
        game.files.write("keldran.hi", file);
        EXPECT_EQ(scores_read(), all_scores{});
    }
    EXPECT_THAT(boxes_shown_by([] { scores_view(); }), HasSubstr("damaged"));
    EXPECT_THAT(table_on_screen(), HasSubstr(game_text(TXT_EMPTY)));

    game.files.write("keldran.hi", unterminated);
    // No name in this file has a terminator, so reading has to stop after 8 characters by itself.
    EXPECT_EQ(scores_read().stats[9].name, "xxxxxxxx");
    scores_view();
    EXPECT_THAT(table_on_screen(), HasSubstr(game_text(TXT_DIFFICULTY_1)));
}

TEST_F(HighScores, AFullDiskOrAKillLeavesTheTableWhole)
{
    finish_with(5500);
    const all_scores before = scores_read();
    {
        const FullDisk disk(100);
        EXPECT_THAT(finish_with(6500), HasSubstr("'keldran.hi'"));
    }
    // The write dies in a child process after 100 bytes. They are found in the .tmp file, so the
    // real table is not touched until the new one is complete.
    EXPECT_EXIT(write_until_killed(100, [] { scores_write({}); }), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(game.files.read("keldran.hi.tmp").size(), 100U);
    EXPECT_EQ(scores_read(), before);
}

} // namespace
