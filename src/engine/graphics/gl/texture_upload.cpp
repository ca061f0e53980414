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
#include "engine/util/game_config.h"

// upload_mipmapped passes this to OpenGL only when it is above 1, so the starting 0 leaves
// anisotropic filtering off.
float ogl_maxanisotropy = 0;

namespace {

constexpr int MIN_LIMIT_WIDTH = 1024;
constexpr int MIN_LIMIT_HEIGHT = 256;
constexpr std::size_t MAX_TEXEL_SIZE = 4;
constexpr std::uint8_t FULL = 255;

// The limits that ogl_loadtexture checks. The sizes of both work buffers are derived from them, so
// they must be set before the buffers are made.
int max_width = MIN_LIMIT_WIDTH;
int max_height = MIN_LIMIT_HEIGHT;
// Unfiltered textures, the usual ones, are converted a few rows at a time; mipmapped ones need the whole picture.
constexpr std::size_t BAND_BYTES = 64 * 1024;
// Either empty or band_bytes() long; upload_unfiltered divides that length by the pitch to learn
// how many rows fit.
std::vector<std::uint8_t> band;
// Its length is that of the last mipmapped picture; the capacity is what carries over from one
// texture to the next.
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

// Room for at least one row of the widest texture.
std::size_t band_bytes()
{
    // 64 KiB holds a row of up to 16384 texels of 4 bytes. Beyond that the row decides: a limit of
    // 20000 rounds up to 32768 texels, so 131072 bytes. Either way upload_unfiltered has room for
    // one row or more.
    return std::max(BAND_BYTES, MAX_TEXEL_SIZE * ogl_texture_size(max_width));
}

bool has_alpha(GLenum format)
{
    return format == GL_RGBA || format == GL_LUMINANCE_ALPHA;
}

// Works out each palette index once, so that convert_row only has to copy bytes. Formats without
// colour ignore the palette: an index becomes full intensity unless it marks a hole.
TexelTable make_texel_table(const TextureSource& source, GLenum format)
{
    // Palette channels are 6 bits wide, so the brightest value, 63, becomes 252.
    const auto widen = [](int six_bits) { return static_cast<std::uint8_t>(six_bits * 4); };
    const bool colored = format == GL_RGB || format == GL_RGBA;
    TexelTable table;
    std::ranges::transform(*source.palette, table.begin(), [&](PaletteColor color) {
        return colored ? Texel{widen(color.r), widen(color.g), widen(color.b), FULL} : Texel{FULL, FULL};
    });
    // White, so that filtering does not darken the edge of a hole.
    if (source.bitmap_flags & BMF_SUPER_TRANSPARENT)
        table[SUPER_TRANSPARENT_COLOR] = colored ? Texel{FULL, FULL, FULL, 0} : Texel{FULL, 0};
    // All zeros, alpha included. In a format without alpha the hole comes out black, or as
    // intensity 0 against 255.
    if (source.bitmap_flags & BMF_TRANSPARENT)
        table[TRANSPARENT_COLOR] = {};
    return table;
}

// What converting one texture needs: its source, its size and how each palette index turns into a texel.
struct Conversion {
    // Both references must outlive the conversion.
    const TextureSource& source;
    const ogl_texture& texture;
    int texel_bytes;
    int pitch; // bytes a row of the padded picture
    // The bitmap may hold super-transparent pixels but the format has no alpha. That is an error
    // only once convert_row meets such a pixel.
    bool cannot_cut_holes;
    TexelTable table;
};

// The texture's pow2_w must be set already, since the pitch is taken from it.
Conversion start_conversion(const TextureSource& source, const ogl_texture& texture)
{
    const int size = texel_size(texture.pixel_format);
    return {source,
            texture,
            size,
            texture.pow2_w * size,
            (source.bitmap_flags & BMF_SUPER_TRANSPARENT) && !has_alpha(texture.pixel_format),
            make_texel_table(source, texture.pixel_format)};
}

// The first `texels` pixels of the source's row `y`.
void convert_row(const Conversion& conversion, int y, int texels, std::uint8_t* out)
{
    const TextureSource& source = conversion.source;
    const int size = conversion.texel_bytes;
    // Rows are row_length pixels apart, which may differ from the texture's width when the bitmap
    // is part of a larger one. Palette pixels have a bytes_per_pixel of 0 but take one byte each,
    // hence the max.
    const std::uint8_t* in = source.pixels + y * conversion.texture.row_length * std::max(source.bytes_per_pixel, 1);
    for (int x = 0; x < texels; ++x, out += size) {
        // Ready-made texels skip the table. The smaller size limits the copy, so a narrower source
        // neither reads into its next pixel nor fills the whole texel; the rest keeps the zeros
        // from fill_row.
        if (source.bytes_per_pixel > 0)
            std::copy_n(in + x * source.bytes_per_pixel, std::min(size, source.bytes_per_pixel), out);
        else if (conversion.cannot_cut_holes && in[x] == SUPER_TRANSPARENT_COLOR)
            Error("ogl_filltexbuf unhandled super-transparent texformat\n");
        else
            std::copy_n(conversion.table[in[x]].begin(), size, out);
    }
}

// Row `y` of the power-of-two picture. The last column and row are repeated once into the padding, so that filtering
// does not darken those edges; the rest of the padding is zeros.
void fill_row(const Conversion& conversion, int y, std::uint8_t* out)
{
    const ogl_texture& texture = conversion.texture;
    // The work buffers still hold earlier rows, so each row is cleared first. A texture without
    // pixels is left at that, and becomes blank.
    std::fill_n(out, conversion.pitch, 0);
    if (!conversion.source.pixels || texture.w <= 0 || texture.h <= 0 || y > texture.h)
        return;
    if (y == texture.h) {
        convert_row(conversion, y - 1, texture.w, out);
        return;
    }
    convert_row(conversion, y, texture.w, out);
    // With 5 texels in a row of 8, texel 4 is copied to texel 5, while 6 and 7 stay zero.
    if (texture.w < texture.pow2_w) {
        std::uint8_t* last = out + (texture.w - 1) * conversion.texel_bytes;
        std::copy_n(last, conversion.texel_bytes, last + conversion.texel_bytes);
    }
}

void fill_rows(const Conversion& conversion, int first, int count, std::uint8_t* out)
{
    for (int y = first; y < first + count; ++y, out += conversion.pitch)
        fill_row(conversion, y, out);
}

// Bands of rows, so that a large picture never has to be held whole.
void upload_unfiltered(const Conversion& conversion)
{
    const ogl_texture& texture = conversion.texture;
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    if (band.empty())
        band.resize(band_bytes()); // only after a close, which no steady frame makes
    // A 640 x 480 RGBA picture is padded to 1024 x 512 with a pitch of 4096, so 16 rows fit in 64
    // KiB and it goes up in 32 bands. One of 256 x 64 fits whole and takes the single call below.
    const int rows = static_cast<int>(band.size()) / conversion.pitch;
    if (rows >= texture.pow2_h) {
        fill_rows(conversion, 0, texture.pow2_h, band.data());
        dglTexImage2D(GL_TEXTURE_2D, 0, texture.internal_format, texture.pow2_w, texture.pow2_h, 0,
                      texture.pixel_format, GL_UNSIGNED_BYTE, band.data());
        return;
    }
    // Null pixels only allocate the texture's storage; the bands then fill it from row 0 on.
    dglTexImage2D(GL_TEXTURE_2D, 0, texture.internal_format, texture.pow2_w, texture.pow2_h, 0, texture.pixel_format,
                  GL_UNSIGNED_BYTE, nullptr);
    for (int y = 0; y < texture.pow2_h; y += rows) {
        const int count = std::min(rows, texture.pow2_h - y);
        fill_rows(conversion, y, count, band.data());
        dglTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, texture.pow2_w, count, texture.pixel_format, GL_UNSIGNED_BYTE,
                         band.data());
    }
}

