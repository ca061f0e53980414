// Turning palette pixels into a power-of-two image and handing it to OpenGL.
#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <vector>

#include "engine/graphics/gl/state.h"
#include "engine/graphics/gl/texture.h"
#include "engine/util/args.h"
#include "engine/util/error.h"

float ogl_maxanisotropy = 0;

namespace {

constexpr int MIN_LIMIT_WIDTH = 1024;
constexpr int MIN_LIMIT_HEIGHT = 256;
constexpr std::size_t MAX_TEXEL_SIZE = 4;
constexpr std::uint8_t FULL = 255;

int max_width = MIN_LIMIT_WIDTH;
int max_height = MIN_LIMIT_HEIGHT;
std::vector<std::uint8_t> texbuf;

using Texel = std::array<std::uint8_t, MAX_TEXEL_SIZE>;
using TexelTable = std::array<Texel, PALETTE_COLORS>;

int texel_size(GLenum format)
{
    switch (format) {
    case GL_LUMINANCE:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
        return 3;
    case GL_RGBA:
        return 4;
    default:
        Error("ogl_filltexbuf unknown texformat\n");
    }
}

bool has_alpha(GLenum format)
{
    return format == GL_RGBA || format == GL_LUMINANCE_ALPHA;
}

TexelTable make_texel_table(const TextureSource& source, GLenum format)
{
    const auto widen = [](int six_bits) { return static_cast<std::uint8_t>(six_bits * 4); };
    const bool colored = format == GL_RGB || format == GL_RGBA;
    TexelTable table;
    std::ranges::transform(*source.palette, table.begin(), [&](PaletteColor color) {
        return colored ? Texel{widen(color.r), widen(color.g), widen(color.b), FULL} : Texel{FULL, FULL};
    });
    // White, so that filtering does not darken the edge of a hole.
    if (source.bitmap_flags & BMF_SUPER_TRANSPARENT)
        table[SUPER_TRANSPARENT_COLOR] = colored ? Texel{FULL, FULL, FULL, 0} : Texel{FULL, 0};
    if (source.bitmap_flags & BMF_TRANSPARENT)
        table[TRANSPARENT_COLOR] = {};
    return table;
}

// The last column and row are repeated once into the padding, so that filtering does not darken those edges.
void ogl_filltexbuf(const TextureSource& source, const ogl_texture& texture)
{
    const int size = texel_size(texture.pixel_format);
    const int pitch = texture.pow2_w * size;
    texbuf.assign(static_cast<std::size_t>(pitch) * texture.pow2_h, 0);
    if (!source.pixels || texture.w <= 0 || texture.h <= 0)
        return;

    const TexelTable table = make_texel_table(source, texture.pixel_format);
    const bool cannot_cut_holes = (source.bitmap_flags & BMF_SUPER_TRANSPARENT) && !has_alpha(texture.pixel_format);
    for (int y = 0; y < texture.h; ++y) {
        const std::uint8_t* in = source.pixels + y * texture.row_length * std::max(source.bytes_per_pixel, 1);
        std::uint8_t* out = &texbuf[static_cast<std::size_t>(y) * pitch];
        for (int x = 0; x < texture.w; ++x, out += size) {
            if (source.bytes_per_pixel > 0)
                std::copy_n(in + x * source.bytes_per_pixel, std::min(size, source.bytes_per_pixel), out);
            else if (cannot_cut_holes && in[x] == SUPER_TRANSPARENT_COLOR)
                Error("ogl_filltexbuf unhandled super-transparent texformat\n");
            else
                std::copy_n(table[in[x]].begin(), size, out);
        }
        if (texture.w < texture.pow2_w)
            std::copy_n(out - size, size, out);
    }
    if (texture.h < texture.pow2_h) {
        std::uint8_t* pad_row = &texbuf[static_cast<std::size_t>(texture.h) * pitch];
        std::copy_n(pad_row - pitch, texture.w * size, pad_row);
    }
}

void upload_image(const ogl_texture& texture, int filter)
{
    if (filter == TEXFILT_NEAREST) {
        dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        dglTexImage2D(GL_TEXTURE_2D, 0, texture.internal_format, texture.pow2_w, texture.pow2_h, 0,
                      texture.pixel_format, GL_UNSIGNED_BYTE, texbuf.data());
        return;
    }
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                     filter >= TEXFILT_TRILINEAR ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    if (filter >= TEXFILT_ANISOTROPIC && ogl_maxanisotropy > 1)
        dglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, ogl_maxanisotropy);
    dgluBuild2DMipmaps(GL_TEXTURE_2D, texture.internal_format, texture.pow2_w, texture.pow2_h, texture.pixel_format,
                       GL_UNSIGNED_BYTE, texbuf.data());
}

