/*
 * Picks the clip's frame for the time left and draws it as a rod or as a flat blob, according to
 * the clip's flags.
 */
#include "game/render/vclip_object.h"

#include "engine/util/bounds.h"
#include "game/assets/clips.h"
#include "game/assets/weapon_info.h"
#include "game/render/object_bitmap.h"
#include "game/world/objects/object.h"

void draw_vclip_object(const object& obj, fix time_left, bool lighted, int vclip_num)
{
    if (!is_index_of(vclip_num, Vclip))
        return;
    const vclip& clip = Vclip[vclip_num];
    // A negative number means that there is no frame to show.
    const int frame = vclip_frame_number(clip, time_left);
    if (frame < 0)
        return;
    if (clip.flags & VF_ROD)
        draw_object_tmap_rod(obj, clip.frames[frame], lighted);
    else
        draw_object_blob(obj, clip.frames[frame]);
}

void draw_weapon_vclip(const object& weapon)
{
    const std::int8_t vclip_num = Weapon_info[weapon.id].weapon_vclip;
    // Checked here as well, because the looped time is read from the clip before draw_vclip_object
    // makes its own check.
    if (is_index_of(vclip_num, Vclip))
        draw_vclip_object(weapon, vclip_looped_time(Vclip[vclip_num], weapon.lifeleft), false, vclip_num);
}
