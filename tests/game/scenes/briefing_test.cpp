/*
 * Tests the briefing on two levels. The lower one puts a script into br, starts a screen, types
 * its page without delay and looks at the glyphs with their places and colours. The upper one runs
 * whole scenes: do_briefing_screens() returns only when the briefing is over, so keys, clicks and
 * the steps that note the drawn text are queued before the call. Scripts are written as plain .tex
 * files or scrambled .txb files.
 */
#include "game/scenes/briefing.h"

#include "datagen/formats/hog_writer.h"
#include "datagen/formats/iff_writer.h"
#include "datagen/formats/pcx_writer.h"
#include "datagen/formats/text_writer.h"
#include "engine/platform/window.h"
#include "engine/util/files.h"
#include "engine/util/search_path.h"
#include "game/assets/piggy.h"
#include "game/assets/robot_info.h"
#include "game/scenes/briefing_record.h"
#include "game/state/cheats.h"
#include "support/fatal_error.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Level 2 has one screen, with section 6. On 640 x 480 its box is 600 x 408 at (20, 24), and lines are 8 apart.
class Briefing : public testing::Test, protected MenuScreen {
protected:
    static constexpr int LEFT = 20;
    static constexpr int TOP = 24;

    Briefing()
    {
        for (const briefing_screen& row : Briefing_screens_full)
            add_picture(row.picture);
        add_picture("order01.pcx");
    }

    // Returns the fixture's own br, so a second call overwrites what an earlier reference shows.
    briefing& type_at_once(std::string_view section)
    {
        // The section in front has text of its own, which would show up if typing began at the
        // wrong place.
        br.script = "$S5\nwrong\n$S6\n" + std::string(section);
        br.level = 2;
        br.screen_index = 0;
        EXPECT_TRUE(new_briefing_screen(br, true));
        finish_page();
        return br;
    }

    void finish_page()
    {
        // With no delay between glyphs one call types up to the end of the page or the script.
        br.glyph_delay = 0;
        type_briefing_text(br);
    }

    // With a line feed for each line that the pen has gone down.
    std::string typed() const
    {
        std::string text;
        int y = TOP;
        // Line feeds show only through the glyphs that follow them, so those at the end of a page
        // leave no trace here.
        for (const glyph& g : br.glyphs) {
            for (; y < g.y; y += 8)
                text += '\n';
            text += g.character;
        }
        return text;
    }

    void note_drawn_text()
    {
        // Clearing and reading are separate steps, so the text read is that of the frames drawn in
        // between.
        input.then([this] { gl.clear(); }).then([this] { seen.push_back(gl.all_text()); });
    }

    // Every section says its own number. Reads so many screens, which must be all.
    void read_screens(int count)
    {
        std::string script;
        for (int section = 1; section <= 40; ++section)
            script += string_printf("$S%d\n%d\n", section, section);
        for (const char* name : {"story.txb", "ending.txb"})
            files.write(name, datagen::scramble_text(script));
        // Starts a new record, so a test can read several briefings one after another.
        seen.clear();
        for (int i = 0; i < count; ++i) {
            input.wait(8, 25);
            note_drawn_text();
            input.click(1, 1);
        }
    }

    void mount_main_archive(const std::vector<datagen::ArchiveFile>& contents)
    {
        files.write("keldran.hog", datagen::write_hog(contents));
        ASSERT_TRUE(PHYSFSX_addRelToSearchPath("keldran.hog", true));
    }

    briefing br;
    GlRecording gl;
    std::vector<std::string> seen;
};

TEST_F(Briefing, ScriptLanguage)
{
    // A doubled $ and $; give the plain characters, and an unknown command vanishes. A semicolon
    // starts a comment only at the beginning of a line, and not as the first character of the
    // section. A backslash is dropped together with a line feed right after it. The line feed
    // after $N is typed, while $O takes the rest of its line with it.
    const std::pair<const char*, const char*> cases[] = {
        {"a\nb\n$S7\nc", "a\nb"},
        {"a$$b$;c$Xd", "a$b;cd"},
        {"a;b\n;comment\nc", "a;b\nc"},
        {";first\n", ";first"},
        {"$C2\n;comment\na", "a"},
        {"a\\\nb\\c", "abc"},
        {"$F ignored\n$T 12 ignored\na", "a"},
        {"$Nname\na", "\na"},
        {"$Oname ignored\na", "a"},
        // The script may end anywhere.
        {"a$", "a"},
        {"a$C", "a"},
        {"a$Nname", "a"},
        {"a$F", "a"},
        {"a\n;comment", "a"},
    };
    for (const auto& [script, shown] : cases) {
        // Each script must also finish its screen, even one that breaks off inside a command.
        EXPECT_TRUE(type_at_once(script).screen_done) << script;
        EXPECT_EQ(typed(), shown) << script;
    }
}

