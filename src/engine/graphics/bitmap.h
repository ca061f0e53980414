// Bitmaps: rectangles of palette indices, in memory or standing for a piece of the screen.
// A bitmap is a value. Copies share their pixels and texture, which are freed with the last copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/fixmath/fix.h"

struct ogl_texture;

enum bitmap_type : std::uint8_t {
    BM_MEMORY8 = 0,
    BM_RGB15 = 3,
    BM_GL = 5, // the screen or a piece of it; has no pixels in memory
};

enum bitmap_flags : std::uint8_t {
    BMF_TRANSPARENT = 0x01,       // TRANSPARENT_COLOR is see-through
    BMF_SUPER_TRANSPARENT = 0x02, // SUPER_TRANSPARENT_COLOR cuts a hole in the texture underneath too
    BMF_NO_LIGHTING = 0x04,
    BMF_RLE = 0x08,
    BMF_PAGED_OUT = 0x10,
    BMF_RLE_BIG = 0x20, // the row-size table has 16-bit entries
};

constexpr int TRANSPARENT_COLOR = 255;
constexpr int SUPER_TRANSPARENT_COLOR = 254;

struct gr_bm {
    std::int16_t x = 0; // position inside the root bitmap
    std::int16_t y = 0;
    std::int16_t w = 0;
    std::int16_t h = 0;
    bitmap_type type = BM_MEMORY8;
    std::uint8_t flags = 0;
    std::int16_t rowsize = 0;
    std::uint8_t* data = nullptr;
    std::uint8_t avg_color = 0;
    std::array<fix, 3> avg_color_rgb{};
    const gr_bm* parent = nullptr;                // must stay where it is while this sub-bitmap lives
    mutable std::shared_ptr<ogl_texture> texture; // made when first drawn; a sub-bitmap uses its root's
    std::shared_ptr<std::uint8_t[]> storage;      // keeps `data` alive; empty when the pixels are borrowed
};

// Row y of a bitmap that is not run-length coded.
inline std::span<std::uint8_t> gr_bitmap_row(const gr_bm& bm, int y)
{
    return {bm.data + y * bm.rowsize, static_cast<std::size_t>(bm.w)};
}

// A memory bitmap with zeroed pixels of its own.
gr_bm gr_create_bitmap(int w, int h);
// A memory bitmap over pixels that the caller keeps alive.
gr_bm gr_create_bitmap_raw(int w, int h, std::uint8_t* pixels);
// A window on the parent's pixels. It is not clipped to the parent.
gr_bm gr_create_sub_bitmap(const gr_bm& parent, int x, int y, int w, int h);

// These two refill a record in place and keep only its average colour.
void gr_init_bitmap(gr_bm& bm, bitmap_type type, int x, int y, int w, int h, int rowsize, std::uint8_t* pixels);
void gr_init_bitmap_alloc(gr_bm& bm, bitmap_type type, int x, int y, int w, int h, int rowsize);

// Points the bitmap at borrowed pixels and drops its texture.
void gr_set_bitmap_data(gr_bm& bm, std::uint8_t* pixels);
// Gives the bitmap its own copy of `bytes` (raw or coded, as its flags say) and drops its texture.
void gr_copy_bitmap_data(gr_bm& bm, std::span<const std::uint8_t> bytes);
// Lets go of the pixels and the texture before the record itself goes.
void gr_free_bitmap_data(gr_bm& bm);

void gr_set_bitmap_flags(gr_bm& bm, int flags);
void gr_set_transparent(gr_bm& bm, bool transparent);
