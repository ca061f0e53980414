/*
 * Creates canvases, keeps track of the current one and sets the drawing state stored in it. The
 * current pointer starts at the canvas inside the one static screen object and goes back there
 * when null is selected. The setters write through that pointer, so a canvas has to be selected
 * before its colour or blending is set.
 */
#include "engine/graphics/canvas.h"

#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/state.h"

namespace {

constinit gr_screen screen;

} // namespace

gr_screen* const grd_curscreen = &screen;
gr_canvas* grd_curcanv = &screen.canvas;

gr_canvas gr_create_canvas(int w, int h)
{
    return {.bitmap = gr_create_bitmap(w, h)};
}

gr_canvas gr_create_sub_canvas(const gr_canvas& parent, int x, int y, int w, int h)
{
    // Colour, fade level, blend mode and font come over with this copy; then the bitmap alone is
    // replaced by the window.
    gr_canvas canvas = parent;
    canvas.bitmap = gr_create_sub_bitmap(parent.bitmap, x, y, w, h);
    return canvas;
}

void gr_init_canvas(gr_canvas& canvas, std::uint8_t* pixels, bitmap_type type, int w, int h)
{
    canvas = {};
    gr_init_bitmap(canvas.bitmap, type, 0, 0, w, h, w, pixels);
}

void gr_init_sub_canvas(gr_canvas& canvas, const gr_canvas& parent, int x, int y, int w, int h)
{
    canvas = gr_create_sub_canvas(parent, x, y, w, h);
}

void gr_set_current_canvas(gr_canvas* canvas)
{
    grd_curcanv = canvas ? canvas : &screen.canvas;
}

void gr_setcolor(int color)
{
    grd_curcanv->color = static_cast<std::int16_t>(color);
}

void gr_clear_canvas(int color)
{
    gr_setcolor(color);
    gr_rect(0, 0, grd_curcanv->bitmap.w - 1, grd_curcanv->bitmap.h - 1);
}

void gr_settransblend(int fade_level, canvas_blend blend)
{
    grd_curcanv->fade_level = fade_level;
    grd_curcanv->blend = blend;
    ogl_set_blending();
}
