#include "engine/graphics/gl/screen_draw.h"

#include <algorithm>
#include <array>
#include <span>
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

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0; // just outside
    int bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
};

// A texel is clear when it and its eight neighbours are transparent: rounding in the interpolation may have a pixel
// meant for it sample a neighbour, but never a texel that shows.
std::vector<bool> clear_texels(const gr_bm& bm)
{
    const gr_bm raw = rle_expand_bitmap(bm);
    const auto transparent = [&](int x, int y) {
        const std::uint8_t color = gr_bitmap_row(raw, y)[x];
        return ((bm.flags & BMF_TRANSPARENT) && color == TRANSPARENT_COLOR) ||
               ((bm.flags & BMF_SUPER_TRANSPARENT) && color == SUPER_TRANSPARENT_COLOR);
    };
    std::vector<bool> clear(static_cast<std::size_t>(bm.w) * bm.h);
    for (int y = 1; y + 1 < bm.h; ++y) {
        for (int x = 1; x + 1 < bm.w; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy) {
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = transparent(x + dx, y + dy);
            }
            clear[static_cast<std::size_t>(y) * bm.w + x] = all;
        }
    }
    return clear;
}

// The largest rectangle of clear texels, found a row at a time from the heights of the clear columns above it.
PixelBox largest_clear_rectangle(const gr_bm& bm)
{
    const std::vector<bool> clear = clear_texels(bm);
    std::vector<int> heights(bm.w + 1, 0); // the last stays 0 and ends every row
    std::vector<int> rising;
    PixelBox best;
    long best_area = 0;
    for (int y = 0; y < bm.h; ++y) {
        for (int x = 0; x < bm.w; ++x)
            heights[x] = clear[static_cast<std::size_t>(y) * bm.w + x] ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= bm.w; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (const long area = static_cast<long>(height) * (x - left); area > best_area) {
                    best_area = area;
                    best = {left, y + 1 - height, x, y + 1};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

// The first of `pixels` screen pixels whose centre samples texel `texel` or a later one of `texels` across.
int first_pixel_at(int texel, int texels, int pixels)
{
    // The centre of pixel p samples texel floor((p + 1/2) * texels / pixels).
    const long numerator = 2L * texel * pixels - texels;
    return numerator <= 0 ? 0 : static_cast<int>((numerator + 2L * texels - 1) / (2L * texels));
}

// What is left of the screen around the hole, in at most four boxes that do not overlap. A picture shrunk to the
// screen is drawn whole: a filter then reads a smaller copy of it, whose texels mix opaque ones from farther away.
std::vector<PixelBox> boxes_around_hole(const gr_bm& bm, int w, int h)
{
    if (w < bm.w || h < bm.h)
        return {{0, 0, w, h}};
    const PixelBox texels = largest_clear_rectangle(bm);
    const PixelBox hole{first_pixel_at(texels.left, bm.w, w), first_pixel_at(texels.top, bm.h, h),
                        first_pixel_at(texels.right, bm.w, w), first_pixel_at(texels.bottom, bm.h, h)};
    if (hole.empty())
        return {{0, 0, w, h}};
    std::vector<PixelBox> boxes{{0, 0, w, hole.top},
                                {0, hole.top, hole.left, hole.bottom},
                                {hole.right, hole.top, w, hole.bottom},
                                {0, hole.bottom, w, h}};
    std::erase_if(boxes, [](const PixelBox& box) { return box.empty(); });
    return boxes;
}

// As boxes_around_hole, worked out again only for other pixels or another screen. The pixels are compared, not their
// address, since a picture loaded later may take the memory of one that was freed.
const std::vector<PixelBox>& remembered_boxes_around_hole(const gr_bm& bm, int w, int h)
{
    struct Around {
        std::vector<std::uint8_t> pixels;
        std::array<int, 5> shape{}; // the bitmap's size and flags, and the screen's size
        std::vector<PixelBox> boxes;
    };
    static Around around;
    const std::array<int, 5> shape{bm.w, bm.h, bm.flags, w, h};
    const std::span<const std::uint8_t> pixels =
        bm.flags & BMF_RLE ? rle_block(bm) : std::span(bm.data, static_cast<std::size_t>(bm.rowsize) * bm.h);
    if (around.shape != shape || !std::ranges::equal(around.pixels, pixels))
        around = {{pixels.begin(), pixels.end()}, shape, boxes_around_hole(bm, w, h)};
    return around.boxes;
}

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

void ogl_ubitmapm_cs_screen_around_hole(const gr_bm& bm, int color)
{
    const int h = grd_curscreen->h;
    const std::vector<PixelBox>& boxes = remembered_boxes_around_hole(bm, grd_curscreen->w, h);
    ogl_flush_drawing();
    dglEnable(GL_SCISSOR_TEST);
    for (const PixelBox& box : boxes) {
        ogl_flush_drawing();
        dglScissor(box.left, h - box.bottom, box.right - box.left, box.bottom - box.top);
        ogl_ubitmapm_cs(0, 0, BITMAP_CANVAS_SIZE, BITMAP_CANVAS_SIZE, bm, color);
    }
    ogl_flush_drawing();
    dglDisable(GL_SCISSOR_TEST);
}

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
