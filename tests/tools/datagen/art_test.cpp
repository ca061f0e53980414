// The generated art, as the game's own loaders see it.

#include "datagen/catalogue/clips.h"
#include "datagen/catalogue/textures.h"
#include "engine/graphics/rle.h"
#include "game/assets/clips.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "support/generated_data.h"

#include <gtest/gtest.h>

namespace datagen {
namespace {

// googletest makes a new fixture for each test, so the data lives as long as that test.
class GeneratedArt : public testing::Test {
    LoadedGameData data_;
};

bool is_see_through(int texture)
{
    return (resident_bitmap(Textures[texture]).flags & BMF_TRANSPARENT) != 0;
}

int clear_percent(bitmap_index index)
{
    // Packed data does not hold one byte for each pixel, so it is expanded before counting. The
    // percentage is rounded down: 2300 clear pixels of 64 by 64 give 56.
    const gr_bm bitmap = rle_expand_bitmap(resident_bitmap(index));
    const int area = bitmap.w * bitmap.h;
    return static_cast<int>(std::count(bitmap.data, bitmap.data + area, TRANSPARENT_COLOR)) * 100 / area;
}

void expect_playable(const vclip& clip)
{
    // Ends this helper before the division below could be by zero. The calling test still goes on.
    ASSERT_GT(clip.num_frames, 0);
    EXPECT_GT(clip.frame_time, 0);
    EXPECT_EQ(clip.frame_time, clip.play_time / clip.num_frames);
    for (const bitmap_index frame : clip.used_frames())
        EXPECT_NE(frame, PLACEHOLDER_BITMAP);
}

TEST_F(GeneratedArt, EveryTextureIsThereAndOnlyGratesAndOverlaysAreSeeThrough)
{
    ASSERT_EQ(NumTextures, TEXTURE_COUNT);
    for (int texture = 0; texture < NumTextures; ++texture) {
        SCOPED_TRACE(texture);
        ASSERT_NE(Textures[texture], PLACEHOLDER_BITMAP);
        EXPECT_EQ(GameBitmaps[Textures[texture]].w, WALL_TEXTURE_SIZE);
        EXPECT_EQ(GameBitmaps[Textures[texture]].h, WALL_TEXTURE_SIZE);
        EXPECT_EQ(TmapInfo[texture].damage > 0, texture == TEX_LAVA);
        // Relies on the order of the texture numbers: solid ones come first, then the see-through
        // ones from TEX_FUEL_FIELD on, with the reactor's alarm wall as the one solid exception.
        // Door frames are left to the next test.
        if (texture < TEX_FIRST_DOOR_FRAME) {
            EXPECT_EQ(is_see_through(texture), texture >= TEX_FUEL_FIELD && texture != TEX_REACTOR_WALL_ALARM);
        }
    }
}

TEST_F(GeneratedArt, DoorsAreSolidWhenClosedAndOnlyEverOpenFurther)
{
    ASSERT_EQ(Num_wall_anims, DOOR_COUNT);
    for (int door = 0; door < Num_wall_anims; ++door) {
        SCOPED_TRACE(door);
        const wclip& clip = WallAnims[door];
        EXPECT_EQ(clip.frames[0], door_texture(static_cast<door_id>(door)));
        EXPECT_FALSE(is_see_through(clip.frames[0]));
        // Hidden doors have the highest numbers, from DOOR_FIRST_HIDDEN up.
        EXPECT_EQ((clip.flags & WCF_HIDDEN) != 0, door >= DOOR_FIRST_HIDDEN);
        int opening = 0;
        // Each frame has to be at least as clear as the one before: 0, 20, 20, 60 percent would
        // pass, but 0, 30, 20 would not. After the loop, opening holds the value of the last
        // frame.
        for (const int texture : clip.used_frames()) {
            EXPECT_GE(clear_percent(Textures[texture]), opening);
            opening = clear_percent(Textures[texture]);
        }
        EXPECT_GE(opening, 55);
    }
}

TEST_F(GeneratedArt, EffectsAndTheirTexturesNameEachOtherAndLeadOnToEffectsThatRun)
{
    // Has to stop the test on failure, as the next line reads that entry.
    ASSERT_GT(Num_effects, ECLIP_BOSS);
    EXPECT_NE(Effects[ECLIP_BOSS].changing_object_texture, -1);
    for (int number = 0; number < Num_effects; ++number) {
        SCOPED_TRACE(number);
        const eclip& effect = Effects[number];
        if (!effect.changes_a_texture())
            continue;
        expect_playable(effect.vc);
        // The link has to hold in both directions: the effect names the texture, and the texture
        // names this same effect.
        if (effect.changing_wall_texture != -1) {
            EXPECT_EQ(TmapInfo[effect.changing_wall_texture].eclip_num, number);
        }
        if (effect.crit_clip != -1) {
            EXPECT_TRUE(Effects[effect.crit_clip].changes_a_texture());
            EXPECT_EQ(Effects[effect.crit_clip].flags, EF_CRITICAL);
        }
        // The texture that is left after the destruction has no effect of its own, while the
        // effect named for the destruction needs a wall texture to run on.
        if (effect.dest_bm_num != -1) {
            EXPECT_EQ(TmapInfo[effect.dest_bm_num].eclip_num, -1);
            EXPECT_NE(Effects[effect.dest_eclip].changing_wall_texture, -1);
            expect_playable(Vclip[effect.dest_vclip]);
        }
    }
}

// The numbers leave no gap, so two names for one number would leave a clip unfilled.
TEST_F(GeneratedArt, EveryClipIsThereWithAClearSurround)
{
    ASSERT_EQ(Num_vclips, VCLIP_COUNT);
    for (int number = 0; number < Num_vclips; ++number) {
        SCOPED_TRACE(number);
        expect_playable(Vclip[number]);
        // Every frame needs a clear surround, but the middle one must also show something: frame 2
        // of a clip of five. The first and last frames may be almost empty.
        for (const bitmap_index frame : Vclip[number].used_frames())
            EXPECT_GT(clear_percent(frame), 20);
        EXPECT_LT(clear_percent(Vclip[number].frames[Vclip[number].num_frames / 2]), 97);
    }
    EXPECT_EQ(Vclip[VCLIP_HOSTAGE].flags, VF_ROD);
    EXPECT_NE(Vclip[VCLIP_ROBOT_APPEARS].sound_num, -1);
}

} // namespace
} // namespace datagen
