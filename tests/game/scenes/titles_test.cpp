/*
 * Runs the title pictures, the order form and the credits against scripted input and a scripted
 * clock. The shows block until they end, so a test queues its keys, clicks and waits first, then
 * calls the show, and afterwards looks at the time that passed or the text that was drawn.
 */
#include "game/scenes/titles.h"

#include "datagen/formats/text_writer.h"
#include "engine/util/args.h"
#include "game/scenes/credits.h"
#include "support/fatal_error.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

class Shows : public testing::Test, protected MenuScreen {
protected:
    // The lines that are on the screen after so many draws of the credits.
    std::vector<RecordedText> credits_after(int draws, const char* filename = nullptr)
    {
        std::vector<RecordedText> lines;
        // Clears the recording just before the last draw, so that only the lines of that one draw
        // are copied. The key then ends the credits, which would otherwise run on.
        input.wait(draws - 1).then([this] { gl.clear(); });
        input.then([&] { lines = gl.texts(); }).press(KEY_X);
        credits_show(filename);
        return lines;
    }

    GlRecording gl;
};

TEST_F(Shows, TitlesLastThreeSecondsEachUnlessInterrupted)
{
    // The pictures that are not there must not be asked for.
    for (const char* name : {"brvntcd.pcx", "logoh.pcx", "keldran.pcx"})
        add_picture(name);
    std::uint32_t start = input.clock.now_ms;
    show_titles();
    EXPECT_NEAR(input.clock.now_ms - start, 9000, 200);

    start = input.clock.now_ms;
    // The key ends the first picture and the left click the second. The right click ends nothing,
    // so the third stays its full 3 seconds.
    input.press(KEY_X).wait(2).click(1, 1).wait(2).click(1, 1, MBTN_RIGHT);
    show_titles();
    EXPECT_NEAR(input.clock.now_ms - start, 3000, 300);
}

TEST_F(Shows, AMissingPictureIsFatalUnlessTitlesAreOff)
{
    EXPECT_THAT(fatal_message(show_titles), HasSubstr("<tblogo1.pcx>"));
    EXPECT_THAT(fatal_message(show_order_form), HasSubstr("<order01.pcx>"));
    GameArg.notitles = true;
    EXPECT_EQ(fatal_message(show_titles) + fatal_message(show_order_form), "");
}

TEST_F(Shows, CreditsScrollUpLineByLine)
{
    add_picture("stars.pcx");
    // The line with a tab takes up its row, y = 334, but is not drawn. The 100 characters break
    // after 79, and the last line is left out because nothing ends it.
    files.write("credits.tex", "$big\r\n!same\rtab\tbed\n" + std::string(100, 'x') + "\n*sub\nunended");

    // Lines are 28 pixels apart and one is read every 14 draws: 10 have been, and they have moved 2 pixels more.
    std::vector<std::pair<std::string, int>> shown;
    for (const RecordedText& line : credits_after(9 * 14 + 2))
        shown.emplace_back(line.text, line.y);
    EXPECT_EQ(
        shown,
        (decltype(shown){
            {"big", 278}, {"same", 306}, {std::string(79, 'x'), 362}, {std::string(21, 'x'), 390}, {"sub", 418}}));
}

TEST_F(Shows, CreditsEndByThemselvesAndFallBackOnTheScrambledFile)
{
    EXPECT_THAT(fatal_message([] { credits_show(); }), HasSubstr("Missing CREDITS.TEX and CREDITS.TXB file"));
    files.write("credits.txb", datagen::scramble_text("hello\n"));
    credits_show(); // no background
    add_picture("stars.pcx");
    credits_show("none.txb");
    // Holds for both calls above: without a background, or with a named file that does not exist,
    // no text is drawn.
    EXPECT_EQ(gl.all_text(), "");

    credits_show();
    EXPECT_THAT(gl.all_text(), HasSubstr("hello\n"));
}

} // namespace
