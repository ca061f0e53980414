/*
 * Loads bitmaps from the pig file on demand into one block of memory that is filled from front to
 * back. There is no eviction of single bitmaps: when the next does not fit, all are marked paged
 * out and filling starts again at the front. Paging one in may therefore invalidate pixels that
 * were paged in before it. open_bitmap_cache has to come first, since a cache of size 0 refuses
 * any bitmap.
 */
#include "game/assets/bitmap_cache.h"

#include "engine/graphics/palette.h"
#include "engine/graphics/rle.h"
#include "engine/util/args.h"
#include "engine/util/error.h"
#include "game/assets/pig_file.h"
#include "game/assets/registry.h"
#include "game/ports/flow.h"
#include "game/ports/render.h"

#include <algorithm>

// Counts the flushes. A caller that pages in several bitmaps can compare it before and after to
// learn whether the earlier ones were lost.
int piggy_page_flushed = 0;

namespace {

std::unique_ptr<std::uint8_t[]> Piggy_bitmap_cache_data;
std::size_t Piggy_bitmap_cache_size = 0;
std::size_t Piggy_bitmap_cache_next = 0;

[[noreturn]] void refuse_bitmap(bitmap_index index, const char* reason)
{
    Error("Bitmap <%s> in %s %s", AllBitmaps[index].c_str(), PIG_FILE_NAME, reason);
}

std::size_t stored_size(bitmap_index index)
{
    std::int64_t size = GameBitmaps[index].w * GameBitmaps[index].h;
    if (GameBitmapFlags[index] & BMF_RLE) {
        std::array<std::uint8_t, RLE_HEADER_SIZE> header{};
        if (!read_from_pig(GameBitmapOffset[index], header))
            refuse_bitmap(index, "is cut short: Error reading int in PHYSFSX_readInt()");
        // A coded bitmap starts with its own size, header included, so a value below the header's
        // size cannot be right. A raw one takes a byte for each pixel.
        size = ByteReader(header).i32();
        if (size < RLE_HEADER_SIZE)
            refuse_bitmap(index, "is damaged");
    }
    if (!pig_holds(GameBitmapOffset[index], size))
        refuse_bitmap(index, "is cut short");
    return static_cast<std::size_t>(size);
}

// The free bytes at the fill point, after emptying the cache if need be. The fill point stays.
std::span<std::uint8_t> make_room(bitmap_index index, std::size_t size)
{
    if (size >= Piggy_bitmap_cache_size)
        refuse_bitmap(index, "does not fit into the bitmap cache");
    // The fill point stays below the size. In a cache of 1000 filled to 600, 399 bytes fit, while
    // 400 cause a flush.
    if (Piggy_bitmap_cache_next + size >= Piggy_bitmap_cache_size)
        piggy_bitmap_page_out_all();
    return {Piggy_bitmap_cache_data.get() + Piggy_bitmap_cache_next, size};
}

void add_colors(std::span<const std::uint8_t> pixels, std::array<fix, 3>& sums)
{
    for (const std::uint8_t pixel : pixels) {
        const auto [r, g, b] = gr_palette[pixel];
        if (pixel != TRANSPARENT_COLOR && (r != g || g != b)) {
            sums[0] += r;
            sums[1] += g;
            sums[2] += b;
        }
    }
}

// The totals, not the averages, of red, green and blue over the pixels that are neither transparent nor grey.
std::array<fix, 3> compute_average_rgb(const gr_bm& bm)
{
    std::array<fix, 3> sums{};
    if (bm.data == nullptr)
        return sums;
    const gr_bm raw = rle_expand_bitmap(bm);
    for (int y = 0; y < raw.h; ++y)
        add_colors(gr_bitmap_row(raw, y), sums);
    return sums;
}

void load_bitmap(bitmap_index index)
{
    std::span<std::uint8_t> bytes = make_room(index, stored_size(index));
    if (!read_from_pig(GameBitmapOffset[index], bytes))
        refuse_bitmap(index, "cannot be read");

    // Works on a copy, since making room may page out the registered record once more.
    gr_bm bm = GameBitmaps[index];
    // Brings back the flags from the pig file; paging out had replaced them with BMF_PAGED_OUT.
    bm.flags = GameBitmapFlags[index];
    gr_set_bitmap_data(bm, bytes.data());
    const bool coded = bm.flags & BMF_RLE;
    // Has to precede the swap and the colour sums, both of which decode the data.
    if (coded && !rle_is_valid(bytes, bm.w, bm.h, bm.flags))
        refuse_bitmap(index, "is damaged");

    if (MacPig && coded) {
        const RleBlock swapped = rle_swap_0_255(bm);
        // The fill point has not moved yet, so the swapped data overwrites what was just read, or
        // goes to the front if its new length forces a flush. It can be copied over because the
        // block holds its own bytes.
        bytes = make_room(index, swapped.bytes.size());
        std::ranges::copy(swapped.bytes, bytes.begin());
        bm.data = bytes.data();
        if (swapped.big)
            bm.flags |= BMF_RLE_BIG;
    } else if (MacPig) {
        swap_0_255(bm);
    }

    // Comes after the swap, so that pixels are tested against the final transparent index.
    bm.avg_color_rgb = compute_average_rgb(bm);
    // Space is claimed only now, by the final length, which the swap may have changed.
    Piggy_bitmap_cache_next += bytes.size();
    GameBitmaps[index] = std::move(bm);
}

} // namespace

