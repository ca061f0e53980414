// The small things that menus, list boxes and the console have in common.
#pragma once

#include "engine/graphics/canvas.h"
#include "engine/graphics/draw2d.h"
#include "engine/graphics/font.h"
#include "engine/graphics/palette.h"
#include "engine/platform/event.h"
#include "engine/platform/mouse.h"

// All that a layout depends on: when this changes, it has to be made again.
struct ScreenMetrics {
    int w = 0;
    int h = 0;
    float font_scale_x = 0;
    float font_scale_y = 0;

    bool operator==(const ScreenMetrics&) const = default;
};

inline ScreenMetrics current_screen_metrics()
{
    return {grd_curscreen->w, grd_curscreen->h, FNTScaleX, FNTScaleY};
}

// Layout is worked out in fractions of a pixel, and cut toward zero at the end.
constexpr int to_pixels(float position)
{
    return static_cast<int>(position);
}

// Whether the pointer is strictly inside that rectangle of the screen.
inline bool pointer_is_inside(int left, int top, int right, int bottom)
{
    const MousePosition pointer = mouse_get_pos();
    return pointer.x > left && pointer.x < right && pointer.y > top && pointer.y < bottom;
}

inline int closest_grey(int level)
{
    return gr_find_closest_color(level, level, level);
}

// The black well that a text field or the row of a list lies in, with its two edges.
constexpr int WELL_GREY = 0;
constexpr int WELL_LEFT_EDGE_GREY = 4;
constexpr int WELL_RIGHT_EDGE_GREY = 10;

inline void fill_grey(int level, int left, int top, int right, int bottom)
{
    gr_setcolor(closest_grey(level));
    gr_rect(left, top, right, bottom);
}

// What a menu or a list box does with the events that it leaves to the loop: it paces the idle passes and sets up
// the keyboard and pointer as it comes to the front.
void menu_window_event(const d_event& event);
