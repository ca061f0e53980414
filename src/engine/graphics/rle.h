// Run-length coded bitmaps, and a cache of expanded copies for code that needs plain pixels.
// A block is its total size (32 bits), the size of each row (8 bits, or 16 with BMF_RLE_BIG), then the rows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/bitmap.h"

// A byte below this is one pixel, this one ends the row, and one above it repeats the next byte 1 to 31 times.
constexpr std::uint8_t RLE_END_OF_ROW = 0xE0;
constexpr int RLE_MAX_RUN = 31;
constexpr int RLE_HEADER_SIZE = 4;

// Whether `block` holds h terminated rows of w pixels. Check data from files with this; the rest trusts it.
bool rle_is_valid(std::span<const std::uint8_t> block, int w, int h, int flags);

// All the bytes of a coded bitmap.
std::span<const std::uint8_t> rle_block(const gr_bm& bm);

// Steps through the coded rows of a bitmap, from `first_row` down.
class RleRows {
public:
    explicit RleRows(const gr_bm& bm, int first_row = 0);
    std::span<const std::uint8_t> next();

private:
    bool big_;
    const std::uint8_t* size_entry_;
    const std::uint8_t* row_;
};

// Decodes one row, or as much of it as `pixels` holds.
void gr_rle_decode(std::span<const std::uint8_t> row, std::span<std::uint8_t> pixels);
// Appends one coded row with its end code, and returns its size.
int gr_rle_encode(std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& out);

// Columns x1 to x2 of a coded row, into memory or through gr_bm_pixel.
void gr_rle_expand_scanline(std::span<std::uint8_t> pixels, std::span<const std::uint8_t> row, int x1, int x2);
void gr_rle_expand_scanline_generic(gr_bm& dest, int dx, int dy, std::span<const std::uint8_t> row, int x1, int x2);

// One pixel of a coded bitmap, read without expanding it; 0 outside the bitmap.
std::uint8_t rle_pixel(const gr_bm& bm, int x, int y);

// Codes a raw bitmap in place. False, with the bitmap unchanged, when that would make it larger.
bool gr_bitmap_rle_compress(gr_bm& bm);

// A raw copy of a coded bitmap. One that is raw already comes back sharing its pixels.
gr_bm rle_expand_bitmap(const gr_bm& bm);
// The same from the cache: valid until 32 other bitmaps have been asked for.
const gr_bm& rle_expand_texture(const gr_bm& bm);
void rle_cache_flush();
void rle_cache_close();

struct RleBlock {
    std::vector<std::uint8_t> bytes;
    bool big = false; // needs BMF_RLE_BIG
};

// Collects coded rows, and puts the header and the row table in front of them.
class RleBlockBuilder {
public:
    std::vector<std::uint8_t> rows; // append a row, then call end_row

    void end_row();
    std::size_t longest_row() const { return longest_row_; }
    RleBlock finish(bool force_big = false) const;

private:
    std::vector<std::size_t> sizes_;
    std::size_t row_start_ = 0;
    std::size_t longest_row_ = 0;
};

// A coded bitmap's block with colours 0 and 255 exchanged. It can be longer and need a wider row table than before.
RleBlock rle_swap_0_255(const gr_bm& bm);
