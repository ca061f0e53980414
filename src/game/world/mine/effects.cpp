/*
 * Steps animated textures by the clock and writes the frame reached into the texture tables. On
 * each call of do_special_effects, advance moves an effect's frame counter and show_frame stores
 * the bitmap; the remaining functions change the flags and counters that this step reads, or put a
 * given frame on show.
 */
#include "game/world/mine/effects.h"

#include "game/assets/clips.h"
#include "game/assets/textures.h"
#include "game/state/game_clock.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/segment.h"

namespace {

bitmap_index current_frame(const eclip& effect)
{
    return effect.vc.frames[effect.frame_count];
}

void show_frame(const eclip& effect, bitmap_index frame)
{
    if (effect.changing_wall_texture != -1)
        Textures[effect.changing_wall_texture] = frame;
    if (effect.changing_object_texture != -1)
        ObjBitmaps[effect.changing_object_texture] = frame;
}

// A monitor has finished blowing up: its side keeps the wreck, turned as the monitor was.
void finish_one_shot(eclip& effect)
{
    if (is_valid_segment(effect.segnum) && is_valid_side(effect.sidenum) && effect.dest_bm_num != -1) {
        std::int16_t& overlay = Segments[effect.segnum].sides[effect.sidenum].tmap_num2;
        // Replaces the texture number but keeps the rotation bits, which share the same value.
        overlay = static_cast<std::int16_t>((overlay & OVERLAY_ROTATION_MASK) | effect.dest_bm_num);
    }
    effect.flags &= ~EF_ONE_SHOT;
    effect.segnum = -1;
}

void advance(eclip& effect)
{
    // A frame time of zero or less would keep the loop below from ending.
    if (effect.vc.frame_time <= 0)
        return;
    effect.time_left -= FrameTime;
    // One long FrameTime can cover several frames: with 3 left, a frame time of 10 and a step of
    // 25, the remainder goes -22, -12, -2, 8, and the counter moves on by three.
    while (effect.time_left < 0) {
        effect.time_left += effect.vc.frame_time;
        if (++effect.frame_count >= effect.vc.num_frames) {
            if (effect.flags & EF_ONE_SHOT)
                finish_one_shot(effect);
            effect.frame_count = 0;
        }
    }
}

} // namespace

void init_special_effects()
{
    for (eclip& effect : used_effects())
        effect.time_left = effect.vc.frame_time;
}

void reset_special_effects()
{
    for (eclip& effect : used_effects()) {
        effect.segnum = -1;
        effect.flags &= ~(EF_ONE_SHOT | EF_STOPPED);
        show_frame(effect, current_frame(effect));
    }
}

void do_special_effects()
{
    for (eclip& effect : used_effects()) {
        if (!effect.changes_a_texture() || effect.flags & EF_STOPPED)
            continue;
        advance(effect);
        // A critical effect is advanced but not shown for itself; its frame is borrowed below by
        // an effect whose crit_clip names it, once the control center is destroyed.
        if (effect.flags & EF_CRITICAL)
            continue;
        const bool alarm = effect.crit_clip != -1 && Control_center_destroyed;
        show_frame(effect, current_frame(alarm ? Effects[effect.crit_clip] : effect));
    }
}

void restore_effect_bitmap_icons()
{
    for (const eclip& effect : used_effects()) {
        if (!(effect.flags & EF_CRITICAL))
            show_frame(effect, effect.vc.frames[0]);
    }
}

void stop_effect(int effect_num)
{
    eclip& effect = Effects[effect_num];
    effect.flags |= EF_STOPPED;
    effect.frame_count = 0;
    show_frame(effect, current_frame(effect));
}

void restart_effect(int effect_num)
{
    Effects[effect_num].flags &= ~EF_STOPPED;
}
