/*
 * Codes, decodes and checks bitmaps whose rows are run-length coded. Reading goes through
 * for_each_run, which splits a row into runs; the clipped copies, the size check and the colour
 * swap each hand it their own visitor. Writing goes through append_run and RleBlockBuilder, which
 * gathers the rows first because the width of the size table depends on the longest one. A small
 * cache of expanded bitmaps, shared by the whole program, serves callers that need raw pixels
 * again and again.
 */
#include "engine/graphics/rle.h"

#include <algorithm>
#include <array>

#include "engine/graphics/draw2d.h"
#include "engine/util/byte_stream.h"

namespace {

// The most that an 8-bit entry of the row table can hold.
constexpr std::size_t MAX_SMALL_ROW = 255;
constexpr std::size_t MAX_BIG_ROW = 0x7FFF;
constexpr std::size_t CACHE_ENTRIES = 32;

int table_entry_size(bool big)
{
    return big ? 2 : 1;
}

// Calls visit(colour, count) for each code of a row. Returns whether the row has its end code.
template <typename Visit>
bool for_each_run(std::span<const std::uint8_t> row, Visit visit)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        const std::uint8_t code = row[i];
        if (code == RLE_END_OF_ROW)
            return true;
        if (code < RLE_END_OF_ROW)
            visit(code, 1);
        else if (++i < row.size())
            visit(row[i], code - RLE_END_OF_ROW);
    }
    return false;
}

// Calls visit(colour, offset from x1, count) for the runs of a row, cut to columns x1 to x2.
template <typename Visit>
void for_each_run_between(std::span<const std::uint8_t> row, int x1, int x2, Visit visit)
{
    int x = 0;
    for_each_run(row, [&](std::uint8_t color, int count) {
        // A run over columns 4 to 9, cut to 6 to 20, has first = 6 and end = 10 and is passed on
        // as offset 0, count 4. Both x1 and x2 belong to the range.
        const int first = std::max(x, x1);
        x += count;
        const int end = std::min(x, x2 + 1);
        if (first < end)
            visit(color, first - x1, end - first);
    });
}

// `count` must be 1 to RLE_MAX_RUN to fit in the low five bits. A colour from 0xE0 up would read
// as a code, so even a single one is written as a run: E1 E5 for one pixel of 0xE5.
void append_run(std::vector<std::uint8_t>& out, std::uint8_t color, int count)
{
    if (count > 1 || color >= RLE_END_OF_ROW)
        out.push_back(static_cast<std::uint8_t>(RLE_END_OF_ROW | count));
    out.push_back(color);
}

std::uint8_t swap_0_255(std::uint8_t color)
{
    return color == 0 || color == 255 ? 255 - color : color;
}

// An entry never used has last_used at 0 and so is taken before any that holds a copy.
struct CacheEntry {
    const gr_bm* source = nullptr;
    const std::uint8_t* source_data = nullptr; // tells a new bitmap at the same address from the old one
    gr_bm expanded;
    std::uint64_t last_used = 0;
};

std::array<CacheEntry, CACHE_ENTRIES> rle_cache;
std::uint64_t rle_counter = 0;

} // namespace

bool rle_is_valid(std::span<const std::uint8_t> block, int w, int h, int flags)
{
    const std::uint32_t total = ByteReader(block).u32();
    const bool big = flags & BMF_RLE_BIG;
    if (w < 0 || h < 0 || total > block.size())
        return false;
    std::size_t offset = RLE_HEADER_SIZE + static_cast<std::size_t>(h) * table_entry_size(big);
    // From here on the table is known to lie inside the block, and `offset` never exceeds `total`,
    // so the subtraction in the loop cannot wrap around.
    if (offset > total)
        return false;

    ByteReader table(block.subspan(RLE_HEADER_SIZE));
    for (int y = 0; y < h; ++y) {
        const std::size_t size = big ? table.u16() : table.u8();
        if (size > total - offset)
            return false;
        int width = 0;
        // Each row must have its end code and come to exactly w pixels, so that later decoding can
        // neither fall short nor run over.
        if (!for_each_run(block.subspan(offset, size), [&](std::uint8_t, int count) { width += count; }) || width != w)
            return false;
        offset += size;
    }
    return true;
}

std::span<const std::uint8_t> rle_block(const gr_bm& bm)
{
    return {bm.data, ByteReader(std::span(bm.data, RLE_HEADER_SIZE)).u32()};
}

// Points into the bitmap's data, which must outlive this object. Rows differ in length, so
// reaching `first_row` means adding up the sizes of all rows above it. The members are set in the
// order of their declaration, and row_ depends on the two before it.
RleRows::RleRows(const gr_bm& bm, int first_row)
    : big_(bm.flags & BMF_RLE_BIG), size_entry_(bm.data + RLE_HEADER_SIZE),
      row_(size_entry_ + bm.h * table_entry_size(big_))
{
    for (int y = 0; y < first_row; ++y)
        next();
}

// Does not check for the last row: the calls, with the rows skipped at the start, must not exceed
// the bitmap's height.
std::span<const std::uint8_t> RleRows::next()
{
    // The low byte comes first: 2C 01 is a row of 300 bytes.
    const std::size_t size = big_ ? size_entry_[0] | size_entry_[1] << 8 : size_entry_[0];
    const std::span row(row_, size);
    size_entry_ += table_entry_size(big_);
    row_ += size;
    return row;
}

void gr_rle_decode(std::span<const std::uint8_t> row, std::span<std::uint8_t> pixels)
{
    gr_rle_expand_scanline(pixels, row, 0, static_cast<int>(pixels.size()) - 1);
}

