/*
 * Checks fonts from the bytes of their file to the letters on screen. Fonts come from a
 * hand-written file or from datagen, and loading packs their glyphs into one atlas texture and
 * makes the font current. Strings are then measured or drawn, and the recorded GL calls show
 * position, colour and text. Font scale, current canvas and loaded fonts are global, so the tests
 * that alter them depend on the order of their steps.
 */
#include "engine/graphics/text.h"

#include "engine/graphics/gl/texture.h"
#include "support/fatal_error.h"
#include "support/gl_recording.h"
#include "support/temp_folder.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

namespace {

using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

// "A" is 9 x 2 and "B" 1 x 2; "AB" is kerned to 7.
const Bytes FONT_FILE{
    'Q',  'S',  'F',  'N',  42,   0,    0, 0,    // size
    6,    0,    2,    0,    6,    0,    1, 0,    // width, height, flags, baseline
    'A',  'B',  1,    0,                         // range, bytes in a row
    28,   0,    0,    0,    0,    0,    0, 0,    // glyphs, pointers
    34,   0,    0,    0,    38,   0,    0, 0,    // widths, kerning
    0x80, 0x80, 0x40, 0x00, 0x00, 0x80,          //
    9,    0,    1,    0,    0,    1,    7, 0xFF, //
};

// A new screen and recording are built for every test, so the draws counted are those of the test
// itself.
class Text : public testing::Test {
protected:
    TestScreen screen;
    GlRecording gl;
};

auto shows(const std::string& text, int x, int y)
{
    // The fourth field of a recorded text is left open.
    return FieldsAre(text, x, y, _);
}

TEST_F(Text, FontFilesAreReadAndWrittenByteForByte)
{
    const datagen::FontFile written{
        .width = 6,
        .height = 2,
        .baseline = 1,
        .first_char = 'A',
        .glyphs = {{9, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}}, {1, {0, 1}}},
        .kerning = {{'A', 'B', 7}}};
    EXPECT_EQ(datagen::write_font(written), FONT_FILE);

    const TempFileTree files;
    files.write("a.fnt", FONT_FILE);
    EXPECT_EQ(gr_init_font("missing.fnt"), nullptr);
    // Stored as a.fnt and asked for as A.FNT, so the case of the name must not matter.
    const gr_font* font = gr_init_font("A.FNT");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(grd_curcanv->font, font);
    constexpr int INK = TEST_WHITE;
    // Column 9 is a transparent gap between the nine columns of "A" and the single one of "B".
    EXPECT_THAT(gr_bitmap_row(font->atlas, 0).first(11),
                ElementsAre(INK, 255, 255, 255, 255, 255, 255, 255, INK, 255, 255));
    EXPECT_THAT(gr_bitmap_row(font->atlas, 1).first(11),
                ElementsAre(255, INK, 255, 255, 255, 255, 255, 255, 255, 255, INK));
    EXPECT_EQ(gl.uploads.at(0).format, GL_LUMINANCE);
}

TEST_F(Text, DamagedFontsAreRefused)
{
    // Each entry overwrites one byte of the good file. Its size and offsets count from byte 8,
    // behind the magic and the size itself: the file has 50 bytes and says 42, and the glyphs at
    // offset 28 start at byte 36. The entry for byte 49 replaces the 0xFF that ends the kerning
    // list.
    const std::map<std::string, std::pair<int, std::uint8_t>> faults{
        {"magic", {0, 'X'}},
        {"size beyond the file", {4, 43}},
        {"negative size", {7, 0x80}},
        {"no height", {10, 0}},
        {"no palette", {12, 7}},
        {"backward range", {17, '@'}},
        {"glyph offset", {20, 40}},
        {"offset into the header", {20, 0}},
        {"width offset", {31, 0xFF}},
        {"kerning offset", {33, 1}},
        {"width beyond the glyphs", {42, 200}},
        {"kerning without an end", {49, 0}},
    };
    for (const auto& [fault, patch] : faults) {
        Bytes file = FONT_FILE;
        file[patch.first] = patch.second;
        EXPECT_EQ(gr_init_font(file, fault), nullptr) << fault;
    }
    // The cut falls inside the two-byte flags, which is a fatal error and not a refused font.
    EXPECT_THAT(fatal_message([] { gr_init_font(ByteView(FONT_FILE).first(13), "cut"); }),
                HasSubstr("Error reading short in PHYSFSX_readShort()"));
}

