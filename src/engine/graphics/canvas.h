// Canvases: a bitmap with the colour, fade level, blend mode and font that drawing into it uses.
// Every 2D drawing call goes to the current canvas.
#pragma once

#include <cstdint>

#include "engine/fixmath/fix.h"
#include "engine/graphics/bitmap.h"

struct gr_font;

// Levels below this one are translucent, from 0 (solid) to 33 (invisible).
constexpr int FADE_LEVEL_OPAQUE = 34;

enum canvas_blend : std::uint8_t {
    CANVAS_BLEND_NORMAL = 0,
    CANVAS_BLEND_ADD_ALPHA = 1,
    CANVAS_BLEND_ADD = 2,
};

struct gr_canvas {
    gr_bm bitmap;
    std::int16_t color = 0;
    int fade_level = FADE_LEVEL_OPAQUE;
    canvas_blend blend = CANVAS_BLEND_NORMAL;
    const gr_font* font = nullptr;
    std::int16_t font_fg_color = 0;
    std::int16_t font_bg_color = 0; // -1 leaves the background alone
};

struct gr_screen {
    gr_canvas canvas;
    std::uint32_t mode = 0; // see screen_mode()
    std::int16_t w = 0;
    std::int16_t h = 0;
    fix aspect = 0; // 1.0 when pixels are square
};

// Neither is ever null. The screen is 0 x 0 until a video mode is set.
extern gr_screen* const grd_curscreen;
extern gr_canvas* grd_curcanv;

// A memory canvas with pixels of its own.
gr_canvas gr_create_canvas(int w, int h);
// A window on `parent` that starts with its colours and font. Allocates nothing.
gr_canvas gr_create_sub_canvas(const gr_canvas& parent, int x, int y, int w, int h);
void gr_init_canvas(gr_canvas& canvas, std::uint8_t* pixels, bitmap_type type, int w, int h);
void gr_init_sub_canvas(gr_canvas& canvas, const gr_canvas& parent, int x, int y, int w, int h);

// Null selects the screen.
void gr_set_current_canvas(gr_canvas* canvas);
void gr_setcolor(int color);
// Sets the colour and fills the whole canvas with it.
void gr_clear_canvas(int color);
void gr_settransblend(int fade_level, canvas_blend blend);

// Makes a canvas current until the end of the scope.
class CanvasScope {
public:
    explicit CanvasScope(gr_canvas& canvas) : previous_(grd_curcanv) { grd_curcanv = &canvas; }
    ~CanvasScope() { grd_curcanv = previous_; }
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

private:
    gr_canvas* previous_;
};
