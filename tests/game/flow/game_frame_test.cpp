/*
 * Plays the game frame by frame with scripted keys and checks what depends on time: cloak,
 * flashes, firing and the rear view. GameFrame runs the whole game in a small corridor, holding
 * and releasing keys while the frames pass. The PlayerEffects tests set up a test world instead
 * and call the effect functions directly, which lets them check the exact limit of a distance or a
 * time.
 */
#include "flow_fixture.h"
#include "game/assets/powerup_ids.h"
#include "game/flow/player_effects.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/netgame.h"
#include "game/state/player_config.h"
#include "game/state/player_view.h"
#include "game/world/weapons/weapon.h"
#include "support/test_world.h"

namespace {

class GameFrame : public FlowTest {
protected:
    // The key is still down on return, so later frames go on seeing it until release is called.
    void hold_for(int key, double seconds)
    {
        game.input.hold(key);
        game.run_seconds(seconds);
    }

    void release(int key)
    {
        game.input.release(key);
        game.run_script();
    }

    void arm_fusion(fix energy)
    {
        // The length leaves shots room to be still in flight when they are counted.
        start_in(MineBuilder::corridor(30));
        me().primary_weapon_flags |= weapon_bit(FUSION_INDEX);
        Primary_weapon = FUSION_INDEX;
        me().energy = energy;
    }
};

TEST_F(GameFrame, CloakAndInvulnerabilityLastThirtySeconds)
{
    start_in();
    me().flags = PLAYER_FLAGS_CLOAKED | PLAYER_FLAGS_INVULNERABLE;
    me().cloak_time = 1_fix;
    me().invulnerable_time = 2_fix;

    ASSERT_TRUE(game.run_until([] { return !(me().flags & PLAYER_FLAGS_CLOAKED); }));
    // 1 + 30 = 31, and 2 + 30 = 32 below. The end is noticed in a frame, hence the tolerance of
    // one frame.
    EXPECT_NEAR(GameTime64, 31_fix, FrameTime);
    ASSERT_TRUE(game.run_until([] { return me().flags == 0; }));
    EXPECT_NEAR(GameTime64, 32_fix, FrameTime);
}

TEST_F(GameFrame, AFullFlashFadesInAboutTwoSecondsAtAnyFrameRate)
{
    start_in();
    for (const int ms : {5, 20, 63, 125}) {
        game.frame_ms = ms;
        // The mean of several flashes evens out the rounding to whole frames, which is coarse at
        // 125 ms.
        constexpr int FLASHES = 8;
        const fix64 start = GameTime64;
        for (int i = 0; i < FLASHES; ++i) {
            // Red goes up and green down, so both signs have to find their way back to zero.
            PALETTE_FLASH_ADD(30, -30, 0);
            ASSERT_TRUE(game.run_until([] { return PaletteRedAdd == 0 && PaletteGreenAdd == 0; }));
        }
        EXPECT_NEAR((GameTime64 - start) / FLASHES, 1.9_fix, 0.4_fix) << ms << " ms";
    }
}

TEST_F(GameFrame, FusionChargesWhileHeldAndFiresOnRelease)
{
    // Too little energy to begin a charge: nothing is spent and nothing fires.
    arm_fusion(1.5_fix);
    hold_for(KEY_LCTRL, 0.5);
    release(KEY_LCTRL);
    EXPECT_EQ(me().energy, 1.5_fix);
    EXPECT_EQ(count_objects(OBJ_WEAPON), 0);

    me().energy = 10_fix;
    hold_for(KEY_LCTRL, 1);
    // The numbers fit a price of 2 to begin and 1 for each second held: 10 - 2 - 1 = 7.
    EXPECT_NEAR(me().energy, 7_fix, 0.05_fix);
    EXPECT_EQ(count_objects(OBJ_WEAPON), 0);
    release(KEY_LCTRL);
    EXPECT_EQ(count_objects(OBJ_WEAPON), 2) << "one from each gun";
    EXPECT_EQ(Fusion_charge, 0);
}

TEST_F(GameFrame, AnOverchargedFusionHurtsAndGoesOffWhenTheEnergyIsSpent)
{
    arm_fusion(6_fix);
    // The harm starts after about two seconds, so at 1.9 the shields are still full. By the same
    // prices 6 energy lasts 2 + 4, so the shot comes after some four seconds without a release,
    // within the 2.2 allowed below.
    hold_for(KEY_LCTRL, 1.9);
    EXPECT_EQ(me().shields, 100_fix);
    ASSERT_TRUE(game.run_until([] { return count_objects(OBJ_WEAPON) > 0; }, 2.2));
    EXPECT_LT(me().shields, 97_fix);
    EXPECT_EQ(me().energy, 0);
}

TEST_F(GameFrame, MissilesAndFlaresKeepToTheirRates)
{
    start_in(MineBuilder::corridor(30));
    // Five quick presses give one flare, as the others fall within its reloading time.
    game.input.press(KEY_F, 5);
    game.run_script();
    EXPECT_EQ(count_objects(OBJ_WEAPON), 1);

    const int missiles = me().secondary_ammo[CONCUSSION_INDEX];
    hold_for(KEY_SPC, 0.1);
    EXPECT_EQ(me().secondary_ammo[CONCUSSION_INDEX], missiles - 1);
    // The key is still held from above, so the missiles go on until none is left.
    game.run_seconds(10);
    EXPECT_EQ(me().secondary_ammo[CONCUSSION_INDEX], 0);
}

TEST_F(GameFrame, TheRearViewLastsWhileHeldOrFromTapToTapWhenSticky)
{
    start_in();
    const auto looks_back_after = [&](double seconds_held) {
        hold_for(KEY_R, seconds_held);
        release(KEY_R);
        return Rear_view;
    };
    hold_for(KEY_R, 0.1);
    EXPECT_EQ(current_cockpit_mode(), CM_REAR_VIEW);
    release(KEY_R);
    EXPECT_EQ(current_cockpit_mode(), CM_FULL_COCKPIT);

    PlayerCfg.StickyRearview = 1;
    // With the sticky setting the first tap turns the view on and the second turns it off. The
    // long hold starts from the view being off and ends on release, as it does without the
    // setting.
    EXPECT_TRUE(looks_back_after(0.1));
    EXPECT_FALSE(looks_back_after(0.1));
    EXPECT_FALSE(looks_back_after(0.5));
}

using PlayerEffects = WorldTest;

TEST_F(PlayerEffects, APowerupComesAboardFromTwiceTheDistanceOfATouch)
{
    MineBuilder mine = MineBuilder::corridor(2);
    const int powerup = mine.add_powerup(POW_SHIELD_BOOST, 0);
    start_test_level(mine.level);
    move_object_to(Objects[powerup], {0, 0, 6_fix});

    // Twice the sum of the radii is 12. At exactly 12 apart the powerup stays, at 11.9 it is
    // taken.
    move_object_to(ship(), {0, 0, -6_fix}); // the radii are 4 and 2
    powerup_grab_cheat_all();
    EXPECT_EQ(count_objects(OBJ_POWERUP), 1);
    move_object_to(ship(), {0, 0, -5.9_fix});
    powerup_grab_cheat_all();
    EXPECT_EQ(count_objects(OBJ_POWERUP), 0);
}

TEST_F(PlayerEffects, ANewShipIsProtectedForAsLongAsTheSpawnStyleSays)
{
    start_test_level(MineBuilder::corridor(2).level);
    Game_mode = GM_NETWORK;
    for (const auto& [style, duration] :
         {std::pair{SPAWN_STYLE_SHORT_INVUL, 0.5_fix}, {SPAWN_STYLE_LONG_INVUL, 3_fix}}) {
        Netgame.SpawnStyle = style;
        Do_appearance_effect = true;
        do_appearance_frame();
        GameTime64 += duration;
        do_invulnerable_stuff();
        EXPECT_TRUE(local_player().flags & PLAYER_FLAGS_INVULNERABLE);
        // The protection still holds at the full duration and ends with the smallest step of time
        // beyond it.
        ++GameTime64;
        do_invulnerable_stuff();
        EXPECT_FALSE(local_player().flags & PLAYER_FLAGS_INVULNERABLE);
    }
}

} // namespace
