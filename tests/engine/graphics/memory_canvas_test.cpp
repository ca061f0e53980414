/*
 * Draws into canvases in memory and compares the pixels with pictures written as text. bitmap_of
 * turns such text into a bitmap, plain or run-length coded, and the fixture's picture() turns the
 * canvas back into text. The fixture keeps one canvas current throughout, and start() gives it a
 * new size and clean pixels, so a test may call it several times.
 */
#include "datagen/formats/rle_writer.h"
#include "engine/graphics/blit.h"
#include "engine/graphics/draw2d.h"
#include "engine/graphics/text.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using Picture = std::vector<std::string>;

// Pictures are written with a character for each pixel: its code, or "." for 0 and "_" for 255.
gr_bm bitmap_of(const Picture& picture, bool coded = false)
{
    Bytes pixels;
    for (const std::string& row : picture) {
        for (const char c : row)
            pixels.push_back(c == '.' ? 0 : c == '_' ? TRANSPARENT_COLOR : c);
    }
    // The first row sets the width, so the rows must be equally long and there must be at least
    // one.
    gr_bm bm = gr_create_bitmap_raw(std::ssize(picture[0]), std::ssize(picture), nullptr);
    gr_copy_bitmap_data(bm, coded ? datagen::write_rle(pixels, bm.w).bytes : pixels);
    gr_set_bitmap_flags(bm, coded ? BMF_RLE : 0);
    return bm;
}

class MemoryCanvas : public testing::Test {
protected:
    void start(int w, int h)
    {
        // Assigns to the same object, so the scope's current canvas stays valid. Colour and font
        // belong to the canvas and are lost here, which is why the colour is set afterwards.
        canvas = gr_create_canvas(w, h);
        gr_setcolor('#');
    }

    Picture picture() const
    {
        Picture rows(canvas.bitmap.h);
        for (int y = 0; y < canvas.bitmap.h; ++y) {
            for (const std::uint8_t pixel : gr_bitmap_row(canvas.bitmap, y))
                rows[y] += pixel == 0 ? '.' : pixel == TRANSPARENT_COLOR ? '_' : static_cast<char>(pixel);
        }
        return rows;
    }

    gr_canvas canvas;
    CanvasScope scope{canvas};
};

TEST_F(MemoryCanvas, RectanglesAreClippedToNestedSubCanvases)
{
    start(6, 4);
    const gr_canvas outer = gr_create_sub_canvas(canvas, 1, 1, 5, 3);
    gr_canvas inner = gr_create_sub_canvas(outer, 1, 0, 3, 2);
    gr_set_current_canvas(&inner);
    // The corners come in reverse and are put in order: columns 1 to 9 are cut to 1 and 2 of the
    // inner canvas, which starts at (2, 1), so canvas columns 3 and 4 are filled.
    gr_rect(9, -5, 1, 9);
    gr_pixel(-1, 0);
    EXPECT_EQ(picture(), (Picture{"......", "...##.", "...##.", "......"}));
    EXPECT_EQ(inner.bitmap.x, 2);
    EXPECT_EQ(gr_gpixel(inner.bitmap, 2, 1), '#');
    // The read lies outside the 1x1 part and gives 0, even though the canvas has a '#' there.
    EXPECT_EQ(gr_gpixel(gr_create_sub_bitmap(canvas.bitmap, 3, 1, 1, 1), 1, 0), 0);

    gr_fade_table[10]['#'] = 'f';
    gr_fade_table[10][0] = 'g';
    gr_settransblend(10, CANVAS_BLEND_NORMAL);
    // When blending, the fill looks up the pixel already there in row 10 of the table: 0 becomes
    // 'g' and '#' becomes 'f'. The drawing colour plays no part.
    gr_rect(0, 0, 1, 0);
    EXPECT_EQ(picture()[1], "..gf#.");
}

TEST_F(MemoryCanvas, LinesAreSymmetricInEveryDirection)
{
    struct Case {
        int x0, y0, x1, y1;
        Picture expected;
    };
    for (const Case& line : std::vector<Case>{
             {0, 0, 8, 2, {"##.......", "..#####..", ".......##"}},
             {8, 0, 0, 2, {".......##", "..#####..", "##......."}},
             {0, 0, 5, 4, {"#.....", ".#....", "..##..", "....#.", ".....#"}},
             {1, 0, 0, 3, {".#", ".#", "#.", "#."}},
             {2, 0, 0, 0, {"###"}},
             {1, 0, 1, 0, {".#."}},
         }) {
        start(std::ssize(line.expected[0]), std::ssize(line.expected));
        EXPECT_EQ(gr_line(int_to_fix(line.x0), int_to_fix(line.y0), int_to_fix(line.x1), int_to_fix(line.y1)),
                  LineResult::whole);
        EXPECT_EQ(picture(), line.expected);
    }
}

TEST_F(MemoryCanvas, LinesAreClippedAtEachEdge)
{
    start(4, 4);
    EXPECT_EQ(gr_line(0, -3_fix, 3_fix, -1_fix), LineResult::not_drawn);
    // The box round this line overlaps the canvas but the line itself passes outside: at x = 0 it
    // is already at y = 9.
    EXPECT_EQ(gr_line(-9_fix, 0, 1_fix, 10_fix), LineResult::not_drawn);
    EXPECT_EQ(gr_line(-2_fix, 0, 5_fix, 7_fix), LineResult::clipped);
    EXPECT_EQ(gr_line(7_fix, -3_fix, 2_fix, 2_fix), LineResult::clipped);
    EXPECT_EQ(gr_line(-1_fix, -3_fix, 2_fix, 0), LineResult::clipped);
    EXPECT_EQ(picture(), (Picture{"..#.", "...#", "#.#.", ".#.."}));
    canvas.bitmap.type = BM_RGB15;
    EXPECT_EQ(gr_uline(0, 0, 1_fix, 1_fix), LineResult::not_drawn);
}

