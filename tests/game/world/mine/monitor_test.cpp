/*
 * Shoots at an animated screen that is laid over a wall and checks when it breaks and what it
 * turns into. The fixture ties the screen's texture to Effects[0], whose destruction fields name
 * the broken picture, the fireball and the bang. The tests then set the overlay of a side and call
 * check_effect_blowup with points on that side, and the second one adds a breaking animation and a
 * humming loop.
 */
#include "game/world/mine/monitor.h"

#include "game/assets/clips.h"
#include "game/assets/textures.h"
#include "game/world/objects/sound_objects.h"
#include "support/heard_sounds.h"
#include "support/test_world.h"

namespace {

constexpr int SCREEN = TEST_TEXTURE_GRATE;
constexpr int BREAKING = TEST_TEXTURE_COUNT - 2;
constexpr int BROKEN = TEST_TEXTURE_COUNT - 1;
constexpr int HUM = 40;
constexpr int BANG = 41;

// On the far wall of the room, u runs from the right edge to the left and v from the top to the bottom.
constexpr vms_vector UPPER_LEFT{-5_fix, 5_fix, 10_fix};
constexpr vms_vector LOWER_RIGHT{5_fix, -5_fix, 10_fix};
constexpr vms_vector UPPER_RIGHT{5_fix, 5_fix, 10_fix};
constexpr vms_vector LOWER_LEFT{-5_fix, -5_fix, 10_fix};

class Monitor : public WorldTest {
protected:
    Monitor()
    {
        start_test_level(MineBuilder::corridor(1).level);
        TmapInfo[SCREEN].eclip_num = 0;
        Effects[0].dest_bm_num = BROKEN;
        Effects[0].dest_vclip = 3;
        Effects[0].dest_size = 7_fix;
        Vclip[3].sound_num = BANG;
    }

    static std::int16_t& overlay() { return Segments[0].sides[SIDE_AHEAD].tmap_num2; }
    static bool shoot(const vms_vector& point) { return check_effect_blowup(Segments[0], SIDE_AHEAD, point); }

    HeardSounds heard;
};

} // namespace

TEST_F(Monitor, BreaksOnlyWhereItsTurnedPictureIsSolid)
{
    // The picture has its holes where its own u is below 0.5. LOWER_LEFT lies at u = 0.75, v =
    // 0.75 of the side; a turn of 0x4000 makes the picture's u equal to 1 - v = 0.25, a hole,
    // while UPPER_LEFT with v = 0.25 gives 0.75, which is solid.
    const struct {
        int rotation;
        vms_vector hole;
        vms_vector solid;
    } cases[] = {{0x0000, UPPER_RIGHT, UPPER_LEFT},
                 {0x4000, LOWER_LEFT, UPPER_LEFT},
                 {0x8000, LOWER_LEFT, LOWER_RIGHT},
                 {0xC000, UPPER_RIGHT, LOWER_RIGHT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        overlay() = static_cast<std::int16_t>(SCREEN | c.rotation);
        EXPECT_FALSE(shoot(c.hole));
        EXPECT_TRUE(shoot(c.solid));
        // The turn has to survive the change of picture. From 0x8000 up the cast gives a negative
        // number, as in the stored overlay.
        EXPECT_EQ(overlay(), static_cast<std::int16_t>(BROKEN | c.rotation));
        EXPECT_FALSE(shoot(c.solid));
    }
    EXPECT_EQ(count_objects(OBJ_FIREBALL), 4);
    EXPECT_EQ(find_object(OBJ_FIREBALL)->size, 7_fix);
    EXPECT_EQ(heard.count(BANG), 4);
}

TEST_F(Monitor, FallsSilentAndPlaysItsBreakingOnOneSideAtATime)
{
    Effects[0].sound_num = HUM;
    // With a second effect to follow, the side shows BREAKING for that effect's play time of one
    // second before it ends as BROKEN.
    Effects[0].dest_eclip = 1;
    Effects[1].vc = {.play_time = 1_fix, .num_frames = 2, .frame_time = 0.5_fix};
    Effects[1].changing_wall_texture = BREAKING;
    Num_effects = 2;
    digi_link_sound_to_pos(HUM, 0, SIDE_AHEAD, UPPER_LEFT, true, FIX_ONE);

    overlay() = SCREEN;
    EXPECT_TRUE(shoot(UPPER_LEFT));
    EXPECT_EQ(overlay(), BREAKING);
    EXPECT_EQ(heard.loops_playing(), 0);

    // Effects[1] is still playing on the first side, so this side gets no animation and is broken
    // at once.
    Segments[0].sides[SIDE_BEHIND].tmap_num2 = SCREEN;
    EXPECT_TRUE(check_effect_blowup(Segments[0], SIDE_BEHIND, {5_fix, 5_fix, -10_fix}));
    EXPECT_EQ(Segments[0].sides[SIDE_BEHIND].tmap_num2, BROKEN);

    run_world(1.25_fix);
    EXPECT_EQ(overlay(), BROKEN);
}
