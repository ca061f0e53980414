/*
 * Sets up bitmap records and tracks who owns their pixels. The creating functions go through
 * gr_init_bitmap, and changes of pixels through gr_set_bitmap_data, which drops the texture made
 * from the old ones; storage is filled only for buffers that the bitmap owns.
 */
#include "engine/graphics/bitmap.h"

#include <algorithm>

namespace {

std::int16_t narrow(int value)
{
    return static_cast<std::int16_t>(value);
}

void own_pixels(gr_bm& bm, std::shared_ptr<std::uint8_t[]> pixels)
{
    // Set first, because pixels is null after the move.
    gr_set_bitmap_data(bm, pixels.get());
    bm.storage = std::move(pixels);
}

} // namespace

gr_bm gr_create_bitmap(int w, int h)
{
    gr_bm bm;
    gr_init_bitmap_alloc(bm, BM_MEMORY8, 0, 0, w, h, w);
    return bm;
}

gr_bm gr_create_bitmap_raw(int w, int h, std::uint8_t* pixels)
{
    gr_bm bm;
    gr_init_bitmap(bm, BM_MEMORY8, 0, 0, w, h, w, pixels);
    return bm;
}

gr_bm gr_create_sub_bitmap(const gr_bm& parent, int x, int y, int w, int h)
{
    gr_bm sub;
    // The offset counts from the parent, while the stored position adds up to the root: x 3, y 2
    // with a rowsize of 64 starts 131 bytes in. The window gets no storage, so it does not keep
    // the pixels alive.
    std::uint8_t* pixels = parent.data ? parent.data + y * parent.rowsize + x : nullptr;
    gr_init_bitmap(sub, parent.type, parent.x + x, parent.y + y, w, h, parent.rowsize, pixels);
    sub.flags = parent.flags;
    sub.parent = &parent;
    return sub;
}

void gr_init_bitmap(gr_bm& bm, bitmap_type type, int x, int y, int w, int h, int rowsize, std::uint8_t* pixels)
{
    bm.x = narrow(x);
    bm.y = narrow(y);
    bm.w = narrow(w);
    bm.h = narrow(h);
    bm.type = type;
    bm.flags = 0;
    bm.rowsize = narrow(rowsize);
    bm.parent = nullptr;
    gr_set_bitmap_data(bm, pixels);
}

void gr_init_bitmap_alloc(gr_bm& bm, bitmap_type type, int x, int y, int w, int h, int rowsize)
{
    gr_init_bitmap(bm, type, x, y, w, h, rowsize, nullptr);
    own_pixels(bm, std::make_shared<std::uint8_t[]>(static_cast<std::size_t>(std::max(w, rowsize)) * h));
}

void gr_set_bitmap_data(gr_bm& bm, std::uint8_t* pixels)
{
    bm.texture.reset();
    // Passing the bitmap's own buffer again keeps its ownership.
    if (pixels != bm.storage.get())
        bm.storage.reset();
    bm.data = pixels;
}

void gr_copy_bitmap_data(gr_bm& bm, std::span<const std::uint8_t> bytes)
{
    // Copied before the old pixels go, so bytes may lie inside them.
    auto pixels = std::make_shared<std::uint8_t[]>(bytes.size());
    std::ranges::copy(bytes, pixels.get());
    own_pixels(bm, std::move(pixels));
}

void gr_free_bitmap_data(gr_bm& bm)
{
    gr_set_bitmap_data(bm, nullptr);
}

void gr_set_bitmap_flags(gr_bm& bm, int flags)
{
    bm.flags = static_cast<std::uint8_t>(flags);
}

void gr_set_transparent(gr_bm& bm, bool transparent)
{
    gr_set_bitmap_flags(bm, transparent ? bm.flags | BMF_TRANSPARENT : bm.flags & ~BMF_TRANSPARENT);
}
