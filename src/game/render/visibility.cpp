/*
 * Finds the segments in view by a search that spreads from the eye's segment through the sides
 * that can be seen through, narrowing a screen window at each one. build_segment_list enters the
 * first segment with the whole canvas as its window, then runs passes in which look_beyond adds
 * neighbours or widens the windows of those already listed. The view matrix, Viewer_eye and
 * render_start_frame must come first, since the search rotates vertices and sorts by the eye.
 */
#include "game/render/visibility.h"

#include "engine/graphics/canvas.h"
#include "game/render/side_order.h"
#include "game/render/view_points.h"
#include "game/world/mine/doorway.h"

#include <algorithm>
#include <limits>
#include <optional>

FixedVector<VisibleSegment, MAX_RENDER_SEGS> Render_list;
int first_terminal_seg = 0;
int Render_depth = MAX_RENDER_SEGS;
vms_vector Viewer_eye;

namespace {

using SideList = FixedVector<int, SIDES_PER_SEGMENT>;

// Never cleared: a position counts only when the list's entry there names the segment.
std::array<std::uint16_t, MAX_SEGMENTS> render_pos;

// By entry: it has been looked beyond, with the window that it has now.
std::array<bool, MAX_RENDER_SEGS> processed;

// The list must have room. The position is noted before the push, while the size is still the
// index of the new entry.
void append_segment(int segnum, int depth, const render_window& window)
{
    render_pos[segnum] = static_cast<std::uint16_t>(Render_list.size());
    processed[Render_list.size()] = false;
    Render_list.push_back({static_cast<std::int16_t>(segnum), static_cast<std::int16_t>(depth), window});
}

void widen_window(int entry, const render_window& more)
{
    render_window& window = Render_list[entry].window;
    const render_window both{std::min(window.left, more.left), std::min(window.top, more.top),
                             std::max(window.right, more.right), std::max(window.bot, more.bot)};
    // Only a window that grew is looked through again, so the search comes to an end. Windows from
    // 10 to 50 and from 40 to 90 join as 10 to 90.
    if (both != window) {
        window = both;
        processed[entry] = false;
    }
}

const g3_point& side_point(const segment& seg, int sidenum, int corner)
{
    return Segment_points[seg.verts[Side_to_verts[sidenum][corner]]];
}

// Nonzero when all four corners lie beyond the same edge of the view or behind the eye.
std::uint8_t shared_clip_codes(const segment& seg, int sidenum)
{
    return side_point(seg, sidenum, 0).codes & side_point(seg, sidenum, 1).codes & side_point(seg, sidenum, 2).codes &
           side_point(seg, sidenum, 3).codes;
}

SideList sides_to_look_through(const segment& seg)
{
    SideList sides;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        if ((side_doorway(seg, sidenum) & WID_RENDPAST_FLAG) && !(shared_clip_codes(seg, sidenum) & CC_BEHIND))
            sides.push_back(sidenum);
    }
    return sides;
}

// The part of a window that the side covers; all of it when the side reaches behind the eye.
std::optional<render_window> window_through(const segment& seg, int sidenum, const render_window& window)
{
    constexpr std::int16_t FAR = std::numeric_limits<std::int16_t>::max();
    // Inside out, so that the first corner sets all four edges.
    render_window box{FAR, FAR, -FAR, -FAR};
    for (int corner = 0; corner < VERTICES_PER_SIDE; ++corner) {
        const g3_point& point = side_point(seg, sidenum, corner);
        // Without a place on the screen for this corner the box cannot be known; keeping the whole
        // window may list too much but hides nothing.
        if (!(point.flags & PNT_PROJECTED))
            return window;
        const auto x = static_cast<std::int16_t>(fix_to_int(point.sx));
        const auto y = static_cast<std::int16_t>(fix_to_int(point.sy));
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bot, y)};
    }
    // A box that merely touches the window's edge counts as outside. In a window from 0 to 319, a
    // box from -40 to 100 leaves 0 to 100.
    if (shared_clip_codes(seg, sidenum) != 0 || box.right <= window.left || box.left >= window.right ||
        box.bot <= window.top || box.top >= window.bot)
        return std::nullopt;
    return render_window{std::max(box.left, window.left), std::max(box.top, window.top),
                         std::min(box.right, window.right), std::min(box.bot, window.bot)};
}

void look_beyond(const VisibleSegment& from, int pass)
{
    const segment& seg = Segments[from.segnum];
    rotate_list(seg.verts);
    SideList sides = sides_to_look_through(seg);
    if (sides.empty())
        return;
    project_list(seg.verts);
    // The list is drawn from its end, so a neighbour that may hide another has to be added before
    // it.
    sort_seg_children(seg, sides, Viewer_eye);

    for (const int sidenum : sides) {
        const std::optional<render_window> window = window_through(seg, sidenum, from.window);
        if (!window)
            continue;
        if (const int entry = render_position(seg.children[sidenum]); entry != -1)
            widen_window(entry, *window);
        else
            append_segment(seg.children[sidenum], pass, *window);
        // Checked after each addition, so append_segment is never called on a full list.
        if (Render_list.full())
            return;
    }
}

// False when the walk is over: the list is full, or nothing was left to do.
bool walk_one_pass(int pass)
{
    // Fixed before the loop, so that segments added in this pass wait for the next. If the first
    // pass adds three to the starting one, first_terminal_seg is 1 and the three count as not
    // looked beyond unless another pass follows.
    const int listed = static_cast<int>(Render_list.size());
    first_terminal_seg = listed;
    bool worked = false;
    for (int entry = 0; entry < listed; ++entry) {
        if (processed[entry])
            continue;
        processed[entry] = true;
        worked = true;
        look_beyond(Render_list[entry], pass);
        if (Render_list.full()) {
            // This entry may have sides that were not reached, so it counts among the terminal
            // ones too.
            first_terminal_seg = entry;
            return false;
        }
    }
    return worked;
}

} // namespace

void build_segment_list(int start_segnum)
{
    const gr_bm& canvas = grd_curcanv->bitmap;
    Render_list.clear();
    append_segment(start_segnum, 0,
                   {0, 0, static_cast<std::int16_t>(canvas.w - 1), static_cast<std::int16_t>(canvas.h - 1)});
    first_terminal_seg = 0;
    // With a depth of 0 only the starting segment is listed, and it is itself terminal.
    for (int pass = 0; pass < Render_depth; ++pass) {
        if (!walk_one_pass(pass))
            break;
    }
}

// Positions left from earlier views do no harm: if segment 7 still has position 12, the answer is
// -1 unless the list reaches that far and its entry 12 names segment 7.
int render_position(int segnum)
{
    const std::size_t entry = render_pos[segnum];
    return entry < Render_list.size() && Render_list[entry].segnum == segnum ? static_cast<int>(entry) : -1;
}
