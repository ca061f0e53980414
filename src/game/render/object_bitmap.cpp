/*
 * Turns an object's position, size and orientation into the arguments of a bitmap or rod
 * primitive. Both ways fetch the bitmap through resident_bitmap first.
 */
#include "game/render/object_bitmap.h"

#include "engine/graphics/gl/primitives.h"
#include "game/assets/clip_ids.h"
#include "game/assets/piggy.h"
#include "game/assets/weapon_ids.h"
#include "game/render/lighting.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/objects/object.h"

namespace {

constexpr float OWN_BLOB_GREEN = 0.4F;

bool is_marked_as_own(const object& obj)
{
    // laser_info is read only once the object is known to be a weapon.
    return is_multiplayer() && Netgame.ColorwarpOwnBlobs && obj.type == OBJ_WEAPON &&
           obj.id == WEAPON_ID_PLAYER_SMART_BLOB && obj.laser_info.parent_num == local_player().objnum;
}

// A splash of lava lies on its wall, which would hide half of it.
vms_vector blob_position(const object& obj)
{
    // Shifts only the drawn position, by one unit towards the viewer; the object itself stays put.
    if (obj.type == OBJ_FIREBALL && obj.id == VCLIP_LAVA_HIT)
        return vm_vec_add(obj.pos, vm_vec_normalized_dir_quick(Viewer->pos, obj.pos).dir);
    return obj.pos;
}

} // namespace

void draw_object_blob(const object& obj, bitmap_index bitmap)
{
    const gr_bm& bm = resident_bitmap(bitmap);
    const vms_vector pos = blob_position(obj);
    if (is_marked_as_own(obj))
        g3_draw_bitmap_colorwarp(pos, fixmuldiv(obj.size, bm.w, bm.h), obj.size, bm, 0, OWN_BLOB_GREEN, 0);
    else if (bm.h < bm.w)
        g3_draw_bitmap(pos, obj.size, fixmuldiv(obj.size, bm.h, bm.w), bm);
    else
        g3_draw_bitmap(pos, fixmuldiv(obj.size, bm.w, bm.h), obj.size, bm);
}

void draw_object_tmap_rod(const object& obj, bitmap_index bitmap, bool lighted)
{
    // The size counts from the centre to each end, so an object of size 5 gives a rod 10 units
    // long.
    const vms_vector half = vm_vec_copy_scale(obj.orient.uvec, obj.size);
    g3_point top;
    g3_point bottom;
    g3_rotate_point(top, vm_vec_add(obj.pos, half));
    g3_rotate_point(bottom, vm_vec_sub(obj.pos, half));
    g3_draw_rod_tmap(resident_bitmap(bitmap), bottom, obj.size, top, obj.size,
                     lighted ? compute_object_light(obj) : FULL_LIGHT);
}
