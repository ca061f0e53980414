#include "game/world/mine/monitor.h"

#include "engine/graphics/draw2d.h"
#include "engine/graphics/rle.h"
#include "engine/util/bounds.h"
#include "game/assets/clips.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "game/ports/demo.h"
#include "game/world/mine/fvi.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/sound_objects.h"

namespace {

// The side's overlay effect, if it is one that can be destroyed.
const eclip* monitor_on(const side& s)
{
    if (s.tmap_num2 == 0)
        return nullptr;
    const int eclip_num = TmapInfo[s.tmap_num2 & OVERLAY_TEXTURE_MASK].eclip_num;
    if (!is_index_of(eclip_num, Effects))
        return nullptr;
    const eclip& effect = Effects[eclip_num];
    return effect.dest_bm_num == -1 || (effect.flags & EF_ONE_SHOT) ? nullptr : &effect;
}

int texel_coordinate(fix uv, int size)
{
    return static_cast<int>(static_cast<unsigned>(fix_to_int(size * uv)) % size);
}

int overlay_color_at(const segment& seg, int sidenum, const vms_vector& point)
{
    const int overlay = seg.sides[sidenum].tmap_num2;
    const gr_bm& stored = resident_bitmap(Textures[overlay & OVERLAY_TEXTURE_MASK]);
    const gr_bm& bitmap = (stored.flags & BMF_RLE) ? rle_expand_texture(stored) : stored;
    if (bitmap.w <= 0 || bitmap.h <= 0)
        return TRANSPARENT_COLOR;

    const uvl hit = find_hitpoint_uv(point, seg, sidenum, 0);
    const int x = texel_coordinate(hit.u, bitmap.w);
    const int y = texel_coordinate(hit.v, bitmap.h);
    switch ((overlay & OVERLAY_ROTATION_MASK) >> OVERLAY_ROTATION_SHIFT) {
    case 1:
        return gr_gpixel(bitmap, bitmap.w - 1 - y, x);
    case 2:
        return gr_gpixel(bitmap, bitmap.w - 1 - x, bitmap.h - 1 - y);
    case 3:
        return gr_gpixel(bitmap, y, bitmap.h - 1 - x);
    default:
        return gr_gpixel(bitmap, x, y);
    }
}

// Starts the monitor's breaking animation on the side, unless it is playing elsewhere, and returns the texture that
// the side is to show from now on.
int start_breaking(const eclip& monitor, int segnum, int sidenum)
{
    if (!is_index_of(monitor.dest_eclip, Effects))
        return monitor.dest_bm_num;
    eclip& breaking = Effects[monitor.dest_eclip];
    if (breaking.segnum != -1 || breaking.changing_wall_texture < 0)
        return monitor.dest_bm_num;

    breaking.time_left = breaking.vc.frame_time;
    breaking.frame_count = 0;
    breaking.segnum = segnum;
    breaking.sidenum = sidenum;
    breaking.flags |= EF_ONE_SHOT;
    breaking.dest_bm_num = monitor.dest_bm_num;
    return breaking.changing_wall_texture;
}

} // namespace

bool check_effect_blowup(segment& seg, int sidenum, const vms_vector& point)
{
    side& s = seg.sides[sidenum];
    const eclip* monitor = monitor_on(s);
    if (!monitor || overlay_color_at(seg, sidenum, point) == TRANSPARENT_COLOR)
        return false;

    const int segnum = segment_number(seg);
    newdemo_record_effect_blowup(segnum, sidenum, point);
    object_create_explosion(segnum, point, monitor->dest_size, monitor->dest_vclip);
    if (is_index_of(monitor->dest_vclip, Vclip))
        play_sound_at(Vclip[monitor->dest_vclip].sound_num, segnum, point);
    if (monitor->sound_num != -1)
        digi_kill_sound_linked_to_segment(segnum, sidenum, monitor->sound_num);

    const int texture = start_breaking(*monitor, segnum, sidenum);
    s.tmap_num2 = static_cast<std::int16_t>(texture | (s.tmap_num2 & OVERLAY_ROTATION_MASK));
    return true;
}