TEST_F(Briefing, ColoursAndTabsApplyAndCarryOverToTheNextPage)
{
    // $C counts from 1, so $C6 means text_colors[5]. Zero or a missing number gives the first
    // colour and a number too large the last, index 6. A tab moves the pen to the stop at 30; the
    // second one finds it already past the stop and leaves it there.
    type_at_once("$C3\nr$C0\ng$C\ng$C99999999999\nc$T30\n\tx\ty$C6\n$P\n\tz");
    EXPECT_EQ(br.glyphs[0].color, TEST_RED);
    EXPECT_EQ(br.glyphs[1].color, br.text_colors[0]);
    EXPECT_EQ(br.glyphs[2].color, br.text_colors[0]);
    EXPECT_EQ(br.glyphs[3].color, br.text_colors[6]);
    EXPECT_EQ(br.glyphs[4].x, LEFT + 30);
    EXPECT_EQ(br.glyphs[5].x, LEFT + 30 + TEST_GLYPH_WIDTH);
    ASSERT_TRUE(br.page_done);

    new_briefing_page(br);
    finish_page();
    ASSERT_EQ(typed(), "z");
    // Both the tab stop and the colour set just before $P still hold.
    EXPECT_EQ(br.glyphs[0].x, LEFT + 30);
    EXPECT_EQ(br.glyphs[0].color, br.text_colors[5]);
}

TEST_F(Briefing, TextThatOverflowsGoesOnWithoutLosingACharacter)
{
    const std::string line(151, 'a'); // the last begins on the box's edge
    // The 51 line feeds bring the pen to 24 + 51 x 8 = 432, the lower edge of the box, where a
    // line is still typed. The b would begin one more line and so goes to the next page.
    type_at_once(std::string(51, '\n') + line + "b");
    EXPECT_EQ(typed(), std::string(51, '\n') + line);
    ASSERT_TRUE(br.page_done);
    new_briefing_page(br);
    finish_page();
    EXPECT_EQ(typed(), "b");

    // The page is full just before the doubled $. It has to be read again as a whole, or the next
    // page would not show a single $.
    type_at_once(std::string(MAX_PAGE_GLYPHS, 'a') + "$$");
    ASSERT_TRUE(br.page_done);
    new_briefing_page(br);
    finish_page();
    EXPECT_EQ(typed(), "$");
}

TEST_F(Briefing, RobotsInsetsAndNamesAreChecked)
{
    // Types 0 to 2 exist, so 3 is refused.
    N_robot_types = 3;
    EXPECT_EQ(type_at_once("$R2\n").robot_type, 2);
    EXPECT_EQ(type_at_once("$R3\n").robot_type, NO_BRIEFING_ROBOT);
    // An animation replaces the robot given before it. The name is cut to 28 characters, yet all
    // 99 are read, so none of them ends up in the text.
    EXPECT_EQ(type_at_once("$R2\n$O" + std::string(99, 'n') + " \na").robot_type, NO_BRIEFING_ROBOT);
    EXPECT_EQ(br.animation.name, std::string(28, 'n'));
    EXPECT_EQ(typed(), "a");

    files.write("face.bbm", datagen::write_iff({10, 20, Bytes(200, TEST_RED), {}}));
    draw_briefing(type_at_once("$Bface \n"));
    // The picture of 10 x 20 is drawn at twice its size, 20 x 40.
    EXPECT_EQ(gl.draws().back().bounds(), (ScreenRect{440, 132, 460, 172}));
    // A picture that cannot be found also removes the one shown before.
    EXPECT_EQ(type_at_once("$Bface \n$Bmissing \n").inset.data, nullptr);
}

TEST_F(Briefing, AnimationsLoopOrSwingAndRest)
{
    GameBitmaps[PLACEHOLDER_BITMAP] = gr_create_bitmap(8, 8);
    const auto frame_after = [this](int draws) {
        for (int i = 0; i < draws; ++i)
            draw_briefing(br);
        return br.animation.frame;
    };
    type_at_once("$Nswing \n");
    // The first draw moves to the next frame and then every seventh does: 1 + 13 x 7 draws are 14
    // steps. It rests at frame 14 for 64 draws, turns back on the next, and rests at 0 in the same
    // way.
    EXPECT_EQ(frame_after(1 + 13 * 7), 14);
    EXPECT_EQ(frame_after(64), 14);
    EXPECT_EQ(frame_after(1), 13);
    EXPECT_EQ(frame_after(13 * 7 + 64), 0);

    type_at_once("$Oloop \n");
    // Steps fall on draws 1, 8 and so on up to 64, which is the tenth. The one at draw 71 leads
    // from frame 10 back to 0.
    EXPECT_EQ(frame_after(10 * 7), 10);
    EXPECT_EQ(frame_after(1), 0);
}

