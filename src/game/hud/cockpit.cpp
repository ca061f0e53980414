/*
 * Works out the part of the screen that shows the mine for each cockpit mode and draws the picture
 * around it. PlayerCfg.CockpitMode[1] holds the mode in use, and CockpitMode[0] the pilot's own
 * choice, to which the game returns after a temporary mode. select_cockpit changes the first
 * alone, while toggle_cockpit changes both and saves the pilot. update_cockpits compares the mode
 * with the last one drawn to tell when the gauges need setting up.
 */
#include "game/hud/cockpit.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/video.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "game/hud/gauges.h"
#include "game/hud/layout.h"
#include "game/ports/persist.h"
#include "game/state/game_window.h"
#include "game/state/player_view.h"
#include "game/world/objects/death.h"

gr_canvas Screen_3d_window;
bool force_cockpit_redraw = false;
std::optional<cockpit_mode> last_drawn_cockpit;

namespace {

constexpr int COCKPIT_TINT = 255; // white in the game's palette

struct ViewArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

int status_bar_top()
{
    return static_cast<int>(2 * grd_curscreen->h / gauge_layout().status_bar_divisor);
}

// The hole in the rear-view picture, and a row to spare. Without a hole the view is hidden wherever it is.
std::optional<ViewArea> rear_window()
{
    // The bounds include their last pixel, hence the 1 in the width; the 2 in the height adds the
    // spare row. If a 320 by 200 picture fills a 640 by 400 screen, a hole over columns 10 to 109
    // and rows 20 to 59 gives x 20, y 40, width 200 and height 82.
    const gr_bm& picture = resident_bitmap(cockpit_bitmap[CM_REAR_VIEW]);
    const std::optional<PixelBounds> hole = gr_bitblt_find_transparent_area(picture);
    if (!hole || hole->minx > hole->maxx)
        return std::nullopt;
    // Scaled in single precision and cut toward zero, which at some sizes of the screen lands a pixel short.
    const float scale_x = static_cast<float>(grd_curscreen->w) / static_cast<float>(picture.w);
    const float scale_y = static_cast<float>(grd_curscreen->h) / static_cast<float>(picture.h);
    const auto to_screen_x = [&](int x) { return static_cast<int>(scale_x * static_cast<float>(x)); };
    const auto to_screen_y = [&](int y) { return static_cast<int>(scale_y * static_cast<float>(y)); };
    return ViewArea{to_screen_x(hole->minx), to_screen_y(hole->miny), to_screen_x(hole->maxx - hole->minx + 1),
                    to_screen_y(hole->maxy - hole->miny + 2)};
}

// Three quarters of the height, centred, with the full width. A mode 480 pixels high gives a view
// of 360 that starts at row 60. The size comes from the game's screen mode, not from the current
// screen.
ViewArea letterbox()
{
    const int screen_height = screen_mode_height(Game_screen_mode);
    const int height = 3 * screen_height / 4;
    return {0, (screen_height - height) / 2, screen_mode_width(Game_screen_mode), height};
}

std::optional<ViewArea> view_area(cockpit_mode mode)
{
    const int w = grd_curscreen->w;
    const int h = grd_curscreen->h;
    const ViewArea above_dashboard{0, 0, w, 2 * h / 3};
    switch (mode) {
    case CM_FULL_COCKPIT:
        return above_dashboard;
    case CM_REAR_VIEW:
        // If no usable hole is found, the view takes the same area as in the full cockpit.
        return rear_window().value_or(above_dashboard);
    case CM_STATUS_BAR:
        return ViewArea{0, 0, w, status_bar_top()};
    case CM_FULL_SCREEN:
        return ViewArea{0, 0, w, h};
    case CM_LETTERBOX:
        return letterbox();
    }
    // Reached only by a value that is none of the modes above; init_cockpit then leaves the view
    // as it is.
    return std::nullopt;
}

void draw_cockpit_picture(cockpit_mode mode)
{
    // Full screen and letterbox have no picture, so nothing is drawn for them.
    if (mode == CM_FULL_COCKPIT || mode == CM_REAR_VIEW) {
        ogl_ubitmapm_cs_screen_around_hole(resident_bitmap(cockpit_bitmap[mode]), COCKPIT_TINT);
    } else if (mode == CM_STATUS_BAR) {
        const gr_bm& picture = resident_bitmap(cockpit_bitmap[mode]);
        ogl_ubitmapm_cs(0, status_bar_top(), BITMAP_CANVAS_SIZE, HUD_SCALE_Y(picture.h), picture, COCKPIT_TINT);
    }
}

// The cycle runs from full cockpit to status bar to full screen and round again. With the cockpit
// disabled it alternates between the last two. Letterbox and rear view lead to full screen.
cockpit_mode next_cockpit_mode()
{
    switch (current_cockpit_mode()) {
    case CM_FULL_COCKPIT:
        return CM_STATUS_BAR;
    case CM_FULL_SCREEN:
        return PlayerCfg.DisableCockpit ? CM_STATUS_BAR : CM_FULL_COCKPIT;
    default:
        return CM_FULL_SCREEN;
    }
}

// Clears the screen and places the 3D view.
void game_init_render_sub_buffers(int x, int y, int w, int h)
{
    // The whole screen is cleared, not just the new view, so nothing of the former layout is left
    // around it.
    gr_set_current_canvas(nullptr);
    gr_clear_canvas(0);
    gr_init_sub_canvas(Screen_3d_window, grd_curscreen->canvas, x, y, w, h);
}

} // namespace

void init_cockpit()
{
    if (Screen_mode != SCREEN_GAME)
        return;
    if (const std::optional<ViewArea> view = view_area(current_cockpit_mode()))
        game_init_render_sub_buffers(view->x, view->y, view->w, view->h);
}

void select_cockpit(cockpit_mode mode)
{
    if (mode == current_cockpit_mode())
        return;
    // The mode is stored before init_cockpit, which reads it to place the view.
    PlayerCfg.CockpitMode[1] = mode;
    init_cockpit();
}

void reset_cockpit()
{
    // The flag gets the view placed again, and the empty mode matches no real one, so the gauges
    // are set up again as well.
    force_cockpit_redraw = true;
    last_drawn_cockpit.reset();
}

void game_init_render_buffers(int w, int h)
{
    game_init_render_sub_buffers(0, 0, w, h);
}

void update_cockpits()
{
    const cockpit_mode mode = current_cockpit_mode();
    gr_set_current_canvas(nullptr);
    // The picture is drawn on each call, but the gauges are set up only when the mode has changed.
    draw_cockpit_picture(mode);
    if (mode == last_drawn_cockpit)
        return;
    last_drawn_cockpit = mode;
    if (has_instrument_panel(mode))
        init_gauges();
}

void toggle_cockpit()
{
    // While looking back or dead, the mode in use may be a temporary one. Stepping on from it
    // would save a choice that the pilot did not make.
    if (Rear_view || Player_is_dead)
        return;
    const cockpit_mode mode = next_cockpit_mode();
    select_cockpit(mode);
    HUD_clear_messages();
    PlayerCfg.CockpitMode[0] = mode;
    write_player_file();
}