TEST_F(MemoryCanvas, CopiesAreClippedToBothBitmaps)
{
    for (const bool coded : {false, true}) {
        const gr_bm source = bitmap_of({"abbbc", "deee_", "ghhhi"}, coded);
        start(6, 3);
        // A negative start moves the source on by as much but does not shorten the copy: at x = -2
        // with width 2, source columns 2 and 3 land in columns 0 and 1. A negative source start
        // likewise moves the target, so 'a' lands in column 5.
        gr_bm_bitblt(2, 9, -2, -1, 0, 0, source, canvas.bitmap);
        gr_bm_bitblt(9, 9, 3, 1, 3, 1, source, canvas.bitmap);
        gr_bm_bitblt(1, 1, 4, 0, -1, 0, source, canvas.bitmap);
        gr_bm_bitblt(9, 9, 6, 0, 0, 0, source, canvas.bitmap);
        gr_bm_bitblt(9, 9, 0, 0, 5, 0, source, canvas.bitmap);
        EXPECT_EQ(picture(), (Picture{"ee...a", "hh.e_.", "...hi."}));
    }
}

TEST_F(MemoryCanvas, FullScreenPicturesRepeatAndDropPixelsEvenly)
{
    start(12, 1);
    show_fullscr(bitmap_of({"vwxyz", "abcde"}));
    // Five pixels fill twelve in runs of 2, 2, 3, 2 and 3, and the single row comes from the lower
    // of the two.
    EXPECT_EQ(picture(), Picture{"aabbcccddeee"});
}

TEST_F(MemoryCanvas, AThumbnailIsEnlargedInRunsThatLineUp)
{
    gr_bm thumbnail = gr_create_bitmap(100, 50);
    for (int y = 0; y < 50; ++y)
        std::iota(gr_bitmap_row(thumbnail, y).begin(), gr_bitmap_row(thumbnail, y).end(), y < 48 ? 1 : 101);
    start(200, 120);
    scale_bitmap(thumbnail, {0, 0}, {200_fix, 120_fix});
    for (const int y : {0, 1, 60, 119}) {
        const int first = y == 119 ? 101 : 1;
        // The runs are not plain pairs: columns 66 to 68 all show source column 33, and column 199
        // shows 98, not the last one.
        for (const auto& [x, source_x] : std::map<int, int>{{1, 0}, {2, 1}, {66, 33}, {68, 33}, {69, 34}, {199, 98}})
            EXPECT_EQ(gr_gpixel(canvas.bitmap, x, y), first + source_x) << x << ", " << y;
    }
}

TEST_F(MemoryCanvas, ShrinkingSkipsTransparentPixelsAndTakesWideCodedBitmaps)
{
    const std::string row = std::string(500, 'a') + std::string(1, '_') + std::string(500, 'b');
    const gr_bm wide = bitmap_of({row, row}, true);
    start(7, 2);
    // The end corner is included, so this fills three columns. The middle one falls on the
    // transparent pixel and keeps the canvas's 0.
    scale_bitmap(wide, {0, 0}, {2_fix, 1_fix});
    scale_bitmap(wide, {4_fix, 0}, {6_fix, 1_fix}, SCALE_MIRROR_X);
    EXPECT_EQ(picture(), (Picture{"a.b.b.a", "a.b.b.a"}));
}

TEST(Bitmap, FindsTheBoxRoundItsTransparentPixels)
{
    gr_bm cockpit = bitmap_of({"aaaaa", "aa_aa", "a_a_a", "aaaaa"}, true);
    // Without the flag, 255 is an ordinary colour and there is no box to find.
    EXPECT_EQ(gr_bitblt_find_transparent_area(cockpit), std::nullopt);
    gr_set_transparent(cockpit, true);
    EXPECT_EQ(gr_bitblt_find_transparent_area(cockpit), (PixelBounds{1, 1, 3, 2}));
}

TEST_F(MemoryCanvas, TextIsDrawnWithColoursUnderlineAndLineGapsAndIsClipped)
{
    use_test_palette();
    start(6, 8);
    const datagen::FontFile font{
        .width = 2, .height = 3, .baseline = 0, .first_char = 'A', .glyphs = {{2, {1, 0, 0, 1, 0, 0}}}};
    ASSERT_TRUE(gr_init_font(datagen::write_font(font), "tiny"));

    gr_set_fontcolor('#', '-');
    // Code 1 takes the next character as the text colour, which lasts into the second line. Code 3
    // underlines one character. Code 2 is followed by '1' and adds one blank row. The font has no
    // 'z', which leaves a one-pixel gap.
    gr_ustring(0, 0, "A\1o\3A\0021\nzA");
    EXPECT_EQ(picture(), (Picture{"#-o-..", "-#-o..", "--oo..", "......", ".o-...", ".-o...", ".--...", "......"}));

    const gr_font* loaded = canvas.font;
    start(3, 2);
    gr_set_curfont(loaded);
    gr_set_fontcolor('#', -1);
    // Background -1 leaves pixels between the strokes alone. The string ends right after a colour
    // code, so the colour character is missing and drawing must stop there.
    gr_string(-1, 0, "AAA\1");
    EXPECT_EQ(picture(), (Picture{".#.", "#.#"}));
}

} // namespace
