/*
 * Prints four lines of figures over the picture: polygons drawn, textures held, the estimated size
 * of the colour and depth buffers, and a total. The texture figures are summed afresh from the
 * slot list at each call, and the buffer sizes come from the context's bit depths. The current
 * canvas, font and font colour are left changed.
 */
#include "engine/graphics/gl/statistics.h"

#include "engine/graphics/gl/state.h"
#include "engine/graphics/gl/texture.h"
#include "engine/graphics/text.h"

namespace {

constexpr int KIB = 1024;
constexpr int BRIGHTEST = 510;

struct TextureTotals {
    int count = 0;
    int rgba = 0;
    int rgb = 0;
    int indexed = 0;
    int other = 0;
    int bytes_alloc = 0;
    int bytes_used = 0;
};

TextureTotals count_textures()
{
    TextureTotals totals;
    for (const ogl_texture& texture : ogl_texture_list()) {
        // A slot without an OpenGL name, such as one whose texture was smashed, holds nothing in
        // OpenGL and is left out.
        if (texture.gl_name == 0)
            continue;
        ++totals.count;
        if (texture.pixel_format == GL_RGBA)
            ++totals.rgba;
        else if (texture.pixel_format == GL_RGB)
            ++totals.rgb;
        else if (texture.pixel_format == GL_COLOR_INDEX)
            ++totals.indexed;
        else
            ++totals.other;
        totals.bytes_alloc += texture.bytes_alloc;
        totals.bytes_used += texture.bytes_used;
    }
    return totals;
}

int gl_integer(GLenum name)
{
    GLint value = 0;
    dglGetIntegerv(name, &value);
    return value;
}

int line_y(int line)
{
    // The fraction is cut off after the multiplication, so rounding does not add up from line to
    // line.
    return static_cast<int>(font_units_y(1) + static_cast<float>(line) * font_line_spacing());
}

} // namespace

void ogl_texture_stats()
{
    const TextureTotals textures = count_textures();
    const int pixels = grd_curscreen->w * grd_curscreen->h;
    const int index_bits = gl_integer(GL_INDEX_BITS);
    const int depth_bits = gl_integer(GL_DEPTH_BITS);
    // GL_DOUBLEBUFFER reads 1 or 0, which makes two buffers or one.
    const int buffers = gl_integer(GL_DOUBLEBUFFER) + 1;
    const int color_bytes = pixels / 8 * buffers * index_bits;
    // At 640 x 480, 307200 / 8 * 24 bits gives 921600 bytes, shown as 900K.
    const int depth_bytes = pixels / 8 * depth_bits;

    gr_set_current_canvas(nullptr);
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    gr_set_fontcolor(gr_find_closest_color(BRIGHTEST, BRIGHTEST, BRIGHTEST), -1);
    const int x = static_cast<int>(font_units_x(2));
    gr_printf(x, line_y(0), "%i flat %i tex %i bitmaps", ogl_render_counts.flat_polygons,
              ogl_render_counts.textured_polygons, ogl_render_counts.billboards);
    gr_printf(x, line_y(1), "%i(%i,%i,%i,%i) %iK(%iK wasted) (%i postcachedtex)", textures.count, textures.rgba,
              textures.rgb, textures.indexed, textures.other, textures.bytes_alloc / KIB,
              (textures.bytes_alloc - textures.bytes_used) / KIB, r_texcount - r_cachedtexcount);
    gr_printf(x, line_y(2), "%ibpp(r%i,g%i,b%i,a%i)x%i=%iK depth%i=%iK", index_bits, gl_integer(GL_RED_BITS),
              gl_integer(GL_GREEN_BITS), gl_integer(GL_BLUE_BITS), gl_integer(GL_ALPHA_BITS), buffers,
              color_bytes / KIB, depth_bits, depth_bytes / KIB);
    // Added up in bytes before the division, so it can exceed the sum of the rounded figures above
    // by up to 2K.
    gr_printf(x, line_y(3), "total=%iK", (color_bytes + depth_bytes + textures.bytes_alloc) / KIB);
}
