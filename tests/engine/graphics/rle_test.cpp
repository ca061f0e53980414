/*
 * Checks the run-length coding of bitmaps from single rows up to whole blocks. Rows are encoded
 * and decoded, blocks are compressed, validated and recoloured, and the texture cache and the
 * single-pixel reader are tried on the result. A block is a four-byte size that counts itself, a
 * table with the coded size of each row, and then the rows.
 */
#include "engine/graphics/rle.h"

#include "datagen/formats/rle_writer.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

gr_bm coded_bitmap(int w, int h, const RleBlock& block)
{
    gr_bm bm = gr_create_bitmap_raw(w, h, nullptr);
    gr_copy_bitmap_data(bm, block.bytes);
    // The flag must match the block, since it tells readers whether the sizes in the row table
    // take one byte or two.
    gr_set_bitmap_flags(bm, BMF_RLE | (block.big ? BMF_RLE_BIG : 0));
    return bm;
}

Bytes pixels_of(const gr_bm& bm)
{
    const gr_bm raw = rle_expand_bitmap(bm);
    return {raw.data, raw.data + raw.w * raw.h};
}

TEST(Rle, CodesRowsAsLiteralsAndRunsOfAtMost31)
{
    // 0xE0 ends a row, and 0xE0 + n repeats the next byte n times, up to 31. Colours from 0xE0
    // upwards look like codes, so even a single one is stored as a run of one. A lone pixel left
    // over after a full run is a plain literal: 32 nines are 0xFF, 9, 9.
    const std::vector<std::pair<Bytes, Bytes>> rows{
        {{5}, {5, 0xE0}},
        {{0xE5}, {0xE1, 0xE5, 0xE0}},
        {{0xE5, 0xE5, 0xDF, 0xE0}, {0xE2, 0xE5, 0xDF, 0xE1, 0xE0, 0xE0}},
        {Bytes(31, 9), {0xFF, 9, 0xE0}},
        {Bytes(32, 9), {0xFF, 9, 9, 0xE0}},
        {Bytes(62, 9), {0xFF, 9, 0xFF, 9, 0xE0}},
    };
    for (const auto& [pixels, expected] : rows) {
        Bytes coded;
        EXPECT_EQ(gr_rle_encode(pixels, coded), std::ssize(expected));
        EXPECT_EQ(coded, expected);
        Bytes decoded(pixels.size());
        gr_rle_decode(expected, decoded);
        EXPECT_EQ(decoded, pixels);
    }
}

