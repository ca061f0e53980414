/*
 * Draws one view of the mine, from the choice of the eye to the last see-through wall.
 * render_frame either hands over to the end-of-level scene or passes an eye point to
 * render_mine_from, which sets the view matrix and finds the segment to start in. render_mine then
 * has the list of visible segments built before all else, since the clearing, the walls and the
 * objects all go by its entries. The walls pass leaves the sides that can be seen through in
 * see_through_sides, and the last loop draws them again.
 */
#include "game/render/render.h"

#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/palette.h"
#include "game/ports/demo.h"
#include "game/ports/render.h"
#include "game/ports/scenes.h"
#include "game/render/lighting.h"
#include "game/render/mine_side.h"
#include "game/render/object_draw.h"
#include "game/render/object_lists.h"
#include "game/render/view_points.h"
#include "game/render/visibility.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/object.h"

ClearWindow Clear_window = CLEAR_FAR_OPENINGS;
std::array<std::uint8_t, MAX_SEGMENTS> Automap_visited;
fix flash_scale = 0;

namespace {

constexpr fix FLASH_RATE = 0x10000; // angle units a second: one pulse
constexpr int BLUE_THAT_HALTS_FLASH = 10;
// Just under half of the 0x10000 units of a full turn, the most that a signed 16-bit angle holds.
constexpr vms_angvec ABOUT_FACE{0, 0, 0x7fff};

// The first pass leaves the soft edges of a grate out, so that they hide nothing in the depth buffer.
constexpr float SOLID_PARTS_ONLY = 0.8F;

struct SeeThroughSide {
    std::int16_t segnum = 0;
    std::int16_t sidenum = 0;
};

// Those that the first pass met, in its order.
FixedVector<SeeThroughSide, MAX_RENDER_SEGS * SIDES_PER_SEGMENT> see_through_sides;

fixang flash_ang = 0;

int clear_color()
{
    // Looked up at the first call only; later calls return the same palette index.
    static const int black = gr_find_closest_color(0, 0, 0);
    return black;
}

void clear_far_openings()
{
    // Entries before first_terminal_seg have been looked beyond, so only the rest are painted.
    // When the search ran to its end, the span is empty.
    for (const VisibleSegment& far : std::span(Render_list).subspan(first_terminal_seg)) {
        gr_setcolor(clear_color());
        gr_rect(far.window.left, far.window.top, far.window.right, far.window.bot);
    }
}

void draw_segment_walls(std::int16_t segnum)
{
    segment& seg = Segments[segnum];
    // The search does not rotate the vertices of entries it never looked beyond, so it is done
    // here. A segment wholly off one edge of the view is left before it can be marked on the
    // automap.
    if (rotate_list(seg.verts).all != 0)
        return;
    // What is seen through a robot's eyes does not count as explored by the player.
    if (Viewer->type != OBJ_ROBOT)
        Automap_visited[segnum] = 1;

    for (std::int16_t sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        const int doorway = side_doorway(seg, sidenum);
        if (!(doorway & WID_RENDER_FLAG))
            continue;
        // Drawn now for its solid parts and noted for a second drawing after the objects. The
        // threshold is shared state, so it is put back at once for the sides that follow.
        if (doorway & WID_RENDPAST_FLAG) {
            see_through_sides.push_back({segnum, sidenum});
            ogl_set_alpha_threshold(SOLID_PARTS_ONLY);
            render_side(seg, sidenum);
            ogl_set_alpha_threshold(DEFAULT_ALPHA_THRESHOLD);
        } else {
            g3_set_sole_in_plane(true); // a wall of a cell, which meets the others only at their edges
            render_side(seg, sidenum);
            g3_set_sole_in_plane(false);
        }
    }
}

// A full list keeps its first half and goes on from there, so the nearest targets, which come last, are always in it.
void note_homing_target(std::int16_t objnum)
{
    if (Ordered_rendered_object_list.full()) {
        while (Ordered_rendered_object_list.size() > MAX_RENDERED_OBJECTS / 2)
            Ordered_rendered_object_list.pop_back();
    }
    Ordered_rendered_object_list.push_back(objnum);
}

void do_render_object(std::int16_t objnum)
{
    object& obj = Objects[objnum];
    if (obj.type == OBJ_ROBOT || obj.type == OBJ_PLAYER)
        note_homing_target(objnum);
    // A link to itself would keep a walk along these links from ever ending. It is cut, and the
    // object is left out of this view.
    if (obj.next == objnum) {
        obj.next = -1;
        return;
    }
    render_object(obj);
    for (int attached = obj.attached_obj; attached != -1; attached = Objects[attached].explosion_info.next_attach)
        render_object(Objects[attached]);
}

} // namespace

