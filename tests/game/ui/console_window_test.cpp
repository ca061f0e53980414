#include "game/ui/console_window.h"

#include "engine/util/log.h"
#include "game/ui/newmenu.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

namespace {

class Console : public testing::Test, protected MenuScreen {
protected:
    Console() { con_init(); } // with only this test's lines, as the program starts
    ~Console() override { con_close(); }

    // From the bottom up; the last ones are the title bar.
    static std::vector<RecordedText> frame()
    {
        GlRecording gl;
        event_process();
        return gl.texts();
    }

    // The height of the backdrop, which is drawn first.
    static int height()
    {
        GlRecording gl;
        event_process();
        return gl.draws().at(0).bounds().bottom;
    }

    // The backdrop and the title bar: all that is drawn without a texture.
    static std::vector<ScreenRect> fills()
    {
        GlRecording gl;
        event_process();
        std::vector<ScreenRect> boxes;
        for (const RecordedDraw& draw : gl.draws())
            if (draw.texture == 0)
                boxes.push_back(draw.bounds());
        return boxes;
    }

    void slide(int steps) { input.wait(steps, 40).run(); }
};

TEST_F(Console, SlidesDownEighteenRowsAndAwayAgain)
{
    con_showup();
    slide(1);
    const int one_row = height();
    slide(30);
    EXPECT_EQ(height() - one_row, 17 * 6);

    input.press(KEY_ESC).press(KEY_ESC | KEY_MOD_SHIFT);
    slide(5);
    EXPECT_TRUE(window_get_front());
    slide(13);
    EXPECT_FALSE(window_get_front());
}

TEST_F(Console, CoversExactlyItsRowsAndTitleBar)
{
    con_showup();
    slide(30);
    // A row is a line of the small font, 5 pixels, and a fifth of that above it.
    EXPECT_THAT(fills(), testing::ElementsAre(ScreenRect{0, 0, 640, 1 + 18 * 6}, ScreenRect{0, 0, 640, 6}));

    // At a text scale of 1.7 each product is cut on its own: 1.7 and 1.7 x 6 x 18 = 183.6 give 1 + 183 pixels, and
    // the hint begins 1.7 x 110 = 187 pixels before the right edge.
    FNTScaleX = FNTScaleY = 1.7F;
    EXPECT_THAT(fills(), testing::ElementsAre(ScreenRect{0, 0, 640, 184}, ScreenRect{0, 0, 640, 10}));
    EXPECT_EQ(frame().back().x, 640 - 187);
    FNTScaleX = FNTScaleY = 1;
}

TEST_F(Console, ShowsTheNewestLineLowestInItsColourAndScrollsBackToTheOldest)
{
    for (int i = 0; i < 20; ++i)
        con_printf(i == 19 ? CON_CRITICAL : CON_HUD, "line%d\n", i);
    con_showup();
    slide(20);

    const std::vector<RecordedText> texts = frame();
    EXPECT_EQ(texts.at(0).text, "line19");
    EXPECT_EQ(texts.at(0).y, 1 + 17 * 6);
    EXPECT_GT(texts.at(0).color.r, texts.at(0).color.g);
    EXPECT_GT(texts.at(1).color.g, texts.at(1).color.r);

    for (const auto& [key, lowest] :
         {std::pair{KEY_PGDN, "line19"}, {KEY_PGUP, "line4"}, {KEY_PGUP, "line0"}, {KEY_PGDN, "line15"}}) {
        input.press(key).run();
        EXPECT_EQ(frame().at(0).text, lowest);
    }
}

TEST_F(Console, GoesAtOnceWhenAnotherWindowOpens)
{
    con_showup();
    slide(20);
    input.wait(1).press(KEY_ENTER);
    nm_messagebox(NO_TITLE, {"Ok"}, "Hello");
    EXPECT_FALSE(window_get_first());
}

} // namespace
