#include "engine/graphics/gl/screen_draw.h"

#include <array>
#include <vector>

#include "engine/graphics/gl/state.h"
#include "engine/graphics/gl/texture.h"
#include "engine/graphics/rle.h"

namespace {

struct Rectangle {
    float left;
    float top;
    float right;
    float bottom;
};

Rectangle rectangle(int x, int y, int w, int h, float x_divisor = 1, float y_divisor = 1)
{
    return {static_cast<float>(x) / x_divisor, static_cast<float>(y) / y_divisor, static_cast<float>(x + w) / x_divisor,
            static_cast<float>(y + h) / y_divisor};
}

// The part of the bound texture at `uv`, on the screen pixels at `area`.
void draw_quad(const Rectangle& area, const Rectangle& uv, GlColor color)
{
    ogl_draw(GL_TRIANGLE_FAN, {{ogl_screen_position(area.left, area.top), color, uv.left, uv.top},
                               {ogl_screen_position(area.right, area.top), color, uv.right, uv.top},
                               {ogl_screen_position(area.right, area.bottom), color, uv.right, uv.bottom},
                               {ogl_screen_position(area.left, area.bottom), color, uv.left, uv.bottom}});
}

int drawn_size(int requested, int of_bitmap, int of_canvas)
{
    if (requested == BITMAP_CANVAS_SIZE)
        return of_canvas;
    return requested == BITMAP_OWN_SIZE ? of_bitmap : requested;
}

GlPosition canvas_pixel(int x, int y, float offset = 0)
{
    return ogl_canvas_position(static_cast<float>(x) + offset, static_cast<float>(y) + offset);
}

using RgbaPixel = std::array<std::uint8_t, 4>;

// (x, y) is the top left corner on the screen; the rows arrive bottom first.
void read_draw_buffer(int x, int y, int w, int h, std::span<RgbaPixel> pixels)
{
    ogl_flush_drawing();
    GLint buffer = GL_BACK;
    dglGetIntegerv(GL_DRAW_BUFFER, &buffer);
    dglReadBuffer(buffer);
    dglReadPixels(x, grd_curscreen->h - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

std::uint8_t closest_game_color(const RgbaPixel& pixel)
{
    return static_cast<std::uint8_t>(gr_find_closest_color(pixel[0] / 4, pixel[1] / 4, pixel[2] / 4));
}

} // namespace

void ogl_ubitmapm_cs(int x, int y, int dw, int dh, const gr_bm& bm, int color, fix scale)
{
    ogl_set_texturing(true);
    ogl_texture& texture = ogl_bindbmtex(bm);
    ogl_texwrap(texture, GL_CLAMP_TO_EDGE);

    const gr_bm& canvas = grd_curcanv->bitmap;
    const Rectangle area = rectangle(x + canvas.x, y + canvas.y, drawn_size(dw, bm.w, canvas.w),
                                     drawn_size(dh, bm.h, canvas.h), fix_to_float(scale), fix_to_float(scale));
    const Rectangle uv =
        rectangle(bm.x, bm.y, bm.w, bm.h, static_cast<float>(texture.pow2_w), static_cast<float>(texture.pow2_h));
    draw_quad(area, uv, color == BITMAP_NO_TINT ? GlColor{} : ogl_color(gr_current_pal, color));
}

namespace {

void ogl_ubitblt_i(int dw, int dh, int dx, int dy, int sw, int sh, int sx, int sy, const gr_bm& src, const gr_bm& dest,
                   int filter)
{
    ++ogl_render_counts.screen_copies;
    const gr_bm raw = rle_expand_bitmap(src);
    ogl_texture texture;
    ogl_init_texture(texture, sw, sh, OGL_TEXFLAG_ALPHA);
    texture.priority = 0;
    texture.row_length = raw.rowsize;
    ogl_loadtexture({.pixels = &gr_bitmap_row(raw, sy)[sx], .bitmap_flags = raw.flags, .palette = &gr_current_pal},
                    texture, filter);

    ogl_set_texturing(true);
    ogl_texwrap(texture, GL_CLAMP_TO_EDGE);
    draw_quad(rectangle(dx + dest.x, dy + dest.y, dw, dh), {0, 0, texture.u_max, texture.v_max}, {});
    ogl_freetexture(texture);
}

} // namespace

void ogl_ubitblt(int w, int h, int dx, int dy, int sx, int sy, const gr_bm& src, const gr_bm& dest)
{
    ogl_ubitblt_i(w, h, dx, dy, w, h, sx, sy, src, dest, TEXFILT_NEAREST);
}

void ogl_upixelc(int x, int y, int color)
{
    ++ogl_render_counts.points;
    ogl_set_texturing(false);
    ogl_set_point_size(linedotscale);
    ogl_draw(GL_POINTS, {{canvas_pixel(x, y), ogl_color(gr_current_pal, color)}});
}

void ogl_urect(int left, int top, int right, int bottom)
{
    const GlColor color = ogl_color(gr_current_pal, grd_curcanv->color, ogl_fade_alpha());
    ogl_set_texturing(false);
    ogl_draw(GL_TRIANGLE_FAN, {{canvas_pixel(left, top), color},
                               {canvas_pixel(left, bottom + 1), color},
                               {canvas_pixel(right + 1, bottom + 1), color},
                               {canvas_pixel(right + 1, top), color}});
}

void ogl_ulinec(int x0, int y0, int x1, int y1, int color)
{
    const GlColor rgba = ogl_color(gr_current_pal, color, ogl_fade_alpha());
    ogl_set_texturing(false);
    // OpenGL leaves out a line's last pixel, so the line ends at that pixel's far corner.
    ogl_draw(GL_LINES, {{canvas_pixel(x0, y0, 0.5F), rgba}, {canvas_pixel(x1, y1, 1), rgba}});
}

std::uint8_t ogl_ugpixel(const gr_bm& bm, int x, int y)
{
    RgbaPixel pixel{};
    read_draw_buffer(bm.x + x, bm.y + y, 1, 1, {&pixel, 1});
    return closest_game_color(pixel);
}

void ogl_read_screen_corner(gr_bm& dest)
{
    std::vector<RgbaPixel> pixels(static_cast<std::size_t>(dest.w) * dest.h);
    read_draw_buffer(0, 0, dest.w, dest.h, pixels);
    auto pixel = pixels.begin();
    for (int y = dest.h - 1; y >= 0; --y) {
        for (std::uint8_t& index : gr_bitmap_row(dest, y))
            index = closest_game_color(*pixel++);
    }
}

void ogl_do_palfx()
{
    if (!gr_screen_flash.active)
        return;
    const auto level = [](int brightness) { return static_cast<float>(brightness) / PALETTE_MAX_VALUE; };
    const GlColor color{level(gr_screen_flash.r), level(gr_screen_flash.g), level(gr_screen_flash.b)};
    ogl_set_texturing(false);
    ogl_set_blend_mode(CANVAS_BLEND_ADD);
    ogl_draw(GL_TRIANGLE_FAN, {{{0, 0}, color}, {{0, 1}, color}, {{1, 1}, color}, {{1, 0}, color}});
    ogl_set_blend_mode(CANVAS_BLEND_NORMAL);
}
