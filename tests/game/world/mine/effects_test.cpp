/*
 * Steps the texture animations by setting FrameTime and calling do_special_effects, then reads the
 * frame that the textures show. The effects must be filled in before init_special_effects and
 * reset_special_effects run. Time left over from one step counts towards the next, so the expected
 * frames depend on the steps before.
 */
#include "game/world/mine/effects.h"

#include "game/assets/clips.h"
#include "game/assets/textures.h"
#include "game/state/game_clock.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/segment.h"

#include <gtest/gtest.h>

namespace {

// Effect 0 shows bitmaps 10, 11 and 12 on wall texture 5 and model texture 6, a second each. Its alarm form shows
// 20 and 21.
class TextureEffects : public testing::Test {
protected:
    TextureEffects()
    {
        Num_effects = 2;
        Effects[0] = {.vc = {3_fix, 3, 1_fix, 0, -1, {10, 11, 12}},
                      .changing_wall_texture = 5,
                      .changing_object_texture = 6,
                      .crit_clip = 1,
                      .dest_bm_num = 33};
        Effects[1] = {.vc = {2_fix, 2, 1_fix, 0, -1, {20, 21}}, .changing_wall_texture = 7, .flags = EF_CRITICAL};
        Control_center_destroyed = false;
        init_special_effects();
        reset_special_effects();
    }

    static bitmap_index shown_after(fix time)
    {
        FrameTime = time;
        do_special_effects();
        EXPECT_EQ(ObjBitmaps[6], Textures[5]);
        return Textures[5];
    }
};

TEST_F(TextureEffects, RunThroughTheirFramesUntilTheAlarmTakesOver)
{
    // A frame gives way only once more than its time has passed: after exactly one second 10 still
    // shows. Four seconds from the middle of frame 11 move on four frames, to index (1 + 4) % 3 =
    // 2.
    EXPECT_EQ(shown_after(1_fix), 10);
    EXPECT_EQ(shown_after(0.5_fix), 11);
    EXPECT_EQ(shown_after(4_fix), 12);
    Control_center_destroyed = true;
    EXPECT_EQ(shown_after(0), 21);
    // The alarm form runs on, but being marked EF_CRITICAL it leaves its own texture at the first
    // frame.
    EXPECT_EQ(Textures[7], 20);
    restore_effect_bitmap_icons();
    EXPECT_EQ(Textures[5], 10);
}

TEST_F(TextureEffects, StandStillWhenStoppedOrWithoutAFrameTime)
{
    shown_after(1.5_fix);
    stop_effect(0);
    EXPECT_EQ(shown_after(1_fix), 10);
    restart_effect(0);
    // One second alone would still show 10; the half second used up before the stop counts as
    // well.
    EXPECT_EQ(shown_after(1_fix), 11);
    Effects[0].vc.frame_time = 0;
    EXPECT_EQ(shown_after(5_fix), 11);
}

TEST_F(TextureEffects, AOneShotLeavesItsWreckOnceAndKeepsTheRotation)
{
    Highest_segment_index = 0;
    std::int16_t& overlay = Segments[0].sides[2].tmap_num2 = 0x4005;
    Effects[0].flags = EF_ONE_SHOT;
    Effects[0].segnum = 0;
    Effects[0].sidenum = 2;
    shown_after(2.5_fix);
    EXPECT_EQ(overlay, 0x4005);
    EXPECT_EQ(shown_after(1_fix), 10);
    // The wreck, texture 33, replaces the texture number 5, while the rotation in 0x4000 stays.
    EXPECT_EQ(overlay, 0x4000 + 33);

    overlay = 0;
    EXPECT_EQ(shown_after(4_fix), 11);
    EXPECT_EQ(overlay, 0);
}

} // namespace