TEST(Rle, CompressesOnlyWhatDoesNotGrow)
{
    // The block needs 4 + 2 + 3 + 3 = 12 bytes, just as many as the pixels, and equal size is
    // still accepted.
    Bytes pixels{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    const Bytes block{12, 0, 0, 0, 3, 3, 0xE6, 1, 0xE0, 0xE6, 2, 0xE0};
    EXPECT_EQ(datagen::write_rle(pixels, 6).bytes, block);
    gr_bm exact = gr_create_bitmap_raw(6, 2, pixels.data());
    EXPECT_TRUE(gr_bitmap_rle_compress(exact));
    EXPECT_EQ(pixels, block);
    EXPECT_EQ(exact.flags, BMF_RLE);

    // The same sum gives 12 bytes here against 10 pixels, so the bitmap must stay as it was.
    gr_bm small = gr_create_bitmap(5, 2);
    EXPECT_FALSE(gr_bitmap_rle_compress(small));
    EXPECT_EQ(small.flags, 0);
    EXPECT_EQ(pixels_of(small), Bytes(10, 0));
}

TEST(Rle, OneLongRowWidensTheRowTable)
{
    gr_bm bm = gr_create_bitmap(300, 100);
    // Alternating pixels have no runs, so this row takes 300 literals and an end code. 301 does
    // not fit a one-byte table entry.
    for (int x = 0; x < 300; x += 2)
        gr_bitmap_row(bm, 50)[x] = 1;
    const Bytes before = pixels_of(bm);
    ASSERT_TRUE(gr_bitmap_rle_compress(bm));
    EXPECT_EQ(bm.flags, BMF_RLE | BMF_RLE_BIG);
    EXPECT_TRUE(rle_is_valid(rle_block(bm), 300, 100, bm.flags));
    EXPECT_EQ(pixels_of(bm), before);
}

TEST(Rle, RefusesBlocksThatDoNotHoldTheirBitmap)
{
    EXPECT_TRUE(rle_is_valid(Bytes{9, 0, 0, 0, 4, 7, 0xE2, 1, 0xE0}, 3, 1, BMF_RLE));
    // Each block spoils one rule of the valid one above. In the last two the width seems right,
    // but one row has no end code left after its run has taken 0xE0 as the colour, and the other
    // ends before its run's colour.
    const std::map<std::string, Bytes> damaged{
        {"no header", {9, 0}},
        {"size beyond the data", {10, 0, 0, 0, 4, 7, 0xE2, 1, 0xE0}},
        {"no room for the table", {4, 0, 0, 0, 4, 7, 0xE2, 1, 0xE0}},
        {"row beyond the size", {9, 0, 0, 0, 5, 7, 0xE2, 1, 0xE0}},
        {"row too wide", {9, 0, 0, 0, 4, 7, 0xE3, 1, 0xE0}},
        {"row too narrow", {9, 0, 0, 0, 4, 7, 0xE1, 1, 0xE0}},
        {"end code taken as a colour", {9, 0, 0, 0, 4, 7, 7, 0xE1, 0xE0}},
        {"run without a colour", {9, 0, 0, 0, 4, 7, 7, 7, 0xE1}},
    };
    for (const auto& [fault, block] : damaged)
        EXPECT_FALSE(rle_is_valid(block, 3, 1, BMF_RLE)) << fault;
}

TEST(Rle, SwappingColoursCanOutgrowOneByteRowSizes)
{
    // The 0 becomes 255, which needs the run code 0xE1 in front, so the row grows from 5 to 6
    // bytes and the block from 10 to 11.
    EXPECT_THAT(rle_swap_0_255(coded_bitmap(4, 1, {{10, 0, 0, 0, 5, 0, 7, 0xE2, 255, 0xE0}})).bytes,
                ElementsAre(11, 0, 0, 0, 6, 0xE1, 255, 7, 0xE2, 0, 0xE0));

    Bytes pixels(200, 0);
    Bytes swapped(200, 255);
    // Before the swap the row takes 201 bytes. Afterwards its 100 pixels of 255 need two bytes
    // each, which makes 301 and calls for the wide table.
    for (int x = 0; x < 200; x += 2)
        pixels[x] = swapped[x] = 3;
    const RleBlock before = datagen::write_rle(pixels, 200);
    const RleBlock after = rle_swap_0_255(coded_bitmap(200, 1, before));
    EXPECT_FALSE(before.big);
    EXPECT_TRUE(after.big);
    EXPECT_EQ(pixels_of(coded_bitmap(200, 1, after)), swapped);
}

TEST(Rle, CacheKeepsThe32MostRecentlyUsedUntilFlushed)
{
    // Four bytes of block size and one row size come before the only pixel.
    constexpr int PIXEL_OFFSET = 5;
    constexpr int CACHED = 32;
    std::vector<gr_bm> bitmaps;
    bitmaps.reserve(CACHED + 1);
    for (int i = 0; i <= CACHED; ++i)
        bitmaps.push_back(coded_bitmap(1, 1, datagen::write_rle(Bytes{1}, 1)));
    const auto cached_pixel = [&](int i) { return rle_expand_texture(bitmaps[i]).data[0]; };
    for (int i = 0; i < CACHED; ++i)
        cached_pixel(i);
    // Using bitmap 0 again leaves bitmap 1 as the oldest, so the 33rd bitmap pushes out 1 and not
    // 0.
    cached_pixel(0);
    cached_pixel(CACHED);

    // A changed source shows only in a copy that is decoded anew.
    bitmaps[0].data[PIXEL_OFFSET] = bitmaps[1].data[PIXEL_OFFSET] = 2;
    EXPECT_EQ(cached_pixel(0), 1);
    EXPECT_EQ(cached_pixel(1), 2);
    rle_cache_flush();
    EXPECT_EQ(cached_pixel(0), 2);
    EXPECT_EQ(rle_expand_texture(bitmaps[0]).flags, 0);
}

TEST(Rle, ReadsASinglePixelWithoutExpanding)
{
    RleBlockBuilder builder;
    for (const Bytes& row : {Bytes{1, 1, 1, 2}, Bytes{3, 255, 255, 4}}) {
        gr_rle_encode(row, builder.rows);
        builder.end_row();
    }
    const gr_bm bm = coded_bitmap(4, 2, builder.finish());
    Bytes framed;
    // Walks one pixel beyond each edge as well; positions outside the bitmap read as 0.
    for (int y = -1; y <= 2; ++y) {
        for (int x = -1; x <= 4; ++x)
            framed.push_back(rle_pixel(bm, x, y));
    }
    EXPECT_EQ(framed, (Bytes{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 0, 0, 3, 255, 255, 4, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
