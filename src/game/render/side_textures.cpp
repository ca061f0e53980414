/*
 * Decides whether a side is drawn as one bitmap, as two layers, or as one bitmap with the overlay
 * merged in.
 */
#include "game/render/side_textures.h"

#include "engine/util/args.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "game/render/texmerge.h"
#include "game/world/mine/segment.h"

SideBitmaps side_bitmaps(const side& s)
{
    const int overlay_texture = s.tmap_num2 & OVERLAY_TEXTURE_MASK;
    if (s.tmap_num2 == 0 || overlay_texture >= NumTextures)
        return {&resident_bitmap(Textures[s.tmap_num])};

    // A second layer can cover the first, but cannot cut holes in it.
    if (GameArg.gl_newtexmerge) {
        const auto [base, overlay] = resident_pair(Textures[s.tmap_num], Textures[overlay_texture]);
        if (!(overlay.flags & BMF_SUPER_TRANSPARENT))
            return {&base, &overlay, overlay_rotation(s.tmap_num2)};
    }
    // This bitmap belongs to the merge cache, and a later merge may overwrite it, so draw it
    // before asking for many more.
    return {&texmerge_get_cached_bitmap(s.tmap_num, s.tmap_num2)};
}