// Mipmaps are made from the whole picture.
void upload_mipmapped(const Conversion& conversion, int filter)
{
    const ogl_texture& texture = conversion.texture;
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The filters are compared by order, so anisotropic filtering also blends between mipmap
    // levels, as trilinear does. Bilinear takes the nearest level.
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                     filter >= TEXFILT_TRILINEAR ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    if (filter >= TEXFILT_ANISOTROPIC && ogl_maxanisotropy > 1)
        dglTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, ogl_maxanisotropy);
    // Shrinking keeps the capacity, so a smaller picture after a large one allocates nothing.
    texbuf.resize(static_cast<std::size_t>(conversion.pitch) * texture.pow2_h);
    fill_rows(conversion, 0, texture.pow2_h, texbuf.data());
    dgluBuild2DMipmaps(GL_TEXTURE_2D, texture.internal_format, texture.pow2_w, texture.pow2_h, texture.pixel_format,
                       GL_UNSIGNED_BYTE, texbuf.data());
}

// Asks about level 0 of whichever texture is bound, so the upload must be done and the binding
// unchanged.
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
    // 64 bits, because the scaling below multiplies bytes by texels: 262144 bytes times 320 x 200
    // is already past 16 thousand million.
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
    // Reached when the query is turned off, and also when the driver reports no bits for any
    // channel.
    if (bits == 0)
        bits = guess_bits_per_texel(texture.pixel_format);
    const std::int64_t bytes = w * h * bits / 8;
    texture.bytes_alloc = static_cast<int>(bytes);
    // The share of the allocation that the bitmap covers. At 16 bits, 320 x 200 in 512 x 256 uses
    // 128000 of 262144 bytes.
    texture.bytes_used = static_cast<int>(bytes * texture.w * texture.h / texture.pow2_w / texture.pow2_h);
}

} // namespace

