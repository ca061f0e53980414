// The scaled copy into a memory canvas. Which source column each destination column shows is worked out once,
// by one rule for enlarging and another for shrinking, and then used for every row.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/graphics/blit.h"
#include "engine/graphics/rle.h"

namespace {

// One axis of the copy, clipped to the canvas.
struct Axis {
    int first; // destination pixels, inclusive
    int last;
    fix source_first;
    fix source_last;

    int steps() const { return last - first; }
};

std::optional<Axis> clip_axis(fix from, fix to, int source_size, int canvas_size)
{
    const fix limit = int_to_fix(canvas_size) - FIX_ONE / 2;
    if (from >= to || to < 0 || from >= limit)
        return std::nullopt;
    const fix extent = int_to_fix(source_size - 1);
    const Axis axis{.first = fix_to_int(std::max(from, 0)),
                    .last = fix_to_int(std::min(to, limit)),
                    .source_first = from < 0 ? fixmuldiv(-from, extent, to - from) : 0,
                    .source_last = to > limit ? fixmuldiv(limit - from, extent, to - from) : extent};
    return axis.steps() > 0 ? std::optional(axis) : std::nullopt;
}

// The source pixel for each destination pixel, in equal fixed-point steps.
std::vector<int> stepped_samples(const Axis& axis)
{
    const fix step = (axis.source_last - axis.source_first) / axis.steps();
    std::vector<int> samples;
    for (int i = 0; i <= axis.steps(); ++i)
        samples.push_back(fix_to_int(axis.source_first + i * step));
    return samples;
}

// The same by run-length slices: each source pixel is one run, the first and last about half as long as the rest.
std::vector<int> sliced_samples(const Axis& axis, int span)
{
    if (span == 1)
        return {};
    const int whole_step = axis.steps() / span;
    const int remainder = axis.steps() % span;
    const bool odd = whole_step % 2 != 0;
    const int final_count = whole_step / 2 + 1;
    const int initial_count = remainder == 0 && !odd ? final_count - 1 : final_count;
    int error = remainder - 2 * span + (odd ? span : 0);

    const int first = fix_to_int(axis.source_first);
    std::vector<int> samples(initial_count, first);
    for (int i = 1; i < span; ++i) {
        error += 2 * remainder;
        const bool longer = error > 0;
        if (longer)
            error -= 2 * span;
        samples.insert(samples.end(), whole_step + longer, first + i);
    }
    samples.insert(samples.end(), final_count, first + span);
    return samples;
}

std::vector<int> column_samples(const Axis& axis)
{
    const int span = fix_to_int(axis.source_last) - fix_to_int(axis.source_first);
    return span > 0 && span < axis.steps() ? sliced_samples(axis, span) : stepped_samples(axis);
}

void mirror(std::vector<int>& samples, int size)
{
    for (int& sample : samples)
        sample = size - 1 - sample;
}

} // namespace

void scale_bitmap(const gr_bm& bm, CanvasPoint top_left, CanvasPoint bottom_right, int orientation)
{
    const gr_bm& canvas = grd_curcanv->bitmap;
    if (canvas.type != BM_MEMORY8 || bm.w <= 0 || bm.h <= 0)
        return;
    const std::optional<Axis> across = clip_axis(top_left.x, bottom_right.x, bm.w, canvas.w);
    const std::optional<Axis> down = clip_axis(top_left.y, bottom_right.y, bm.h, canvas.h);
    if (!across || !down)
        return;

    std::vector<int> columns = column_samples(*across);
    std::vector<int> rows = stepped_samples(*down);
    if (orientation & SCALE_MIRROR_X)
        mirror(columns, bm.w);
    if (orientation & SCALE_MIRROR_Y)
        mirror(rows, bm.h);

    const gr_bm raw = rle_expand_bitmap(bm);
    int y = down->first;
    for (const int row : rows) {
        const std::span<const std::uint8_t> in = gr_bitmap_row(raw, row);
        const std::span<std::uint8_t> out = gr_bitmap_row(canvas, y++).subspan(across->first);
        for (std::size_t x = 0; x < std::min(columns.size(), out.size()); ++x) {
            if (in[columns[x]] != TRANSPARENT_COLOR)
                out[x] = in[columns[x]];
        }
    }
}
