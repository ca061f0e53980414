/*
 * Copies and stretches pixels between bitmaps and hands drawing on the screen to OpenGL.
 * gr_bm_bitblt clips each axis separately and passes the result to gr_bm_ubitblt, which picks a
 * route by the types of both bitmaps and by run-length coding. Stretching shares out rows and
 * columns with EvenShares, so that the source fills the destination exactly.
 */
#include "engine/graphics/blit.h"

#include <algorithm>

#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/rle.h"

namespace {

// Shares `total` destination pixels out among `parts` source pixels.
class EvenShares {
public:
    EvenShares(int total, int parts) : each_(total / parts), remainder_(total % parts), parts_(parts) {}

    // The remainder builds up and pays out an extra pixel whenever it reaches parts_. Ten pixels
    // over four parts come out as 2, 3, 2, 3; with fewer pixels than parts, some shares are 0.
    int next()
    {
        owed_ += remainder_;
        if (owed_ < parts_)
            return each_;
        owed_ -= parts_;
        return each_ + 1;
    }

private:
    int each_;
    int remainder_;
    int parts_;
    int owed_ = 0;
};

void stretch_row(std::span<const std::uint8_t> src, std::span<std::uint8_t> dest)
{
    EvenShares columns(static_cast<int>(dest.size()), static_cast<int>(src.size()));
    auto out = dest.begin();
    for (const std::uint8_t pixel : src)
        out = std::fill_n(out, columns.next(), pixel);
}

// One axis of a copy: where it starts in each bitmap and how long it is.
struct CopySpan {
    int length;
    int dest;
    int src;
};

// The result has no length when nothing is left.
CopySpan clip_copy(const CopySpan& given, int dest_size, int src_size)
{
    if (given.dest >= dest_size || given.dest <= -dest_size || given.src <= -src_size)
        return {};
    CopySpan span = given;
    // Moving one start to its edge moves the other by the same amount, which keeps the pixels
    // paired: dest -3 with src 0 becomes dest 0 with src 3.
    if (span.dest < 0) {
        span.src -= span.dest;
        span.dest = 0;
    }
    if (span.src < 0) {
        span.dest -= span.src;
        span.src = 0;
    }
    const int dest_end = std::min(dest_size, given.dest + dest_size);
    const int src_end = std::min(src_size, given.src + src_size);
    // A source start past the end makes this zero or negative, which gr_bm_ubitblt takes as
    // nothing to copy.
    span.length = std::min({given.length, dest_end - span.dest, src_end - span.src});
    return span;
}

void copy_coded(int w, int h, int dx, int dy, int sx, int sy, const gr_bm& src, gr_bm& dest)
{
    // Coded rows are read in sequence from sy, so next() has to run exactly once for each
    // destination row.
    RleRows rows(src, sy);
    for (int y = dy; y < dy + h; ++y) {
        if (dest.type == BM_MEMORY8)
            gr_rle_expand_scanline(gr_bitmap_row(dest, y).subspan(dx), rows.next(), sx, sx + w - 1);
        else
            gr_rle_expand_scanline_generic(dest, dx, y, rows.next(), sx, sx + w - 1);
    }
}

} // namespace

void gr_bitmap(int x, int y, const gr_bm& bm)
{
    const gr_bm& canvas = grd_curcanv->bitmap;
    if (x < canvas.w && x + bm.w > 0 && y < canvas.h && y + bm.h > 0)
        ogl_ubitmapm_cs(x, y, BITMAP_OWN_SIZE, BITMAP_OWN_SIZE, bm);
}

