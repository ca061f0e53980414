/*
 * Draws pixels, lines and rectangles on the current canvas, choosing by bitmap type between OpenGL
 * calls and direct writes to rows of 8-bit memory. gr_line clips in fixed point and hands what is
 * left to gr_uline, which on a memory canvas walks the line with DoubleStepLine. That class plots
 * through gr_pixel, so its pixels are still checked against the bitmap. Rectangles on a memory
 * canvas become one gr_scanline per visible row.
 */
#include "engine/graphics/draw2d.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/palette.h"

namespace {

bool contains(const gr_bm& bm, int x, int y)
{
    return x >= 0 && y >= 0 && x < bm.w && y < bm.h;
}

// Wu and Rokne's symmetric double step: the line grows from both ends at once, two pixels at a time.
// `a` is the coordinate in which the line is longer, `b` the other.
class DoubleStepLine {
public:
    DoubleStepLine(int x0, int y0, int x1, int y1) : steep_(std::abs(y1 - y0) > std::abs(x1 - x0))
    {
        head_ = steep_ ? End{y0, x0} : End{x0, y0};
        tail_ = steep_ ? End{y1, x1} : End{x1, y1};
        // The head must have the smaller a, because draw() moves it up and the tail down until
        // they meet.
        if (head_.a > tail_.a)
            std::swap(head_, tail_);
        da_ = tail_.a - head_.a;
        db_ = std::abs(tail_.b - head_.b);
        b_step_ = tail_.b < head_.b ? -1 : 1;
        decision_ = shallow() ? 4 * db_ - da_ : da_ + 4 * (db_ - da_);
    }

    void draw()
    {
        plot(head_);
        if (da_ > 0)
            plot(tail_);
        // `left` counts the pixels between the two ends, and a round plots up to four of them,
        // with the same pattern mirrored at the tail. From (0,0) to (7,2) there are 6: the first
        // round plots x = 1, 2, 6 and 5, the second 3 and 4, both from the head.
        for (int left = da_ - 1; left > 0; left -= 4) {
            const Pattern pattern = next_pattern();
            advance(head_, 1, pattern[0]);
            if (left > 1)
                advance(head_, 1, pattern[1]);
            if (left > 2)
                advance(tail_, -1, pattern[0]);
            if (left > 3)
                advance(tail_, -1, pattern[1]);
        }
    }

private:
    struct End {
        int a = 0;
        int b = 0;
    };
    using Pattern = std::array<bool, 2>; // whether each of the next two pixels steps in b

    // Below half a step in b per pixel, two pixels step at most once; from exactly half upwards
    // they step at least once. The decision value has a different start and sign test in the two
    // cases.
    bool shallow() const { return 2 * db_ < da_; }

    Pattern next_pattern()
    {
        const int slope = shallow() ? db_ : db_ - da_;
        // This branch is the uniform pattern: neither pixel steps on a shallow line, both do on
        // the others. For da = 7 and db = 2 the decision starts at 1, so the first pattern is
        // mixed with the step second; the value drops to -5, and the next pattern has no step.
        if (shallow() ? decision_ < 0 : decision_ > 0) {
            decision_ += 4 * slope;
            return {!shallow(), !shallow()};
        }
        const bool step_second = decision_ < 2 * slope;
        decision_ += 4 * db_ - 2 * da_;
        return {!step_second, step_second};
    }

    void advance(End& end, int direction, bool step_b) const
    {
        end.a += direction;
        // The tail walks backwards, so its step in b is reversed as well.
        end.b += step_b ? direction * b_step_ : 0;
        plot(end);
    }

    void plot(End end) const { gr_pixel(steep_ ? end.b : end.a, steep_ ? end.a : end.b); }

    bool steep_;
    End head_;
    End tail_;
    int da_;
    int db_;
    int b_step_;
    int decision_;
};

struct Line {
    fix x0;
    fix y0;
    fix x1;
    fix y1;