int level_parameter(GLenum name)
{
    GLint value = 0;
    dglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

int guess_bits_per_texel(GLenum format)
{
    if (format == GL_LUMINANCE || format == GL_LUMINANCE_ALPHA)
        return 8;
    if (format == GL_RGB || format == GL_RGBA)
        return 16;
    Error("tex_set_size unknown texformat\n");
}

// Estimates the bound texture's memory, for the statistics.
void tex_set_size(ogl_texture& texture)
{
    std::int64_t w = texture.pow2_w;
    std::int64_t h = texture.pow2_h;
    int bits = 0;
    if (GameArg.DbgGlGetTexLevelParamOk) {
        w = level_parameter(GL_TEXTURE_WIDTH);
        h = level_parameter(GL_TEXTURE_HEIGHT);
        for (const GLenum channel : {GL_TEXTURE_LUMINANCE_SIZE, GL_TEXTURE_INTENSITY_SIZE, GL_TEXTURE_RED_SIZE,
                                     GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE})
            bits += level_parameter(channel);
    }
    if (bits == 0)
        bits = guess_bits_per_texel(texture.pixel_format);
    const std::int64_t bytes = w * h * bits / 8;
    texture.bytes_alloc = static_cast<int>(bytes);
    texture.bytes_used = static_cast<int>(bytes * texture.w * texture.h / texture.pow2_w / texture.pow2_h);
}

} // namespace

int ogl_texture_size(int size)
{
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(size, 2))));
}

void ogl_init_pixel_buffers(int screen_w, int screen_h)
{
    max_width = std::max(MIN_LIMIT_WIDTH, screen_w);
    max_height = std::max(MIN_LIMIT_HEIGHT, screen_h);
    ogl_close_pixel_buffers();
    ogl_reserve_pixel_buffers();
}

void ogl_reserve_pixel_buffers()
{
    try {
        texbuf.reserve(MAX_TEXEL_SIZE * ogl_texture_size(max_width) * ogl_texture_size(max_height));
    } catch (const std::bad_alloc&) {
        Error("Not enough memory for current resolution");
    }
}

void ogl_close_pixel_buffers()
{
    texbuf = std::vector<std::uint8_t>();
}

void ogl_loadtexture(const TextureSource& source, ogl_texture& texture, int filter)
{
    if (texture.w > max_width || texture.h > max_height)
        Error("Texture is too big: %ix%i", texture.w, texture.h);
    texture.pow2_w = ogl_texture_size(texture.w);
    texture.pow2_h = ogl_texture_size(texture.h);
    texture.u_max = static_cast<float>(texture.w) / static_cast<float>(texture.pow2_w);
    texture.v_max = static_cast<float>(texture.h) / static_cast<float>(texture.pow2_h);
    ogl_filltexbuf(source, texture);

    dglGenTextures(1, &texture.gl_name);
    dglPrioritizeTextures(1, &texture.gl_name, &texture.priority);
    ogl_bind_texture(texture.gl_name);
    dglTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    upload_image(texture, filter);
    tex_set_size(texture);
    ++r_texcount;
}