TEST_F(Briefing, EnterFinishesThePageThenTurnsItAndEscLeaves)
{
    files.write("story.tex", "$S6\r\nabcdefghijklmnop\r\n$P\r\nqrstuvwxyz\r\n$S\r\n");
    input.wait(2, 25);
    note_drawn_text();
    input.press(KEY_ENTER);
    note_drawn_text();
    input.press(KEY_ENTER);
    note_drawn_text();
    input.press(KEY_ESC);
    do_briefing_screens("story.tex", 2);

    ASSERT_EQ(seen.size(), 3U);
    // The first Enter must come while the page is still being typed, so between two and eight
    // letters are expected rather than an exact number.
    EXPECT_THAT(seen[0], testing::MatchesRegex("ab[c-h]*\n"));
    EXPECT_EQ(seen[1], "abcdefghijklmnop\n");
    EXPECT_THAT(seen[2], testing::MatchesRegex("q[r-v]*\n"));
}

TEST_F(Briefing, EachLevelAndEndingShowsItsScreens)
{
    read_screens(5);
    do_briefing_screens("story.txb", 1);
    EXPECT_THAT(seen, ElementsAre("1\n", "2\n", "3\n", "4\n", "5\n"));

    read_screens(2);
    do_briefing_screens("story.txb", 17);
    EXPECT_THAT(seen, ElementsAre("26\n", "27\n"));

    read_screens(3);
    do_end_briefing_screens("story.txb");
    EXPECT_THAT(seen, ElementsAre("1\n", "2\n", "3\n"));

    read_screens(1);
    note_drawn_text(); // the closing picture
    // The name is matched without regard to case. This ending has one screen of text and then a
    // picture without any.
    do_end_briefing_screens("ENDING.TXB");
    EXPECT_THAT(seen, ElementsAre("1\n", ""));

    // Only written, not mounted. With a file of this size level 6 shows section 10 on both of its
    // screens.
    files.write("keldran.hog", Bytes(2339773));
    read_screens(2);
    do_briefing_screens("story.txb", 6);
    EXPECT_THAT(seen, ElementsAre("10\n", "10\n"));
}

TEST_F(Briefing, NothingIsShownWithoutAScriptAScreenOrASection)
{
    files.write("story.tex", "$S6\na");
    // A file by this name does exist, so the name is refused for its missing extension.
    files.write("story", "$S6\na");
    input.patience = 0;
    // In the last case the script is found but lacks the section for level 3, as it holds only
    // section 6.
    for (const auto& [name, level] :
         {std::pair{"", 2}, {"story", 2}, {"none.tex", 2}, {"story.tex", 28}, {"story.tex", 3}})
        do_briefing_screens(name, level);
    EXPECT_EQ(gl.all_text(), "");
    EXPECT_FALSE(window_get_front());
}

TEST_F(Briefing, TheLargePictureIsTakenOnlyForOneFromTheMainArchive)
{
    add_picture("moon01h.pcx");
    // Both sizes lie in the directory here, and the small one is kept.
    EXPECT_EQ(type_at_once("").picture_name, "moon01.pcx");

    mount_main_archive({{"moon01.pcx", files.read("moon01.pcx")}});
    // The loose file has to go, or it would still be found besides the one in the archive. With
    // the small picture coming from the archive, the large one replaces it.
    std::filesystem::remove(files.path() / "moon01.pcx");
    EXPECT_EQ(type_at_once("").picture_name, "moon01h.pcx");

    EXPECT_THAT(fatal_message([this] { load_briefing_screen(br, "none.pcx"); }),
                testing::HasSubstr("Error loading briefing screen <none.pcx>"));
}

TEST_F(Briefing, TheHiddenPictureTakesThePlaceOfTheSecond)
{
    add_picture("hidden.pcx", TEST_RED);
    cheats.briefing_toggle = true;
    // The cheat alone changes nothing: as long as there is no btexture.xxx, brief02.pcx itself is
    // loaded.
    load_briefing_screen(br, "brief02.pcx");
    EXPECT_EQ(br.picture.data[0], TEST_BLUE);

    files.write("btexture.xxx", datagen::scramble_pcx(files.read("hidden.pcx"), 7));
    br.script = "$S2\na";
    br.screen_index = 1;
    ASSERT_TRUE(new_briefing_screen(br, true));
    EXPECT_EQ(br.picture.data[0], TEST_RED);
    EXPECT_EQ(br.pen_x, 54);
}

TEST_F(Briefing, MacPicturesGetBlackAndWhiteExchanged)
{
    Bytes palette(PALETTE_BYTES);
    // Makes colour 0 red in the picture's palette and leaves 255 black. After loading, 0 is black
    // and 255 white all the same, so neither is taken from the picture. Pixel 0 becomes 255 to
    // match, and 7 stays.
    palette[0] = 255;
    files.write("brief03.pcx", datagen::write_pcx({2, 1, Bytes{0, 7}, palette}));
    MacPig = true;
    load_briefing_screen(br, "brief03.pcx");
    EXPECT_THAT(gr_bitmap_row(br.picture, 0), ElementsAre(255, 7));
    EXPECT_EQ(gr_palette[0], PaletteColor{});
    EXPECT_EQ(gr_palette[255], (PaletteColor{63, 63, 63}));
}

} // namespace