void flash_frame()
{
    // While the pulse is halted, flash_scale keeps its last value.
    if (!Control_center_destroyed || Endlevel_sequence != ENDLEVEL_OFF || PaletteBlueAdd > BLUE_THAT_HALTS_FLASH)
        return;
    // The cast drops full turns. From angle 0, a frame of a quarter second (0x4000) adds 0x4000
    // units, where the sine is 1.0, so the scale is (1.0 + 1.0) / 2 = 1.0; at angle 0 it is 0.5.
    flash_ang = static_cast<fixang>(flash_ang + fixmul(FLASH_RATE, FrameTime));
    flash_scale = (fix_fastsincos(flash_ang).sin + FIX_ONE) / 2;
}

void render_frame(fix eye_offset)
{
    if (Endlevel_sequence != ENDLEVEL_OFF) {
        render_endlevel_frame(eye_offset);
        return;
    }
    // An eye moved to the left records nothing, so a pair of views at opposite offsets puts one
    // frame in the demo, not two.
    if (eye_offset >= 0) {
        newdemo_record_start_frame(FrameTime);
        newdemo_record_viewer_object(*Viewer);
    }
    start_lighting_frame(*Viewer);
    g3_start_frame();
    // The other kind of clearing has to wait in render_mine until the far openings are known.
    if (Clear_window == CLEAR_WHOLE_CANVAS)
        gr_clear_canvas(clear_color());
    render_mine_from(vm_vec_scale_add(Viewer->pos, Viewer->orient.rvec, eye_offset),
                     Rear_view && Viewer == ConsoleObject);
    g3_end_frame();
}

void render_mine_from(const vms_vector& eye, bool looking_back)
{
    // Must be set before the segment list is built, because the neighbours are sorted by it.
    Viewer_eye = eye;
    const vms_matrix& ahead = Viewer->orient;
    g3_set_view_matrix(eye, looking_back ? vm_matrix_x_matrix(ahead, vm_angles_2_matrix(ABOUT_FACE)) : ahead,
                       Render_zoom);
    // The offset can put the eye outside the mine, where no segment is found; the viewer's own
    // segment then serves as the start.
    const int segnum = find_point_seg(eye, Viewer->segnum);
    render_mine(segnum == -1 ? Viewer->segnum : segnum);
}

void render_mine(int start_segnum)
{
    Ordered_rendered_object_list.clear();
    render_start_frame();
    build_segment_list(start_segnum);
    build_object_lists();
    set_dynamic_light();
    if (Clear_window == CLEAR_FAR_OPENINGS)
        clear_far_openings();

    // The search lists segments outward from the eye, so going backwards draws far ones first. The
    // index is signed so that the loops can end at -1.
    const int farthest = static_cast<int>(Render_list.size()) - 1;
    see_through_sides.clear();
    for (int entry = farthest; entry >= 0; --entry)
        draw_segment_walls(Render_list[entry].segnum);
    for (int entry = farthest; entry >= 0; --entry) {
        for (const std::int16_t objnum : segment_object_list(entry))
            do_render_object(objnum);
    }
    // Now at the default threshold, so the soft edges left out before are drawn over the objects
    // behind them, still in the order of the first pass.
    for (const auto [segnum, sidenum] : see_through_sides)
        render_side(Segments[segnum], sidenum);
}
