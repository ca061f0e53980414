/*
 * Applies one change to the walls on both sides of an opening. The constructor finds the facing
 * side once, while the wall records are looked up anew on each call, so a missing wall is just
 * skipped.
 */
#include "game/world/mine/wall_pair.h"

#include "game/assets/clips.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/sound_objects.h"

WallPair::WallPair(segment& seg, int sidenum) : front_segment_(&seg), front_side_(sidenum)
{
    // Without a neighbour back_side_ stays -1, which connected() takes to mean that nothing lies
    // behind.
    if (seg.children[sidenum] >= 0)
        back_side_ = find_connect_side(seg, back_segment());
}

const wclip* WallPair::animation() const
{
    return front() ? wall_animation(*front()) : nullptr;
}

void WallPair::set_flag(wall_flags flag) const
{
    for (wall* w : {front(), back()})
        if (w)
            w->flags |= flag;
}

void WallPair::clear_flag(wall_flags flag) const
{
    for (wall* w : {front(), back()})
        if (w)
            w->flags &= ~flag;
}

void WallPair::set_state(wall_state state) const
{
    for (wall* w : {front(), back()})
        if (w)
            w->state = state;
}

void WallPair::show_frame(int frame_num) const
{
    if (!animation())
        return;
    // An unconnected side is passed as its own counterpart, because wall_set_tmap_num() always
    // writes two sides.
    if (connected())
        wall_set_tmap_num(front_segment(), front_side_, back_segment(), back_side_, front()->clip_num, frame_num);
    else
        wall_set_tmap_num(front_segment(), front_side_, front_segment(), front_side_, front()->clip_num, frame_num);
}

void WallPair::show_blasted() const
{
    if (const wclip* clip = animation())
        show_frame(clip->num_frames - 1);
    // The flag is set even without an animation, so the wall opens all the same.
    set_flag(WALL_BLASTED);
}

void WallPair::play_sound(int sound) const
{
    const vms_vector center = compute_center_point_on_side(front_segment(), front_side_);
    digi_link_sound_to_pos(sound, segment_number(front_segment()), front_side_, center, false, FIX_ONE);
}
