/*
 * Checks which font file each font slot takes for a given screen size, and the scale that goes
 * with it. The fixture writes fake font files into a temporary folder. heights_at() loads them,
 * chooses for one screen size and returns the letter heights, so a 5 or a 10 tells which file won.
 * The scale is left in globals that belong to the latest choice.
 */
#include "game/assets/gamefont.h"

#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/state/game_mode.h"
#include "support/fatal_error.h"
#include "support/temp_folder.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Low-resolution files have letters 5 high, the others 10. The third font has only the first kind.
class GameFonts : public testing::Test {
protected:
    GameFonts()
    {
        for (const std::string stem : {"font1-1", "font2-1", "font2-2", "font2-3", "font3-1"}) {
            files.write(stem + ".fnt", write_font(test_font(1)));
            if (stem != "font2-2")
                files.write(stem + "h.fnt", write_font(test_font(2)));
        }
    }

    ~GameFonts() override
    {
        gamefont_close();
        GameArg = {};
        GameCfg = {};
        MacHog = false;
    }

    static std::vector<int> heights_at(int w, int h)
    {
        // Loading anew on each call lets files removed or replaced since the last one count.
        gamefont_init();
        gamefont_choose_game_font(w, h);
        std::vector<int> heights;
        heights.reserve(Gamefonts.size());
        for (const gr_font* font : Gamefonts)
            heights.push_back(font->h);
        return heights;
    }

    TempFileTree files;
    TestScreen screen;
};

TEST_F(GameFonts, EachTakesTheLargestFileThatFitsTheScreen)
{
    EXPECT_THAT(heights_at(640, 480), ElementsAre(10, 10, 5, 10, 10));
    EXPECT_EQ(FNTScaleX, 1);
    EXPECT_THAT(heights_at(639, 479), ElementsAre(5, 5, 5, 5, 5));
    EXPECT_EQ(fatal_message([] { heights_at(319, 200); }), "Error: no gamefont found for 319x200\n");

    std::filesystem::remove(files.path() / "font1-1h.fnt");
    EXPECT_THAT(heights_at(640, 480), ElementsAre(5, 10, 5, 10, 10));
    files.write("font3-1h.fnt", "rubbish");
    EXPECT_EQ(fatal_message([] { heights_at(640, 480); }), "Error: Cannot use font file <font3-1h.fnt>");
}

TEST_F(GameFonts, TheScaleIsWholeUnlessTexturesAreFiltered)
{
    GameArg.hiresfont = false;
    EXPECT_THAT(heights_at(800, 600), ElementsAre(5, 5, 5, 5, 5));
    EXPECT_EQ(FNTScaleY, 2);
    GameCfg.TexFilt = 1;
    heights_at(800, 600);
    EXPECT_EQ(FNTScaleY, 2.5);
    // With gl_fixedfont the 2.5 of the 800x600 call stays, though a screen twice as large would
    // double it.
    GameArg.gl_fixedfont = true;
    heights_at(1600, 1200);
    EXPECT_EQ(FNTScaleY, 2.5);
}

TEST_F(GameFonts, TheMacDataKeepsItsLargeLettersInThePlainFiles)
{
    MacHog = true;
    // The last four come from the plain files even at 640x480, and are not scaled up.
    EXPECT_THAT(heights_at(640, 480), ElementsAre(10, 5, 5, 5, 5));
    EXPECT_EQ(FNTScaleX, 1);
}

} // namespace