TEST_F(Text, MeasuresWithKerningScaleAndLineGap)
{
    gr_init_font(FONT_FILE, "kerned");
    // "A" advances by the kerned 7 and "B" adds 1. On separate lines the pair is not kerned, so
    // the widest line is 9, and two lines of 2 with a gap of 1 make 5.
    EXPECT_THAT(gr_get_string_size("AB"), FieldsAre(8, 2, 6));
    EXPECT_THAT(gr_get_string_size("A\nB"), FieldsAre(9, 5, 6));
    // A character the font lacks takes 3, half of the width 6. The zero byte then ends the text,
    // although the view goes on to the "A".
    EXPECT_THAT(gr_get_string_size(std::string_view("\xE9\0A", 3)), FieldsAre(3, 2, 6));
    FNTScaleX = FNTScaleY = 1.5F;
    // Three times 1.5 is 4.5, cut to 4 only after adding up; cutting each letter would give 3. The
    // line end at the close counts as a further, empty line.
    EXPECT_THAT(gr_get_string_size("BBB\n"), FieldsAre(4, 7, 6));
    EXPECT_THAT(get_char_width('A', 'B'), FieldsAre(13, 10));

    gr_init_font(datagen::write_font({.width = 2, .height = 1, .proportional = false, .glyphs = {{2, {1, 1}}}}),
                 "fixed");
    EXPECT_EQ(gr_get_string_size(" x").w, 4);
    // The scale is global and would otherwise carry over into later tests.
    FNTScaleX = FNTScaleY = 1;
}

TEST_F(Text, LinesAreCentredOneByOneAndTextOffTheCanvasIsSkipped)
{
    gr_canvas window = gr_create_sub_canvas(grd_curscreen->canvas, 100, 50, 40, 30);
    const CanvasScope scope(window);
    // Four letters of width 4 leave 24 of the 40 columns, so the line starts at 100 + 12. The
    // second line is centred on its two digits alone, at 100 + 16, since the colour codes have no
    // width. The last code has no colour behind it.
    gr_printf(TEXT_CENTERED, 2, "%s\n\1\xC1%d\1", "four", 42);
    gr_string(-3, 20, "edge");
    // Column 41 is past the window's 40 and the next text ends above its top, so neither is drawn,
    // whereas "edge" still shows in part.
    gr_string(41, 0, "right");
    gr_string(0, -6, "above");
    EXPECT_THAT(gl.texts(), ElementsAre(shows("four", 112, 52), shows("42", 116, 58), shows("edge", 97, 70)));
    EXPECT_EQ(gl.calls()["glBindTexture"], 1);

    gl.clear();
    // The number is padded to 2000 characters, but the text is cut at 1023, and blanks count as
    // draws too.
    gr_printf(0, 0, "%2000d", 1);
    EXPECT_EQ(gl.draws().size(), 1023U);
}

TEST_F(Text, ControlCodesChangeColourAndUnderline)
{
    gr_setcolor(7);
    gr_set_fontcolor(TEST_BLUE, -1);
    // Codes 1 and 2 each swallow the byte after them, 4 returns to the first colour, and 3
    // underlines the next letter. The letters after the hex escapes have to lie beyond f, or the
    // compiler would read them as further digits.
    gr_string(10, 20, "a\1\xB4g\2\x1Eh\5i\4\3j");
    std::vector<float> reds;
    for (const RecordedDraw& draw : gl.draws())
        reds.push_back(draw.vertices[0].color.r);
    EXPECT_THAT(reds, ElementsAre(0, 1, 1, 1, 0, 0));
    // The fifth draw is the bar under "j": it starts four letters of 4 to the right of 10, just
    // below the letters' height of 5.
    EXPECT_EQ(gl.draws()[4].bounds(), (ScreenRect{26, 25, 34, 27}));
    EXPECT_EQ(gl.all_text(), "aghij\n");
    EXPECT_EQ(grd_curcanv->color, 7);
}

