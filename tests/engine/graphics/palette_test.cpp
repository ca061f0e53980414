/*
 * Checks the palette code through its global tables. A test fills gr_palette from a file or by
 * hand, loads it where needed, and then asks for closest colours, gamma or remapped pixels.
 * Palette, lookup cache, gamma and screen flash outlive a test, so each one first sets the state
 * it relies on.
 */
#include "engine/graphics/palette.h"

#include "engine/fixmath/random.h"
#include "support/fatal_error.h"
#include "support/temp_folder.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Palette, ReadsColoursThenFadeLevelsAndKeepsWhatAShortFileLacks)
{
    const TempFileTree files;
    // 256 colours of three bytes come first, then 34 fade levels of 256 entries. The filler is 7,
    // so the 255 expected at the end of level 33 is not the file's value.
    Bytes file(768 + 34 * 256, 7);
    file[3] = 10, file[4] = 20, file[5] = 30;
    file[768 + 2 * 256 + 9] = 99;
    files.write("palette.256", file);
    gr_current_pal = {};
    gr_use_palette_table("PALETTE.256");
    EXPECT_EQ(gr_palette[1], (PaletteColor{10, 20, 30}));
    EXPECT_EQ(gr_fade_table[2][9], 99);
    EXPECT_EQ(gr_fade_table[33][255], 255);
    EXPECT_EQ(gr_current_pal[1], PaletteColor{});

    // Four bytes cover colour 0 and the red of colour 1, so 20 and 30 remain from the file before.
    files.write("short.256", Bytes(4, 1));
    gr_use_palette_table("short.256");
    EXPECT_EQ(gr_palette[1], (PaletteColor{1, 20, 30}));
    EXPECT_EQ(gr_fade_table[2][9], 99);

    files.write("written.256", test_palette_file());
    gr_use_palette_table("written.256");
    EXPECT_EQ(gr_palette, test_palette());
    EXPECT_EQ(gr_fade_table[0][TEST_RED], TEST_BLACK);

    EXPECT_THAT(fatal_message([] { gr_use_palette_table("none.256"); }),
                HasSubstr("Can't open palette file <none.256>"));
}

TEST(Palette, ClosestColourPrefersTheLowerIndexAndIsNeverTransparent)
{
    gr_palette = {};
    gr_palette[3] = {10, 0, 0};
    gr_palette[4] = {14, 0, 0};
    gr_palette[9] = {2, 40, 62};
    gr_palette[253] = {50, 50, 50};
    gr_palette[254] = gr_palette[255] = {63, 63, 63};
    gr_palette_load(gr_palette);
    // 12 is two away from both 10 and 14, and the tie goes to index 3.
    EXPECT_EQ(gr_find_closest_color(12, 0, 0), 3);
    EXPECT_EQ(gr_find_closest_color(63, 63, 63), 253);
    // The five-bit parts 1, 20 and 31 are doubled to 2, 40 and 62, which is colour 9.
    EXPECT_EQ(gr_find_closest_color_15bpp(1 << 10 | 20 << 5 | 31), 9);
}

TEST(Palette, LoadingForgetsCachedColoursAndLimitsValuesToSixBits)
{
    use_test_palette();
    EXPECT_EQ(gr_find_closest_color(255, 255, 255), TEST_WHITE);
    gr_palette[2] = {200, 64, 63};
    // Writing to gr_palette alone leaves the remembered answer in force until gr_palette_load
    // runs.
    EXPECT_EQ(gr_find_closest_color(255, 255, 255), TEST_WHITE);

    gr_palette_load(gr_palette);
    EXPECT_EQ(gr_find_closest_color(255, 255, 255), 2);
    EXPECT_EQ(gr_current_pal[2], (PaletteColor{63, 63, 63}));
    EXPECT_EQ(gr_find_closest_color_current(63, 63, 63), 2);
}

TEST(Palette, OnlyAMissInTheFullCacheDrawsARandomNumber)
{
    use_test_palette();
    // 32 different colours fill the cache, so the next new one has to replace an entry.
    for (int red = 0; red < 32; ++red)
        gr_find_closest_color(red, 0, 0);
    d_srand(1);
    d_rand();
    const int second_draw = d_rand();

    d_srand(1);
    gr_find_closest_color(40, 1, 2);
    // The repeat is a hit and draws nothing, which leaves the second number of the seed as the
    // next one.
    gr_find_closest_color(40, 1, 2);
    EXPECT_EQ(d_rand(), second_draw);
}

TEST(Palette, GammaIsLimitedAndAddsToTheFlash)
{
    gr_palette_set_gamma(20);
    EXPECT_EQ(gr_palette_get_gamma(), 16);
    gr_palette_set_gamma(4);
    // Gamma 4 is added before limiting: -10 gives 0, 0 gives 4 and 5 gives 9. Setting the same
    // gamma again keeps this flash.
    gr_palette_step_up(-10, 0, 5);
    gr_palette_set_gamma(4);
    EXPECT_THAT(gr_screen_flash, testing::FieldsAre(0, 4, 9, true));
    gr_palette_set_gamma(-3);
    EXPECT_THAT(gr_screen_flash, testing::FieldsAre(0, 0, 0, false));
}

TEST(Palette, RemapsOnlyABitmapsOwnPixelsAndFlagsTheSeeThroughColoursThatOccur)
{
    use_test_palette();
    Palette own{};
    own[1] = {63, 0, 0};
    // The left two columns hold 1, 2 and 3, 1. The third column belongs to the parent bitmap only
    // and has to keep its 1 and 2.
    Bytes pixels{1, 2, 1, 3, 1, 2};
    const gr_bm whole = gr_create_bitmap_raw(3, 2, pixels.data());
    gr_bm left = gr_create_sub_bitmap(whole, 0, 0, 2, 2);
    gr_remap_bitmap_good(left, own, 2, 3);
    EXPECT_THAT(pixels, ElementsAre(TEST_RED, 255, 1, 254, TEST_RED, 2));
    EXPECT_EQ(left.flags, BMF_TRANSPARENT | BMF_SUPER_TRANSPARENT);

    gr_bm right = gr_create_sub_bitmap(whole, 2, 0, 1, 2);
    gr_remap_bitmap_good(right, own, 9, -1);
    EXPECT_EQ(right.flags, 0);
}

} // namespace
