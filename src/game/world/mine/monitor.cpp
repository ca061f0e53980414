/*
 * Destroys an animated overlay when it is hit. check_effect_blowup() finds the effect on the side,
 * sets off the explosion and its sound, and puts a new texture on the side. The breaking animation
 * is an entry of the shared Effects table, so each one can play on one side at a time.
 */
#include "game/world/mine/monitor.h"

#include "engine/util/bounds.h"
#include "game/assets/clips.h"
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
    // The overlay number also carries the rotation, which must be masked off before it is used as
    // an index.
    const int eclip_num = TmapInfo[s.tmap_num2 & OVERLAY_TEXTURE_MASK].eclip_num;
    if (!is_index_of(eclip_num, Effects))
        return nullptr;
    const eclip& effect = Effects[eclip_num];
    // An effect without a destroyed picture cannot break, nor can a one-shot effect, such as an
    // animation started by start_breaking().
    return effect.dest_bm_num == -1 || (effect.flags & EF_ONE_SHOT) ? nullptr : &effect;
}

// Starts the monitor's breaking animation on the side, unless it is playing elsewhere, and returns the texture that
// the side is to show from now on.
int start_breaking(const eclip& monitor, int segnum, int sidenum)
{
    if (!is_index_of(monitor.dest_eclip, Effects))
        return monitor.dest_bm_num;
    eclip& breaking = Effects[monitor.dest_eclip];
    // If the animation is busy or has no texture of its own, the side goes straight to the
    // destroyed picture.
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
    // A hit on a transparent spot of the overlay does not count.
    if (!monitor || overlay_is_transparent_at(point, seg, sidenum))
        return false;

    const int segnum = segment_number(seg);
    newdemo_record_effect_blowup(segnum, sidenum, point);
    object_create_explosion(segnum, point, monitor->dest_size, monitor->dest_vclip);
    if (is_index_of(monitor->dest_vclip, Vclip))
        play_sound_at(Vclip[monitor->dest_vclip].sound_num, segnum, point);
    if (monitor->sound_num != -1)
        digi_kill_sound_linked_to_segment(segnum, sidenum, monitor->sound_num);

    const int texture = start_breaking(*monitor, segnum, sidenum);
    // The rotation bits are kept, so the new picture is turned as the old one was.
    s.tmap_num2 = static_cast<std::int16_t>(texture | (s.tmap_num2 & OVERLAY_ROTATION_MASK));
    return true;
}
