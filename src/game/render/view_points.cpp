/*
 * Rotates and projects the mine's vertices on demand, and keeps the results in Segment_points for
 * the segments that share them. render_start_frame begins a view by raising a count, which makes
 * all older stamps stale without touching them.
 */
#include "game/render/view_points.h"

#include "engine/platform/timer.h"
#include "game/state/cheats.h"

#include <cmath>

std::array<g3_point, MAX_VERTICES> Segment_points;

namespace {

// A vertex has been rotated for this view when its stamp equals the count.
std::array<std::uint32_t, MAX_VERTICES> Rotated_last;
// Equal to the initial stamps, so render_start_frame must run before the first rotate_list, or no
// vertex would be rotated.
std::uint32_t framecount = 0;

// Moves each coordinate by at most 1.0 either way, at a different rate for each axis.
vms_vector wobbled(const vms_vector& vertex)
{
    const float seconds = static_cast<float>(timer_query()) / FIX_ONE;
    const auto wave = [seconds](fix coordinate, float rate) {
        return coordinate + float_to_fix(std::sin(fix_to_float(coordinate) + rate * seconds));
    };
    return {wave(vertex.x, 2), wave(vertex.y, 3), wave(vertex.z, 5)};
}

} // namespace

void render_start_frame()
{
    // When the count wraps to 0, stamps from long ago could match again, so they are cleared and
    // counting resumes at 1.
    if (++framecount == 0) {
        Rotated_last.fill(0);
        framecount = 1;
    }
}

ClipCodes rotate_list(std::span<const int> vertex_numbers)
{
    ClipCodes codes;
    for (const int vertex : vertex_numbers) {
        g3_point& point = Segment_points[vertex];
        if (Rotated_last[vertex] != framecount) {
            g3_rotate_point(point, cheats.going_up ? wobbled(Vertices[vertex]) : Vertices[vertex]);
            Rotated_last[vertex] = framecount;
        }
        codes.all &= point.codes;
        codes.any |= point.codes;
    }
    return codes;
}

void project_list(std::span<const int> vertex_numbers)
{
    for (const int vertex : vertex_numbers) {
        if (!(Segment_points[vertex].flags & PNT_PROJECTED))
            g3_project_point(Segment_points[vertex]);
    }
}