TEST_F(Text, AtlasIsTheSmallestAndSquarestAndSkipsGlyphsThatCannotBeDrawn)
{
    datagen::FontFile file{.width = 8, .height = 11, .glyphs = std::vector<datagen::FontGlyph>(95, {8, Bytes(88, 1)})};
    file.glyphs[1] = {0, {}};
    // One glyph has no width and the next is 257 wide. Neither is drawn, but the wide one still
    // moves the text on, so "#" lands at 257.
    file.glyphs[2] = {257, Bytes(257 * 11, 0)};
    const gr_font* font = gr_init_font(datagen::write_font(file), "even");
    // An atlas of 256 x 64 would hold these glyphs in the same area, and the squarer shape wins.
    EXPECT_EQ(font->atlas.w, 128);
    EXPECT_EQ(font->atlas.h, 128);
    EXPECT_EQ(font->char_bitmaps[3].data[0], TEST_WHITE);
    gr_string(0, 0, "!\"#");
    ASSERT_EQ(gl.draws().size(), 1U);
    EXPECT_EQ(gl.draws()[0].bounds().left, 257);

    file = {.width = 1, .height = 256, .glyphs = {{1, Bytes(256)}}};
    EXPECT_THAT(fatal_message([&] { gr_init_font(datagen::write_font(file), "tall"); }),
                HasSubstr("couldn't fit font?"));
}

TEST_F(Text, ColourFontsAreRemappedAndTheirSliderPiecesFillTheGaps)
{
    datagen::FontFile file{.width = 2, .height = 1, .glyphs = std::vector<datagen::FontGlyph>(104, {2, {1, 2}})};
    file.glyphs[98].pixels = {255, 255};
    file.palette = Palette{{{}, {63, 0, 0}, {0, 0, 63}}};
    const gr_font* font = gr_init_font(datagen::write_font(file), "colour");
    // Four pixels of a row: the gap before the glyph, its two pixels and the gap behind it.
    const auto with_gaps = [&](int glyph) { return std::span(font->char_bitmaps[glyph].data - 1, 4); };
    EXPECT_THAT(with_gaps(98), ElementsAre(255, 255, 255, 255));
    EXPECT_THAT(with_gaps(99), ElementsAre(255, TEST_RED, TEST_BLUE, TEST_BLUE));
    // Glyph 101 stretches its first and last pixel into the gaps. Neighbours share one gap column,
    // so the blue before glyph 103 is the last pixel of 102.
    EXPECT_THAT(with_gaps(101), ElementsAre(TEST_RED, TEST_RED, TEST_BLUE, TEST_BLUE));
    EXPECT_THAT(with_gaps(103), ElementsAre(TEST_BLUE, TEST_RED, TEST_BLUE, 255));

    gr_set_fontcolor(TEST_RED, -1);
    gr_string(0, 0, "\x86");
    // A colour font ignores the font colour: white vertices leave the texture's own colours
    // unchanged.
    EXPECT_THAT(gl.draws().at(0).vertices[0].color, FieldsAre(1, 1, 1, 1));
}

TEST_F(Text, ACanvasFollowsItsFontThroughAReloadAndSurvivesItsClosing)
{
    gr_canvas window = gr_create_sub_canvas(grd_curscreen->canvas, 0, 0, 100, 100);
    // The canvas must exist before this reload. Its height of 10 instead of 5 shows that it uses
    // the new, doubled font.
    load_test_fonts(2);
    const CanvasScope scope(window);
    EXPECT_EQ(gr_get_string_size("a").h, 10);

    const int textures = r_texcount;
    gr_close_font(Gamefonts[GFONT_HUD]);
    // The canvas still refers to the closed font, and drawing with it must do nothing.
    gr_string(0, 0, "gone");
    EXPECT_TRUE(gl.draws().empty());
    EXPECT_EQ(r_texcount, textures - 1);
}

} // namespace