// A run longer than RLE_MAX_RUN is split: 40 pixels of 7 become FF 07 E9 07 and the end code, 5
// bytes.
int gr_rle_encode(std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& out)
{
    const std::size_t start = out.size();
    for (std::size_t x = 0; x < pixels.size();) {
        const std::uint8_t color = pixels[x];
        int count = 0;
        for (; x < pixels.size() && pixels[x] == color && count < RLE_MAX_RUN; ++x)
            ++count;
        append_run(out, color, count);
    }
    out.push_back(RLE_END_OF_ROW);
    return static_cast<int>(out.size() - start);
}

// `pixels` starts at column x1 and must have room up to x2. Columns that the coded row does not
// reach keep what they held.
void gr_rle_expand_scanline(std::span<std::uint8_t> pixels, std::span<const std::uint8_t> row, int x1, int x2)
{
    for_each_run_between(row, x1, x2, [&](std::uint8_t color, int offset, int count) {
        std::ranges::fill(pixels.subspan(offset, count), color);
    });
}

void gr_rle_expand_scanline_generic(gr_bm& dest, int dx, int dy, std::span<const std::uint8_t> row, int x1, int x2)
{
    for_each_run_between(row, x1, x2, [&](std::uint8_t color, int offset, int count) {
        for (int i = 0; i < count; ++i)
            gr_bm_pixel(dest, dx + offset + i, dy, color);
    });
}

std::uint8_t rle_pixel(const gr_bm& bm, int x, int y)
{
    std::uint8_t pixel = 0;
    // An x outside the row meets no run, so the 0 stays.
    if (y >= 0 && y < bm.h)
        gr_rle_expand_scanline({&pixel, 1}, RleRows(bm, y).next(), x, x);
    return pixel;
}

// Call it once after each row: the row's size is whatever was appended since the last call.
void RleBlockBuilder::end_row()
{
    sizes_.push_back(rows.size() - row_start_);
    longest_row_ = std::max(longest_row_, sizes_.back());
    row_start_ = rows.size();
}

RleBlock RleBlockBuilder::finish(bool force_big) const
{
    const bool big = force_big || longest_row_ > MAX_SMALL_ROW;
    ByteWriter out;
    // The total counts itself and the table too: rows of 10 and 300 bytes need 16-bit entries,
    // which makes 4 + 2 * 2 + 310 = 318.
    out.u32(RLE_HEADER_SIZE + sizes_.size() * table_entry_size(big) + rows.size());
    for (const std::size_t size : sizes_) {
        if (big)
            out.u16(size);
        else
            out.u8(size);
    }
    out.bytes(rows);
    return {out.to_bytes(), big};
}

bool gr_bitmap_rle_compress(gr_bm& bm)
{
    RleBlockBuilder builder;
    for (int y = 0; y < bm.h; ++y) {
        gr_rle_encode(gr_bitmap_row(bm, y), builder.rows);
        builder.end_row();
    }
    // Built apart from the bitmap, so the pixels are still whole if the result is turned down, and
    // none is overwritten before it is read.
    const RleBlock block = builder.finish();
    if (builder.longest_row() > MAX_BIG_ROW || std::ssize(block.bytes) > bm.w * bm.h)
        return false;
    std::ranges::copy(block.bytes, bm.data);
    bm.flags |= block.big ? BMF_RLE | BMF_RLE_BIG : BMF_RLE;
    return true;
}

gr_bm rle_expand_bitmap(const gr_bm& bm)
{
    if (!(bm.flags & BMF_RLE))
        return bm;
    gr_bm expanded = gr_create_bitmap(bm.w, bm.h);
    gr_set_bitmap_flags(expanded, bm.flags & ~BMF_RLE);
    RleRows rows(bm);
    for (int y = 0; y < bm.h; ++y)
        gr_rle_decode(rows.next(), gr_bitmap_row(expanded, y));
    return expanded;
}

const gr_bm& rle_expand_texture(const gr_bm& bm)
{
    // The key is the address of the bitmap and of its pixels, not their content. Pixels changed in
    // place go on showing the old copy until rle_cache_flush.
    auto entry = std::ranges::find_if(
        rle_cache, [&](const CacheEntry& cached) { return cached.source == &bm && cached.source_data == bm.data; });
    if (entry == rle_cache.end()) {
        entry = std::ranges::min_element(rle_cache, {}, &CacheEntry::last_used);
        *entry = {&bm, bm.data, rle_expand_bitmap(bm)};
    }
    // Set on a hit as well, so the entry replaced next is the one unused for longest.
    entry->last_used = ++rle_counter;
    return entry->expanded;
}

void rle_cache_flush()
{
    // The copies stay until their turn to be replaced: a caller may page in a second bitmap while it still reads the
    // first one's.
    for (CacheEntry& entry : rle_cache)
        entry.source = nullptr;
}

// Unlike a flush this drops the copies themselves, so references from rle_expand_texture must no
// longer be in use.
void rle_cache_close()
{
    rle_cache = {};
}

RleBlock rle_swap_0_255(const gr_bm& bm)
{
    RleBlockBuilder builder;
    RleRows rows(bm);
    for (int y = 0; y < bm.h; ++y) {
        // A single 0 is one byte, but as 255 it becomes E1 FF, so a row can grow by a byte for
        // each.
        for_each_run(rows.next(),
                     [&](std::uint8_t color, int count) { append_run(builder.rows, swap_0_255(color), count); });
        builder.rows.push_back(RLE_END_OF_ROW);
        builder.end_row();
    }
    // Wide entries stay wide even if the rows would now fit narrow ones.
    return builder.finish(bm.flags & BMF_RLE_BIG);
}