void show_fullscr(const gr_bm& bm)
{
    gr_bm& canvas = grd_curcanv->bitmap;
    const bool fits_in_a_texture = bm.type == BM_MEMORY8 && bm.w <= grd_curscreen->w && bm.h <= grd_curscreen->h;
    if (canvas.type == BM_GL && fits_in_a_texture) {
        ogl_ubitmapm_cs(0, 0, BITMAP_CANVAS_SIZE, BITMAP_CANVAS_SIZE, bm);
    } else if (canvas.type == BM_MEMORY8) {
        gr_bitmap_scale_to(bm, canvas);
    } else {
        // A picture that is too large or not BM_MEMORY8 is scaled in memory first, and gr_bitmap
        // then draws it at its own size.
        gr_bm scaled = gr_create_bitmap(canvas.w, canvas.h);
        gr_bitmap_scale_to(bm, scaled);
        gr_bitmap(0, 0, scaled);
    }
}

void gr_bitmap_scale_to(const gr_bm& src, gr_bm& dest)
{
    // A source without width or height would make EvenShares divide by zero.
    if (!src.data || src.w <= 0 || src.h <= 0)
        return;
    const gr_bm raw = rle_expand_bitmap(src);
    EvenShares rows(dest.h, raw.h);
    int dest_y = 0;
    for (int y = 0; y < raw.h; ++y) {
        // When shrinking, some rows get 0 repeats and are skipped. The repeats add up to dest.h,
        // so dest_y stays inside.
        for (int repeats = rows.next(); repeats > 0; --repeats)
            stretch_row(gr_bitmap_row(raw, y), gr_bitmap_row(dest, dest_y++));
    }
}

namespace {

void gr_bm_ubitblt(int w, int h, int dx, int dy, int sx, int sy, const gr_bm& src, gr_bm& dest)
{
    if (w <= 0 || h <= 0 || (src.type == BM_GL && (dest.type == BM_MEMORY8 || dest.type == BM_GL)))
        return;
    const bool from_memory = src.type == BM_MEMORY8;
    // Tested before the coding, so a run-length coded source bound for the screen goes to OpenGL
    // as well.
    if (from_memory && dest.type == BM_GL) {
        ogl_ubitblt(w, h, dx, dy, sx, sy, src, dest);
    } else if (from_memory && (src.flags & BMF_RLE)) {
        copy_coded(w, h, dx, dy, sx, sy, src, dest);
    } else if (from_memory && dest.type == BM_MEMORY8) {
        for (int y = 0; y < h; ++y)
            std::ranges::copy(gr_bitmap_row(src, sy + y).subspan(sx, w), gr_bitmap_row(dest, dy + y).begin() + dx);
    } else {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                gr_bm_pixel(dest, dx + x, dy + y, gr_gpixel(src, sx + x, sy + y));
        }
    }
}

} // namespace

void gr_bm_bitblt(int w, int h, int dx, int dy, int sx, int sy, const gr_bm& src, gr_bm& dest)
{
    const CopySpan x = clip_copy({w, dx, sx}, dest.w, src.w);
    const CopySpan y = clip_copy({h, dy, sy}, dest.h, src.h);
    gr_bm_ubitblt(x.length, y.length, x.dest, y.dest, x.src, y.src, src, dest);
}

std::optional<PixelBounds> gr_bitblt_find_transparent_area(const gr_bm& bm)
{
    if (!(bm.flags & BMF_TRANSPARENT))
        return std::nullopt;
    const gr_bm raw = rle_expand_bitmap(bm);
    // Each edge starts at the opposite side so that the first hit sets it: in a 64 x 64 bitmap, a
    // lone hit at (10, 5) turns 63, 63, 0, 0 into 10, 5, 10, 5.
    PixelBounds box{bm.w - 1, bm.h - 1, 0, 0};
    for (int y = 0; y < raw.h; ++y) {
        const std::span<const std::uint8_t> row = gr_bitmap_row(raw, y);
        for (int x = 0; x < raw.w; ++x) {
            if (row[x] == TRANSPARENT_COLOR)
                box = {std::min(box.minx, x), std::min(box.miny, y), std::max(box.maxx, x), std::max(box.maxy, y)};
        }
    }
    return box;
}
