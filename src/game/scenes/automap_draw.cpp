/*
 * Paints one frame of the automap: background, help texts, the map in a canvas of its own, then
 * the level's name and the mouse indicator. Positions come from frame_layout, scaled to the
 * screen. Within the map the edges are rotated into view, sorted into hidden, dim and bright, and
 * drawn before the objects, which therefore lie on top. Edge depths are read from Segment_points,
 * so they hold only after rotate_list has run for that edge in the current view.
 */
#include "game/scenes/automap_record.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/text.h"
#include "game/assets/piggy.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/text.h"
#include "game/hud/player_colors.h"
#include "game/hud/reticle.h"
#include "game/render/render.h"
#include "game/render/view_points.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_config.h"
#include "game/world/mine/level_file.h"
#include "game/world/objects/object.h"

#include <algorithm>
#include <limits>

namespace {

constexpr fix MAP_ZOOM = 0x9000;
// The limit holds for bright edges only; the dim ones are drawn at any depth.
constexpr fix FADE_DISTANCE = 1000_fix; // behind the nearest edge, from where nothing is drawn
constexpr int FULL_BRIGHTNESS = 31;
constexpr int FAR_SIDE_BRIGHTNESS = 8; // of the corners that a solid model of the mine would hide
constexpr int KEY_MAGNIFICATION = 4;

constexpr PaletteColor TEXT_COLOR{40, 40, 40};
constexpr PaletteColor LEVEL_NAME_COLOR{0, 62, 0};
constexpr PaletteColor HOSTAGE_COLOR{0, 62, 0};
// Beyond the palette's range, so that the search finds its purest colours.
constexpr PaletteColor BLUE_KEY_COLOR{10, 10, 126};
constexpr PaletteColor RED_KEY_COLOR{126, 10, 10};
constexpr PaletteColor GOLD_KEY_COLOR{126, 126, 20};

// The frame

struct FrameLayout {
    int title_x = 0;
    int title_y = 0;
    int help_x = 0;
    std::array<int, 3> help_y{};
    int map_x = 0;
    int map_y = 0;
    int map_w = 0;
    int map_h = 0;
};

FrameLayout frame_layout(int w, int h)
{
    // These places are measured on a 640 by 480 screen and scaled: at a width of 1280, x(80) is
    // 160. Multiplying before dividing loses only the last fraction.
    if (MacHog) {
        const auto x = [w](int at_640) { return at_640 * w / 640; };
        const auto y = [h](int at_480) { return at_480 * h / 480; };
        // The values go by position, so they must keep the order of FrameLayout's fields.
        return {x(80), y(36), x(265), {y(27), y(44), y(61)}, x(38), y(77), x(564), y(381)};
    }
    const auto part = [](int whole, double divisor) { return static_cast<int>(whole / divisor); };
    // At a height of 480 the map runs from 80 to 411, and the help lines start at 426, 443 and
    // 460, clear below it.
    return {.title_x = w / 8,
            .title_y = h / 16,
            .help_x = part(w, 4.923),
            .help_y = {part(h, 1.126), part(h, 1.083), part(h, 1.043)},
            .map_x = w / 23,
            .map_y = h / 6,
            .map_w = part(w, 1.1),
            .map_h = part(h, 1.45)};
}

void draw_frame_texts(const FrameLayout& layout)
{
    gr_set_fontcolor(gr_find_closest_color(TEXT_COLOR), -1);
    gr_set_curfont(Gamefonts[MacPig ? GFONT_MENU : GFONT_TITLE]);
    gr_string(layout.title_x, layout.title_y, game_text(TXT_AUTOMAP));
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    gr_string(layout.help_x, layout.help_y[0], game_text(TXT_AUTOMAP_HELP_TURN));
    gr_string(layout.help_x, layout.help_y[1], game_text(TXT_AUTOMAP_HELP_MOVE));
    gr_string(layout.help_x, layout.help_y[2], "F9/F10 Changes viewing distance");
}

void name_frame()
{
    FixedString<127> name;
    // A level numbered zero or below is shown by its name alone.
    if (Current_level_num > 0)
        name = decltype(name)::format("%s %i: ", game_text(TXT_LEVEL), Current_level_num);
    name.append(Current_level_name);
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    gr_set_fontcolor(gr_find_closest_color(LEVEL_NAME_COLOR), -1);
    gr_string(grd_curscreen->w / 64, grd_curscreen->h / 48, name);
}

// Edges

fix edge_depth(const automap_edge* edge)
{
    // One end stands for the whole edge, which is enough for sorting and fading.
    return Segment_points[edge->verts[0]].z;
}

void draw_edge(const automap_edge& edge, int brightness)
{
    // The fade table has a row for each brightness, so brightness must lie between 0 and
    // FULL_BRIGHTNESS. Edges with EF_NO_FADE take their colour as it is.
    gr_setcolor(edge.flags & EF_NO_FADE ? edge.color : gr_fade_table[brightness][edge.color]);
    g3_draw_line(Segment_points[edge.verts[0]], Segment_points[edge.verts[1]]);
}

// Where a plain tunnel goes on into the unknown, it is left open.
bool is_left_out(const automap_edge& edge, int wall_color)
{
    // Both flags are masked but only EF_FRONTIER may remain, so a secret door at the frontier is
    // still drawn and does not give itself away by a gap. A door's edge stays too, as its colour
    // is not that of the walls.
    return (edge.flags & EF_TOO_FAR) ||
           ((edge.flags & (EF_FRONTIER | EF_SECRET)) == EF_FRONTIER && edge.color == wall_color);
}

enum class EdgeRole { hidden, dim, bright };

EdgeRole edge_role(const automap_edge& edge)
{
    // An edge lies in all its faces, so its first corner serves as the point to test for each of
    // them.
    const auto facing = std::ranges::count_if(edge.used_faces(), [&edge](EdgeFace face) {
        return g3_check_normal_facing(Vertices[edge.verts[0]], face.normal());
    });
    // With two faces, one turned to the eye and one away make an outline, which is bright even in
    // a seam. With none turned to the eye, a corner is bright; with both, it is dim. A seam that
    // is not on the outline is hidden.
    const bool on_outline = facing > 0 && facing < edge.num_faces;
    if (!on_outline && !(edge.flags & (EF_GRATE | EF_DEFINING)))
        return EdgeRole::hidden;
    return facing == edge.num_faces ? EdgeRole::dim : EdgeRole::bright;
}

void draw_all_edges(automap& am)
{
    const int wall_color = automap_wall_color();
    fix nearest = std::numeric_limits<fix>::max();
    am.drawing_list.clear();
    for (const automap_edge& edge : am.edges) {
        if (is_left_out(edge, wall_color))
            continue;
        // Rotation must come first: it fills the points that the depth, the role and the drawing
        // rely on. A code shared by both ends means that the edge lies wholly outside one border
        // of the view.
        const ClipCodes codes = rotate_list(edge.verts);
        // Edges out of view count towards the nearest depth as well.
        nearest = std::min(nearest, Segment_points[edge.verts[1]].z);
        const EdgeRole role = codes.all != 0 ? EdgeRole::hidden : edge_role(edge);
        if (role == EdgeRole::bright)
            am.drawing_list.push_back(&edge);
        else if (role == EdgeRole::dim)
            draw_edge(edge, FAR_SIDE_BRIGHTNESS);
    }

    // Farthest first, so that nearer edges are painted over those behind them.
    std::ranges::sort(am.drawing_list, std::greater{}, edge_depth);
    for (const automap_edge* edge : am.drawing_list) {
        // Depths behind the eye count as 0. The nearest depth is taken from the other ends of the
        // edges, so the difference can fall below zero and is held at 0.
        const fix distance = std::max(std::max(edge_depth(edge), 0) - std::max(nearest, 0), 0);
        // At a distance of 250 units the brightness is 0.75 * 31, or 23 after truncation. From
        // 1000 on the edge is skipped, even one with EF_NO_FADE.
        if (distance < FADE_DISTANCE)
            draw_edge(*edge, fix_to_int((FIX_ONE - fixdiv(distance, FADE_DISTANCE)) * FULL_BRIGHTNESS));
    }
}

// Objects

g3_point rotated(const vms_vector& point)
{
    g3_point result;
    g3_rotate_point(result, point);
    return result;
}

void draw_disc(const object& obj, fix radius, PaletteColor color)
{
    gr_setcolor(gr_find_closest_color(color));
    g3_draw_sphere(rotated(obj.pos), radius);
}

// A disc with an arrow for the heading and a mast for up, in the colour of the player's number or team.
void draw_player(int player_num)
{
    const object& ship = Objects[Players[player_num].objnum];
    // In a team game the team number picks the colour, so all its members look alike.
    gr_setcolor(palette_color_of(distinct_player_rgb()[game_mode_has(GM_TEAM) ? get_team(player_num) : player_num]));

    const g3_point center = rotated(ship.pos);
    // For a ship of size 5 the arrow reaches 15 units ahead, its barbs start 10 ahead and 5 to
    // either side, and the mast rises 10.
    const g3_point tip = rotated(vm_vec_scale_add(ship.pos, ship.orient.fvec, 3 * ship.size));
    const vms_vector barbs = vm_vec_scale_add(ship.pos, ship.orient.fvec, 2 * ship.size);
    g3_draw_sphere(center, ship.size);
    g3_draw_line(center, tip);
    g3_draw_line(tip, rotated(vm_vec_scale_add(barbs, ship.orient.rvec, ship.size)));
    g3_draw_line(tip, rotated(vm_vec_scale_add(barbs, ship.orient.rvec, -ship.size)));
    g3_draw_line(center, rotated(vm_vec_scale_add(ship.pos, ship.orient.uvec, 2 * ship.size)));
}

bool other_player_is_shown(int player_num)
{
    // The player's own ship is left to draw_objects, which draws it without conditions. A player
    // whose object is not a ship at the moment is not shown.
    if (player_num == Player_num || Objects[Players[player_num].objnum].type != OBJ_PLAYER)
        return false;
    // Cooperative games and the netgame's map option show everyone; otherwise a team game shows
    // only teammates.
    return game_mode_has(GM_MULTI_COOP) || (Netgame.game_flags & NETGAME_FLAG_SHOW_MAP) ||
           (game_mode_has(GM_TEAM) && get_team(player_num) == get_team(Player_num));
}

// Powerups other than the three keys leave no mark.
void draw_key(const object& powerup)
{
    const fix radius = powerup.size * KEY_MAGNIFICATION;
    if (powerup.id == POW_KEY_BLUE)
        draw_disc(powerup, radius, BLUE_KEY_COLOR);
    else if (powerup.id == POW_KEY_RED)
        draw_disc(powerup, radius, RED_KEY_COLOR);
    else if (powerup.id == POW_KEY_GOLD)
        draw_disc(powerup, radius, GOLD_KEY_COLOR);
}

void draw_objects()
{
    draw_player(Player_num);
    for (int player_num = 0; player_num < N_players; ++player_num) {
        if (other_player_is_shown(player_num))
            draw_player(player_num);
    }
    for (const object& obj : object_slots()) {
        // Hostages appear wherever they are, but keys only in segments that have been visited,
        // even if the whole mine is drawn.
        if (obj.type == OBJ_HOSTAGE)
            draw_disc(obj, obj.size, HOSTAGE_COLOR);
        else if (obj.type == OBJ_POWERUP && Automap_visited[obj.segnum] != 0)
            draw_key(obj);
    }
}

void draw_map(automap& am, const FrameLayout& layout)
{
    // The canvas is declared before the scope that uses it, so it outlives that scope.
    gr_canvas view = gr_create_sub_canvas(*grd_curcanv, layout.map_x, layout.map_y, layout.map_w, layout.map_h);
    const CanvasScope scope(view);
    gr_clear_canvas(gr_find_closest_color(0, 0, 0));
    g3_start_frame();
    render_start_frame();
    // The view must be set before any edge or object is rotated.
    g3_set_view_matrix(am.camera.view_position, am.camera.view_matrix, MAP_ZOOM);
    draw_all_edges(am);
    draw_objects();
    g3_end_frame();
}

} // namespace

void draw_automap(automap& am)
{
    const int w = grd_curscreen->w;
    const int h = grd_curscreen->h;
    const FrameLayout layout = frame_layout(w, h);
    gr_set_current_canvas(nullptr);
    show_fullscr(am.background);
    draw_frame_texts(layout);
    draw_map(am, layout);
    name_frame();
    // The axes come from the map's own controls, because the global ones are emptied after each
    // event. At a height of 480 the indicator is placed 60 pixels in from the right and the
    // bottom.
    if (PlayerCfg.MouseFlightSim == MOUSE_CONTROL_FLIGHT_SIM && PlayerCfg.MouseFSIndicator)
        show_mousefs_indicator(am.controls.raw_mouse_axis, w - h / 8, h - h / 8, h / 5);
}
