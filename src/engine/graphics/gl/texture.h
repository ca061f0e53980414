// The OpenGL textures of bitmaps. A texture is made when its bitmap is first drawn or pre-loaded, lives as long
// as the bitmap, and is uploaded again on demand after the window has been re-created.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/palette.h"

constexpr int MAX_GL_TEXTURES = 20000;

// The values of GameCfg.TexFilt.
enum texture_filter { TEXFILT_NEAREST, TEXFILT_BILINEAR, TEXFILT_TRILINEAR, TEXFILT_ANISOTROPIC };

constexpr std::uint32_t OGL_TEXFLAG_NOCOLOR = 0x2; // a glyph mask, coloured by its vertices
constexpr std::uint32_t OGL_TEXFLAG_ALPHA = 0x80000000;

struct ogl_texture {
    unsigned gl_name = 0; // 0 while not uploaded
    int internal_format = 0;
    unsigned pixel_format = 0;
    int w = 0;
    int h = 0;
    int pow2_w = 0;
    int pow2_h = 0;
    int row_length = 0; // of the source, in pixels
    int bytes_used = 0;
    int bytes_alloc = 0;
    float u_max = 0; // texture coordinates of the bitmap's right and bottom edges
    float v_max = 0;
    float priority = 0;
    int wrap_mode = 0; // -1 until one is set
    int bind_count = 0;
    bool taken = false;
    bool sharp_alpha = false; // every texel sampled is clear or opaque
};

extern int r_texcount;       // textures uploaded now
extern int r_cachedtexcount; // the same after the last level pre-load
extern float ogl_maxanisotropy;
// Set before uploading the ship's wing texture, to paint the blue ship's markings on it.
extern bool filter_blueship_wing;

// Uploads a bitmap's texture unless that is done already, or there is no window yet.
void ogl_loadbmtexture(const gr_bm& bm);
void ogl_loadbmtexture_f(const gr_bm& bm, int filter);
// Call after changing a bitmap's pixels.
void ogl_freebmtexture(const gr_bm& bm);
// Puts the priority and bind count of every uploaded texture back to their starting values.
void ogl_reset_texture_usage();

// The rest is for the graphics library itself.

// Makes the bitmap's texture the one that is drawn with, uploading it if need be.
ogl_texture& ogl_bindbmtex(const gr_bm& bm);
// The texture must be the bound one.
void ogl_texwrap(ogl_texture& texture, int mode);

// Takes a record from the table. It is freed when its last holder lets go.
std::shared_ptr<ogl_texture> ogl_get_free_texture(int w, int h, std::uint32_t flags);
void ogl_init_texture(ogl_texture& texture, int w, int h, std::uint32_t flags);
void ogl_freetexture(ogl_texture& texture);
// Deletes every GL texture, before the context goes. The records stay with their bitmaps.
void ogl_smash_texture_list_internal();
std::span<const ogl_texture> ogl_texture_list();

struct TextureSource {
    const std::uint8_t* pixels = nullptr; // the top left one; null gives a blank texture
    int bitmap_flags = 0;
    const Palette* palette = &gr_palette;
    int bytes_per_pixel = 0; // above 0, the pixels are in the texture's format already
};

// Converts and uploads, and leaves the texture bound.
void ogl_loadtexture(const TextureSource& source, ogl_texture& texture, int filter);
// The work buffers of the conversion, which also set the largest texture: the screen's size, or 1024 x 256. An
// unfiltered texture goes to OpenGL a band of rows at a time; a mipmapped one is converted whole.
void ogl_init_pixel_buffers(int screen_w, int screen_h);
void ogl_close_pixel_buffers();
// Makes the buffers again after a close, with room for the largest mipmapped texture when the textures are filtered,
// so that converting one allocates nothing. Until then the whole-picture buffer grows only as far as the textures need.
void ogl_reserve_pixel_buffers();

// The smallest power of two, at least 2, that is not below `size`.
int ogl_texture_size(int size);