void open_bitmap_cache(std::size_t size)
{
    // The nothrow form gives null on failure, which leads to the program's own message instead of
    // an exception.
    Piggy_bitmap_cache_data.reset(new (std::nothrow) std::uint8_t[size]);
    if (!Piggy_bitmap_cache_data)
        Error("Not enough memory to load KELDRAN.PIG bitmaps\n");
    Piggy_bitmap_cache_size = size;
    Piggy_bitmap_cache_next = 0;
}

void close_bitmap_cache()
{
    Piggy_bitmap_cache_data.reset();
    Piggy_bitmap_cache_size = 0;
    Piggy_bitmap_cache_next = 0;
}

void piggy_bitmap_page_in(bitmap_index index)
{
    // An offset of 0 marks a bitmap that does not come from the pig file, so there is nothing to
    // load.
    if (index >= Num_bitmap_files || GameBitmapOffset[index] == 0)
        return;
    const bool substitute = GameArg.lowmem && GameBitmapXlat[index] < Num_bitmap_files;
    const bitmap_index source = substitute ? GameBitmapXlat[index] : index;
    if (GameBitmaps[source].flags & BMF_PAGED_OUT) {
        const PausedGameClock pause;
        load_bitmap(source);
    }
    if (source != index)
        GameBitmaps[index] = GameBitmaps[source];
}

void piggy_bitmap_page_out_all()
{
    Piggy_bitmap_cache_next = 0;
    ++piggy_page_flushed;
    texmerge_flush();
    rle_cache_flush();
    for (int i = 0; i < Num_bitmap_files; ++i) {
        if (GameBitmapOffset[i] > 0) {
            // Width and height stay, as stored_size needs them to load the bitmap again. The data
            // pointer is set to the start of the cache, whose bytes will belong to whichever
            // bitmap is loaded next.
            GameBitmaps[i].flags = BMF_PAGED_OUT;
            gr_set_bitmap_data(GameBitmaps[i], Piggy_bitmap_cache_data.get());
        }
    }
}

void swap_0_255(gr_bm& bm)
{
    for (int y = 0; y < bm.h; ++y) {
        for (std::uint8_t& pixel : gr_bitmap_row(bm, y)) {
            if (pixel == 0 || pixel == 255)
                pixel = 255 - pixel;
        }
    }
}
