/*
 * Holds the animation tables and works out which frame fits an object's remaining life.
 */
#include "game/assets/clips.h"

std::array<vclip, MAX_VCLIPS> Vclip;
int Num_vclips = 0;
std::array<eclip, MAX_EFFECTS> Effects;
int Num_effects = 0;
std::array<wclip, MAX_WALL_ANIMS> WallAnims;
int Num_wall_anims = 0;

int vclip_frame_number(const vclip& clip, fix time_left)
{
    const int last = clip.num_frames - 1;
    if (clip.play_time <= 0)
        return std::min(last, 0);
    // Time runs down: with 10 frames and half the time left, 4.5 is cut to 4, giving frame 5.
    return std::min(last - fix_to_int(fixdiv(time_left * last, clip.play_time)), last);
}

fix vclip_looped_time(const vclip& clip, fix time_left)
{
    return clip.play_time > 0 && time_left > clip.play_time ? (time_left - 1) % clip.play_time + 1 : time_left;
}
