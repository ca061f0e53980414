/*
 * Paints the backdrops of menus: a shaded box for windows and a picture for the whole screen. Each
 * kind has one cached bitmap, loaded at its first drawing and kept until newmenu_free_background
 * empties it. The box picture is fitted to the palette in use when it loads, while the full-screen
 * picture brings its own palette with it. Sizes derive from the current screen, so callers lay out
 * their boxes with the same border functions.
 */
#include "game/ui/menu_background.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/pcx.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "game/assets/piggy.h"
#include "game/ui/widget.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view BOX_PICTURE = "scores.pcx";
constexpr std::string_view HIRES_BOX_PICTURE = "scoresb.pcx";

// The border is in pixels of the base screen, the shade in pixels of the box's picture.
constexpr int BASE_WIDTH = 320;
constexpr int BASE_HEIGHT = 200;
constexpr int BORDER = 15;
constexpr int SHADE_WIDTH = 5;

constexpr int SHADE_FADE_LEVEL = 14;
constexpr int SIDE_SHADE_GREY = 2;
constexpr int BOTTOM_SHADE_GREY = 0;

gr_bm nm_background;
gr_bm nm_background1;

void read_picture(std::string_view filename, gr_bm& picture, Palette& palette)
{
    // The name is copied to a std::string because a string_view need not end in the null that %s
    // requires.
    if (const pcx_error error = pcx_read_bitmap(filename, picture, &palette); error != PCX_OK)
        Error("Cannot read the menu picture %s: %s", std::string(filename).c_str(), pcx_errormsg(error));
}

std::string_view box_picture_name()
{
    // Each setting falls back on the other picture if its own is absent. With neither present the
    // result is BOX_PICTURE, and reading it reports the error.
    const bool hires = HiresGFXAvailable ? PHYSFSX_exists(HIRES_BOX_PICTURE)
                                         : !PHYSFSX_exists(BOX_PICTURE) && PHYSFSX_exists(HIRES_BOX_PICTURE);
    return hires ? HIRES_BOX_PICTURE : BOX_PICTURE;
}

void load_box_picture()
{
    // Reading into a copy leaves gr_palette as it is; the picture is then remapped from its own
    // colours.
    Palette palette = gr_palette;
    read_picture(box_picture_name(), nm_background, palette);
    gr_remap_bitmap_good(nm_background, palette, -1, -1);
}

// The box shows the top left of a picture that would fill the screen, so its grain is the same in every box.
void draw_box_face(int x, int y, int w, int h)
{
    gr_canvas box = gr_create_sub_canvas(*grd_curcanv, x, y, w, h);
    const CanvasScope scope(box);
    // For a box 160 wide on a screen of 640, a picture of 320 gives 80 pixels, stretched twofold
    // as the full picture would be. The minimum of 1 keeps the part from being empty in a tiny
    // box.
    const int part_w = std::max(nm_background.w * w / grd_curscreen->w, 1);
    const int part_h = std::max(nm_background.h * h / grd_curscreen->h, 1);
    show_fullscr(gr_create_sub_bitmap(nm_background, 0, 0, part_w, part_h));
}

// Darkens the right and bottom edges, mitred at the corners.
void draw_box_shade(int x1, int y1, int x2, int y2)
{
    const float scale_x = static_cast<float>(grd_curscreen->w) / nm_background.w;
    const float scale_y = static_cast<float>(grd_curscreen->h) / nm_background.h;

    gr_settransblend(SHADE_FADE_LEVEL, CANVAS_BLEND_NORMAL);
    gr_setcolor(closest_grey(SIDE_SHADE_GREY));
    // A picture 320 by 200 on a 640 by 480 screen scales by 2 and 2.4, so the side shade is 10
    // pixels wide and the bottom one 12 high. At i = 10 the mitre is 12, so the two meet at the
    // corner.
    for (int i = to_pixels(scale_x * SHADE_WIDTH); i > 0; --i) {
        const float mitre = scale_y / scale_x * i;
        gr_rect(x2 - i, to_pixels(y1 + mitre), x2 - i, to_pixels(y2 - mitre));
    }
    gr_setcolor(closest_grey(BOTTOM_SHADE_GREY));
    for (int i = to_pixels(scale_y * SHADE_WIDTH); i > 0; --i) {
        const float mitre = scale_x / scale_y * i;
        gr_rect(to_pixels(x1 + mitre), y2 - i, to_pixels(x2 - mitre), y2 - i);
    }
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
}

} // namespace

bool screen_is_high_resolution()
{
    return grd_curscreen->w >= HIGH_RESOLUTION_WIDTH && grd_curscreen->h >= HIGH_RESOLUTION_HEIGHT;
}

int nm_border_x()
{
    // The division comes first and drops the remainder, so the border grows in whole steps: 30 at
    // widths of both 640 and 800, and 0 below 320.
    return grd_curscreen->w / BASE_WIDTH * BORDER;
}

int nm_border_y()
{
    return grd_curscreen->h / BASE_HEIGHT * BORDER;
}

void nm_draw_background(int x1, int y1, int x2, int y2)
{
    // Must come first, as the face and the shade both divide or scale by the picture's size.
    if (nm_background.data == nullptr)
        load_box_picture();

    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, grd_curscreen->w - 1);
    y2 = std::min(y2, grd_curscreen->h - 1);
    // A box wholly off the screen ends up with crossed edges after the clipping and is skipped.
    if (x2 <= x1 || y2 <= y1)
        return;

    gr_palette_load(gr_palette);
    draw_box_face(x1, y1, x2 - x1, y2 - y1);
    draw_box_shade(x1, y1, x2, y2);
}

void nm_draw_background1(std::string_view filename)
{
    if (filename.empty())
        return;
    // The name counts only while nothing is cached, so a different picture needs
    // newmenu_free_background first.
    if (nm_background1.data == nullptr)
        read_picture(filename, nm_background1, gr_palette);

    const CanvasScope scope(grd_curscreen->canvas);
    gr_palette_load(gr_palette);
    show_fullscr(nm_background1);
}

void newmenu_free_background()
{
    // Empty bitmaps have null data, which is what makes the next drawing load them again, for
    // instance to fit the box to a new palette.
    nm_background = {};
    nm_background1 = {};
}

std::string_view menu_picture_name()
{
    return screen_is_high_resolution() && PHYSFSX_exists("menuh.pcx") ? "menuh.pcx" : "menu.pcx";
}