    bool operator==(const Line&) const = default;
};

// Clips a line that runs down and to the right. Returns whether any of it is left.
bool clip_rightward_line(Line& line, fix xmax, fix ymax)
{
    auto& [x0, y0, x1, y1] = line;
    if (y1 < 0 || y0 > ymax || x1 < 0 || x0 > xmax)
        return false;
    // x1 is at least 0 here, so the divisor is positive. A line from (-10, 0) to (10, 20) gets y0
    // = 0 + 20 * 10 / 20 = 10 and starts at (0, 10).
    if (x0 < 0) {
        y0 += fixmuldiv(y1 - y0, -x0, x1 - x0);
        x0 = 0;
        if (y0 > ymax)
            return false;
    }
    if (x1 > xmax) {
        y1 -= fixmuldiv(y1 - y0, x1 - xmax, x1 - x0);
        x1 = xmax;
        if (y1 < 0)
            return false;
    }
    // x needs no second test from here on: both ends already lie between 0 and xmax, and cutting
    // in y only moves them towards each other.
    if (y0 < 0) {
        x0 += fixmuldiv(x1 - x0, -y0, y1 - y0);
        y0 = 0;
    }
    if (y1 > ymax) {
        x1 -= fixmuldiv(x1 - x0, y1 - ymax, y1 - y0);
        y1 = ymax;
    }
    return true;
}

Line mirrored(const Line& line, fix xmax)
{
    // Mirroring twice gives back the exact values, which the comparison at the end of gr_line
    // relies on. With xmax at 319, x = 300 becomes 19 and then 300 again.
    return {xmax - line.x0, line.y0, xmax - line.x1, line.y1};
}

// Takes the ends in either order and clips them in x, but y must already be a row of the bitmap;
// gr_rect sees to that.
void gr_scanline(int x0, int x1, int y)
{
    const gr_canvas& canvas = *grd_curcanv;
    const int first = std::max(std::min(x0, x1), 0);
    const int last = std::min(std::max(x0, x1), canvas.bitmap.w - 1);
    if (first > last)
        return;
    const std::span<std::uint8_t> pixels = gr_bitmap_row(canvas.bitmap, y).subspan(first, last - first + 1);
    if (canvas.fade_level >= FADE_LEVEL_OPAQUE) {
        std::ranges::fill(pixels, static_cast<std::uint8_t>(canvas.color));
        return;
    }
    // The canvas colour plays no part here: each pixel already there is replaced by its entry in
    // the table for the fade level. Negative levels use table 0.
    const ColorMap& faded = gr_fade_table[std::max(canvas.fade_level, 0)];
    for (std::uint8_t& pixel : pixels)
        pixel = faded[pixel];
}

void gr_upixel(int x, int y)
{
    const gr_bm& bm = grd_curcanv->bitmap;
    if (bm.type == BM_GL)
        ogl_upixelc(x, y, grd_curcanv->color);
    else if (bm.type == BM_MEMORY8)
        gr_bitmap_row(bm, y)[x] = static_cast<std::uint8_t>(grd_curcanv->color);
}

} // namespace

void gr_pixel(int x, int y)
{
    if (contains(grd_curcanv->bitmap, x, y))
        gr_upixel(x, y);
}

void gr_bm_pixel(gr_bm& bm, int x, int y, int color)
{
    if (!contains(bm, x, y))
        return;
    if (bm.type == BM_GL)
        ogl_upixelc(x + bm.x, y + bm.y, color);
    else if (bm.type == BM_MEMORY8)
        gr_bitmap_row(bm, y)[x] = static_cast<std::uint8_t>(color);
}

namespace {

std::uint8_t gr_ugpixel(const gr_bm& bm, int x, int y)
{
    if (bm.type == BM_GL)
        return ogl_ugpixel(bm, x, y);
    return bm.type == BM_MEMORY8 ? gr_bitmap_row(bm, y)[x] : 0;
}

} // namespace

std::uint8_t gr_gpixel(const gr_bm& bm, int x, int y)
{
    return contains(bm, x, y) ? gr_ugpixel(bm, x, y) : 0;
}

LineResult gr_uline(fix x0, fix y0, fix x1, fix y1)
{
    const bitmap_type type = grd_curcanv->bitmap.type;
    if (type == BM_GL)
        ogl_ulinec(fix_to_int(x0), fix_to_int(y0), fix_to_int(x1), fix_to_int(y1), grd_curcanv->color);
    else if (type == BM_MEMORY8)
        DoubleStepLine(fix_to_int(x0), fix_to_int(y0), fix_to_int(x1), fix_to_int(y1)).draw();
    else
        return LineResult::not_drawn;
    return LineResult::whole;
}

LineResult gr_line(fix x0, fix y0, fix x1, fix y1)
{
    const fix xmax = int_to_fix(grd_curcanv->bitmap.w - 1);
    const fix ymax = int_to_fix(grd_curcanv->bitmap.h - 1);
    // Sorting the ends by y and mirroring lines that run left leaves clip_rightward_line a single
    // direction to handle.
    const Line downward = y0 <= y1 ? Line{x0, y0, x1, y1} : Line{x1, y1, x0, y0};
    const bool leftward = downward.x0 >= downward.x1;

    Line line = leftward ? mirrored(downward, xmax) : downward;
    if (!clip_rightward_line(line, xmax, ymax))
        return LineResult::not_drawn;
    if (leftward)
        line = mirrored(line, xmax);
    gr_uline(line.x0, line.y0, line.x1, line.y1);
    // Compared with the sorted line, not with the arguments, so swapping the end points does not
    // count as clipping.
    return line == downward ? LineResult::whole : LineResult::clipped;
}

void gr_urect(int left, int top, int right, int bottom)
{
    if (grd_curcanv->bitmap.type == BM_GL)
        ogl_urect(left, top, right, bottom);
}

void gr_rect(int left, int top, int right, int bottom)
{
    const gr_bm& bm = grd_curcanv->bitmap;
    if (bm.type == BM_GL) {
        ogl_urect(left, top, right, bottom);
    } else if (bm.type == BM_MEMORY8) {
        for (int y = std::max(top, 0); y <= std::min(bottom, bm.h - 1); ++y)
            gr_scanline(left, right, y);
    }
}
