/*
 * Gives bitmaps their OpenGL textures out of a fixed array of slots. Binding a bitmap climbs to
 * its outermost parent, and if that has no texture yet, takes a slot, expands run-length coded
 * pixels and uploads them, so sub-bitmaps share one texture. A slot becomes free when the last
 * shared_ptr to it goes. Smashing the list deletes only the OpenGL textures, and the next bind
 * uploads them again into the same slots.
 */
#include "engine/graphics/gl/texture.h"

#include <algorithm>
#include <array>

#include "engine/graphics/gl/ship_colors.h"
#include "engine/graphics/gl/state.h"
#include "engine/graphics/rle.h"
#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/game_config.h"

int r_texcount = 0;
int r_cachedtexcount = 0;

namespace {

constexpr float DEFAULT_PRIORITY = 0.3F;
constexpr int NO_WRAP_MODE = -1;

std::array<ogl_texture, MAX_GL_TEXTURES> texture_list;
// Where the next search starts. It rests on the slot handed out last and moves on only if that is
// still taken.
std::size_t rover = 0;

struct TextureFormat {
    int internal;
    GLenum pixels;
};

TextureFormat choose_format(std::uint32_t flags)
{
    if (!(flags & OGL_TEXFLAG_ALPHA))
        return {GL_RGB8, GL_RGB};
    // OGL_TEXFLAG_NOCOLOR counts only together with OGL_TEXFLAG_ALPHA. If none of the three
    // options is set, it ends at RGBA8 like any other texture with alpha.
    if (flags & OGL_TEXFLAG_NOCOLOR) {
        if (GameArg.DbgGlIntensity4Ok)
            return {GL_INTENSITY4, GL_LUMINANCE};
        if (GameArg.DbgGlLuminance4Alpha4Ok)
            return {GL_LUMINANCE4_ALPHA4, GL_LUMINANCE_ALPHA};
        if (GameArg.DbgGlRGBA2Ok)
            return {GL_RGBA2, GL_RGBA};
    }
    return {GL_RGBA8, GL_RGBA};
}

const gr_bm& root_of(const gr_bm& bm)
{
    const gr_bm* root = &bm;
    while (root->parent)
        root = root->parent;
    return *root;
}

bool is_uploaded(const gr_bm& root)
{
    return root.texture && root.texture->gl_name != 0;
}

void delete_gl_texture(ogl_texture& texture)
{
    if (texture.gl_name == 0)
        return;
    ogl_delete_texture(texture.gl_name);
    texture.gl_name = 0;
    // The next OpenGL texture in this slot starts with default wrapping, so the remembered mode no
    // longer holds.
    texture.wrap_mode = NO_WRAP_MODE;
    --r_texcount;
}

void upload_raw(const gr_bm& bm, ogl_texture& texture, int filter)
{
    // Rows can be longer in memory than the picture is wide: a width of 48 in rows of 64 gives 64.
    texture.row_length = std::max(bm.w, bm.rowsize);
    ogl_loadtexture({.pixels = bm.data, .bitmap_flags = bm.flags}, texture, filter);
}

void upload_coded(const gr_bm& bm, ogl_texture& texture, int filter)
{
    const gr_bm expanded = rle_expand_bitmap(bm);
    // The samples are matched against the coded block, but the repaint goes to the expanded
    // pixels.
    if (gr_hooks.black_and_white_ships())
        recolor_ship_texture(rle_block(bm), expanded);
    upload_raw(expanded, texture, filter);
}

} // namespace

void ogl_init_texture(ogl_texture& texture, int w, int h, std::uint32_t flags)
{
    const TextureFormat format = choose_format(flags);
    texture = {.internal_format = format.internal,
               .pixel_format = format.pixels,
               .w = w,
               .h = h,
               .row_length = w,
               .priority = DEFAULT_PRIORITY,
               .wrap_mode = NO_WRAP_MODE,
               .taken = true};
}

void ogl_freetexture(ogl_texture& texture)
{
    delete_gl_texture(texture);
    // Also clears `taken`, which offers the slot to the next search. The name must be deleted
    // first, since this wipes it.
    texture = {};
}

std::shared_ptr<ogl_texture> ogl_get_free_texture(int w, int h, std::uint32_t flags)
{
    for (int tries = 0; tries < MAX_GL_TEXTURES; ++tries) {
        ogl_texture& texture = texture_list[rover];
        if (!texture.taken) {
            ogl_init_texture(texture, w, h, flags);
            // The slot lives in the static array, so the deleter empties it instead of freeing
            // memory.
            return {&texture, [](ogl_texture* unused) { ogl_freetexture(*unused); }};
        }
        rover = (rover + 1) % texture_list.size();
    }
    Error("OGL: texture list full!\n");
}

// Slots stay taken and keep their size and format, so the pointers that bitmaps hold remain valid.
void ogl_smash_texture_list_internal()
{
    for (ogl_texture& texture : texture_list)
        delete_gl_texture(texture);
}

std::span<const ogl_texture> ogl_texture_list()
{
    return texture_list;
}

void ogl_reset_texture_usage()
{
    for (ogl_texture& texture : texture_list) {
        if (texture.gl_name != 0) {
            texture.priority = DEFAULT_PRIORITY;
            texture.bind_count = 0;
        }
    }
}

void ogl_loadbmtexture(const gr_bm& bm)
{
    ogl_loadbmtexture_f(bm, GameCfg.TexFilt);
}

void ogl_loadbmtexture_f(const gr_bm& bm, int filter)
{
    const gr_bm& root = root_of(bm);
    if (is_uploaded(root) || !gl_initialized)
        return;
    if (!root.texture) {
        const bool see_through = root.flags & (BMF_TRANSPARENT | BMF_SUPER_TRANSPARENT);
        root.texture = ogl_get_free_texture(root.w, root.h, see_through ? OGL_TEXFLAG_ALPHA : 0);
    }
    if (root.flags & BMF_RLE)
        upload_coded(root, *root.texture, filter);
    else
        upload_raw(root, *root.texture, filter);
}

void ogl_freebmtexture(const gr_bm& bm)
{
    // Gives up this bitmap's own share only. A sub-bitmap draws from its root's texture, which
    // stays.
    bm.texture.reset();
}

// Needs a window: while gl_initialized is false nothing is loaded, and the root may have no slot
// to refer to.
ogl_texture& ogl_bindbmtex(const gr_bm& bm)
{
    const gr_bm& root = root_of(bm);
    if (!is_uploaded(root))
        ogl_loadbmtexture(root);
    ogl_texture& texture = *root.texture;
    ogl_bind_texture(texture.gl_name);
    ++texture.bind_count;
    return texture;
}

void ogl_texwrap(ogl_texture& texture, int mode)
{
    if (texture.wrap_mode == mode && texture.bind_count != 0)
        return;
    // Wrapping belongs to whichever texture OpenGL has bound, so `texture` must be the last one
    // bound. The flush draws waiting polygons under the old mode and sends a bind that was put
    // off; without it the mode could land on another texture.
    ogl_flush_drawing();
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    dglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    texture.wrap_mode = mode;
}