int ogl_texture_size(int size)
{
    // 64 stays 64, 65 gives 128, and zero or a negative size gives 2.
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(size, 2))));
}

void ogl_init_pixel_buffers(int screen_w, int screen_h)
{
    // The new limits come first because the reserve reads them. The close in between gives memory
    // back when the screen gets smaller, which a resize alone would not do.
    max_width = std::max(MIN_LIMIT_WIDTH, screen_w);
    max_height = std::max(MIN_LIMIT_HEIGHT, screen_h);
    ogl_close_pixel_buffers();
    ogl_reserve_pixel_buffers();
}

void ogl_reserve_pixel_buffers()
{
    try {
        // The band gets its full length now, while `texbuf` only gets capacity. A 1920 x 1080
        // screen reserves 4 x 2048 x 2048 bytes, or 16 MiB.
        band.resize(band_bytes());
        if (GameCfg.TexFilt != TEXFILT_NEAREST)
            texbuf.reserve(MAX_TEXEL_SIZE * ogl_texture_size(max_width) * ogl_texture_size(max_height));
    } catch (const std::bad_alloc&) {
        Error("Not enough memory for current resolution");
    }
}

void ogl_close_pixel_buffers()
{
    // Assigning a new vector releases the storage; clear() would keep it.
    band = std::vector<std::uint8_t>();
    texbuf = std::vector<std::uint8_t>();
}

void ogl_loadtexture(const TextureSource& source, ogl_texture& texture, int filter)
{
    // Keeps the padded row within the width that band_bytes() allows for.
    if (texture.w > max_width || texture.h > max_height)
        Error("Texture is too big: %ix%i", texture.w, texture.h);
    texture.pow2_w = ogl_texture_size(texture.w);
    texture.pow2_h = ogl_texture_size(texture.h);
    texture.u_max = static_cast<float>(texture.w) / static_cast<float>(texture.pow2_w);
    texture.v_max = static_cast<float>(texture.h) / static_cast<float>(texture.pow2_h);
    // Must follow the padded sizes above, which it reads.
    const Conversion conversion = start_conversion(source, texture);

    ogl_flush_drawing();
    dglGenTextures(1, &texture.gl_name);
    dglPrioritizeTextures(1, &texture.gl_name, &texture.priority);
    ogl_bind_texture(texture.gl_name);
    dglTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Palette indices turn into clear or opaque texels, which filtering would blend. An intensity is its own alpha.
    const bool alpha_channel = has_alpha(texture.pixel_format) || texture.internal_format == GL_INTENSITY4;
    // Without an alpha channel everything is opaque. With one, only unfiltered palette pixels are
    // sure to be clear or opaque, as ready-made texels may hold any alpha.
    texture.sharp_alpha = !alpha_channel || (filter == TEXFILT_NEAREST && source.bytes_per_pixel == 0);
    if (filter == TEXFILT_NEAREST)
        upload_unfiltered(conversion);
    else
        upload_mipmapped(conversion, filter);
    // Measures the bound texture, so it has to come after the upload.
    tex_set_size(texture);
    ++r_texcount;
}
