/*
 * Checks how the time left picks a clip's frame and how looping wraps a time.
 */
#include "game/assets/clips.h"

#include <gtest/gtest.h>

namespace {

TEST(Clips, TheFrameFollowsTheLifeThatIsLeft)
{
    const vclip clip{.play_time = 1_fix, .num_frames = 5};
    // Four steps span the second, so half of it left gives (1 - 0.5) * 4 = 2. Past the end the
    // last frame stays, but too much time left gives a negative number.
    for (const auto& [time_left, frame] : {std::pair(1_fix, 0), {0.5_fix, 2}, {0, 4}, {-100, 4}, {2_fix, -4}})
        EXPECT_EQ(vclip_frame_number(clip, time_left), frame) << time_left;
    EXPECT_EQ(vclip_looped_time(clip, 7.25_fix), 0.25_fix);
    // A whole multiple gives the full play time, which is frame 0; a result of 0 would be the last
    // frame.
    EXPECT_EQ(vclip_looped_time(clip, 7_fix), 1_fix);
}

TEST(Clips, OneWithoutTimeStandsStillAndOneWithoutFramesShowsNothing)
{
    const vclip timeless{.num_frames = 5};
    EXPECT_EQ(vclip_frame_number(timeless, vclip_looped_time(timeless, 3_fix)), 0);
    EXPECT_LT(vclip_frame_number({.play_time = 1_fix, .num_frames = -1}, 1_fix), 0);
}

} // namespace
