/*
 * Draws the cockpit panel and the status bar into a recording graphics layer and checks the place,
 * picture and darkness of the gauges. A test changes the player's globals, calls draw_panel, in
 * some cases with a length of time, and reads the recorded draws. Fades run on from one draw to
 * the next, so the order and durations of the draws are part of what is tested.
 */
#include "game/hud/gauges.h"

#include "game/assets/sound_ids.h"
#include "game/hud/readings.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "hud_fixture.h"
#include "support/heard_sounds.h"

using testing::ElementsAre;

namespace {

class Panel : public HudTest {
protected:
    Panel() { use_cockpit(CM_FULL_COCKPIT); }

    // How much of the pixel the black rectangles drawn after the picture hide, from 0 to 1.
    float darkness(const gr_bm& picture, Position at) const
    {
        // Draws are taken in order, and drawing the picture again covers what lay on it, so the
        // value starts over. Where rectangles overlap, the darkest counts and not their sum.
        float dark = 0;
        for (const RecordedDraw& draw : gl.draws()) {
            const ScreenRect box = draw.bounds();
            if (draw.uses(picture))
                dark = 0;
            else if (!draw.texture && at.x >= box.left && at.x < box.right && at.y >= box.top && at.y < box.bottom)
                dark = std::max(dark, draw.vertices[0].color.a);
        }
        return dark;
    }

    float ship_darkness() const { return darkness(GameBitmaps[Gauges[GAUGE_SHIPS]], {310, 390}); }

    static const gr_bm& picture_of(weapon_id type) { return GameBitmaps[Weapon_info[type].picture]; }
};

TEST_F(Panel, GaugesAreScaledFromEitherBaseResolution)
{
    struct Case {
        bool hires;
        cockpit_mode mode;
        int gauge;
        ScreenRect expected;
    };
    me.flags = PLAYER_FLAGS_GOLD_KEY;
    // The ship picture is chosen by colour, hence GAUGE_SHIPS + 5 below.
    Netgame.players[0].shipcolor = 5;
    // At 800x600 low-resolution art grows 2.5 times across and 3 times down, so a 10x10 gauge at
    // {146, 155} covers 365 to 390 and 465 to 495. High-resolution art at 1280x960 doubles both
    // ways.
    for (const auto& [hires, mode, gauge, expected] : {
             Case{false, CM_FULL_COCKPIT, GAUGE_SHIELDS, {365, 465, 390, 495}},
             Case{false, CM_FULL_COCKPIT, GAUGE_GOLD_KEY, {110, 486, 135, 516}},
             Case{false, CM_STATUS_BAR, SB_GAUGE_RED_KEY_OFF, {28, 555, 53, 585}},
             Case{true, CM_FULL_COCKPIT, GAUGE_SHIPS + 5, {606, 768, 626, 788}},
             Case{true, CM_FULL_COCKPIT, GAUGE_HOMING_WARNING_OFF, {26, 832, 46, 852}},
             Case{true, CM_STATUS_BAR, SB_GAUGE_ENERGY, {392, 780, 412, 800}},
         }) {
        use_art(hires);
        use_screen(hires ? 1280 : 800, hires ? 960 : 600);
        use_cockpit(mode);
        draw_panel();
        EXPECT_EQ(place_of_gauge(gauge), expected) << gauge;
    }
}

TEST_F(Panel, TheShieldPictureFollowsTheRoundedNumber)
{
    struct Case {
        fix shields;
        int picture;
        const char* number;
    };
    // The tens of the rounded number pick the picture, counted down from 9: 89 gives 9 - 8 = 1,
    // while 89.5 rounds to 90 and gives 0. Values beyond either end keep the nearest picture.
    for (const auto& [shields, picture, number] : {Case{200_fix, 0, "200"}, Case{89.5_fix, 0, "90"},
                                                   Case{89_fix, 1, "89"}, Case{9_fix, 9, "9"}, Case{-30_fix, 9, "0"}}) {
        me.shields = shields;
        draw_panel();
        EXPECT_EQ(drawn_of(GAUGE_SHIELDS, 10), picture);
        EXPECT_TRUE(place_of_text(number));
    }
}

TEST_F(Panel, SpentEnergyIsBlackedOutFromTheOuterEndsAndFromTheTop)
{
    const auto dark = [&](int gauge, Position at) { return darkness(GameBitmaps[Gauges[gauge]], at) == 1; };
    me.energy = 50_fix;
    draw_panel();
    // The edge of the black slants, so a column tested here holds for its own row.
    EXPECT_TRUE(dark(GAUGE_ENERGY_LEFT, {216, 314}));
    EXPECT_FALSE(dark(GAUGE_ENERGY_LEFT, {217, 314}));
    EXPECT_FALSE(dark(GAUGE_ENERGY_LEFT, {205, 330})); // 16 rows down, the edge is 12 further out
    EXPECT_TRUE(dark(GAUGE_ENERGY_RIGHT, {432, 314}));
    EXPECT_FALSE(dark(GAUGE_ENERGY_RIGHT, {431, 314}));

    use_cockpit(CM_STATUS_BAR);
    draw_panel();
    EXPECT_TRUE(dark(SB_GAUGE_ENERGY, {200, 419}));
    EXPECT_FALSE(dark(SB_GAUGE_ENERGY, {200, 420}));
    // Energy above 100 counts as a full bar, with nothing blacked out at its top.
    me.energy = 150_fix;
    draw_panel();
    EXPECT_FALSE(dark(SB_GAUGE_ENERGY, {200, 372}));
}

TEST_F(Panel, ACloakHidesTheShipAndPulsesBeforeItEnds)
{
    me.flags = PLAYER_FLAGS_CLOAKED;
    // Darkness goes in steps of 1/33: an eighth of a second reaches 16 of them, and a further
    // quarter makes the ship fully black.
    draw_panel(0.125_fix);
    EXPECT_NEAR(ship_darkness(), 16.0 / 33, 0.001);
    draw_panel(0.25_fix);
    EXPECT_EQ(ship_darkness(), 1);

    draw_panel(26_fix);
    GameTime64 = 27_fix;
    std::vector<float> pulse;
    // Half a second is enough for a whole fade one way, so the samples alternate between clear and
    // black.
    for (int frame = 0; frame < 4; ++frame) {
        draw_panel(0.5_fix);
        pulse.push_back(ship_darkness());
    }
    EXPECT_THAT(pulse, ElementsAre(0, 1, 0, 1));

    me.flags = 0;
    draw_panel();
    EXPECT_EQ(ship_darkness(), 0);
}

TEST_F(Panel, InvulnerabilityAnimatesTheShieldAndBlinksBeforeItEnds)
{
    me.flags = PLAYER_FLAGS_INVULNERABLE;
    draw_panel(1.25_fix);
    draw_panel();
    EXPECT_EQ(drawn_of(GAUGE_INVULNERABLE, 10), 2);
    // 25.25 and 26.25 lie at the same point of a second, yet the later one is unlit, since the
    // blinking has begun by then. A result of -1 means that none of the ten shield pictures was
    // drawn.
    for (const auto& [time, lit] : {std::pair{25.25_fix, true}, {26.25_fix, false}, {26.75_fix, true}}) {
        GameTime64 = time;
        draw_panel();
        EXPECT_EQ(drawn_of(GAUGE_SHIELDS, 10), lit ? -1 : 0);
    }
}

TEST_F(Panel, TheHomingBeepQuickensAsTheMissileNears)
{
    HeardSounds heard;
    for (const auto& [distance, beeps] : {std::pair{-1_fix, 0}, {200_fix, 4}, {64_fix, 8}, {1_fix, 26}}) {
        me.homing_object_dist = distance;
        // A beep time kept from the run before may lie later than this and must not silence the
        // new run.
        GameTime64 = 10_fix; // the clock goes back, as at a new level
        for (int frame = 0; frame < 128; ++frame, GameTime64 += TEST_FRAME_TIME)
            play_homing_warning();
        EXPECT_EQ(std::ranges::count(heard.take(), SOUND_HOMING_WARNING), beeps) << distance;
    }
}

TEST_F(Panel, AWeaponBoxFadesThroughBlackAndTurnsBackForAnotherChange)
{
    constexpr Position IN_BOX{130, 372};
    // The stored count is scaled for display: 784 reads 10000.
    me.primary_ammo[VULCAN_INDEX] = 784;
    draw_panel();
    Primary_weapon = PLASMA_INDEX;
    // The old picture goes out over half a second and the new one comes in over another. A quarter
    // leaves the laser 17/33 dark, and an eighth past the change brings plasma from 33/33 down to
    // 25/33.
    draw_panel(0.25_fix);
    EXPECT_NEAR(darkness(picture_of(WEAPON_ID_LASER_1), IN_BOX), 17.0 / 33, 0.001);
    draw_panel(0.25_fix);
    draw_panel(0.125_fix);
    ASSERT_TRUE(place_of(picture_of(WEAPON_ID_PLASMA)));
    EXPECT_NEAR(darkness(picture_of(WEAPON_ID_PLASMA), IN_BOX), 25.0 / 33, 0.001);

    // Plasma is still coming in here, so the box darkens again before the vulcan picture appears.
    // The ammunition count waits for the end of the fade, in the fourth frame.
    Primary_weapon = VULCAN_INDEX;
    for (int frame = 0; frame < 3; ++frame)
        draw_panel(0.25_fix);
    EXPECT_TRUE(place_of(picture_of(WEAPON_ID_VULCAN)));
    EXPECT_FALSE(shows("10000"));
    draw_panel(0.25_fix);
    EXPECT_EQ(darkness(picture_of(WEAPON_ID_VULCAN), IN_BOX), 0);
    EXPECT_EQ(place_of_text("10000"), (Position{186, 410}));

    // The other HUD modes switch at once, and list the weapons in place of the name.
    PlayerCfg.HudMode = HUD_MODE_CORNER_LISTS;
    Primary_weapon = FUSION_INDEX;
    draw_panel();
    EXPECT_TRUE(place_of(picture_of(WEAPON_ID_FUSION)));
    EXPECT_FALSE(shows(text(TXT_PRIMARY_SHORT_NAME + int{FUSION_INDEX})));
    EXPECT_EQ(place_of_text("F"), (Position{186, 427}));
    EXPECT_EQ(place_of_text("L1"), (Position{186, 399}));
}

TEST_F(Panel, AWeaponThatDoesNotExistShowsAsTheFirst)
{
    // Neither number is a valid weapon index, so both fall back to 0: the laser, and concussion
    // missiles with 7 left.
    Primary_weapon = 77;
    Secondary_weapon = -3;
    me.secondary_ammo = {7, 0, 0, 0, 0};
    draw_panel();
    EXPECT_TRUE(place_of(picture_of(WEAPON_ID_LASER_1)));
    EXPECT_TRUE(shows("007"));
    use_cockpit(CM_FULL_SCREEN);
    draw_view();
    EXPECT_TRUE(shows("Concussion 7"));
}

TEST_F(Panel, TheWindowFramesAreCutOncePerPictureAndNotFromOneTooSmall)
{
    // The cut picture is told from other uploads by its width. The search runs anew at each call
    // because the list changes between draws, and ASSERT_NE has to come before is_clear, which
    // reads through the result.
    const auto cut_picture = [&] {
        return std::ranges::find_if(gl.uploads, [](const RecordedUpload& upload) { return upload.w > 256; });
    };
    const auto is_clear = [&](int x, int y) { return cut_picture()->texels[(y * cut_picture()->w + x) * 4 + 3] == 0; };
    draw_panel();
    ASSERT_NE(cut_picture(), gl.uploads.end());
    EXPECT_TRUE(is_clear(71, 151) && is_clear(263, 188) && is_clear(111, 193));
    EXPECT_FALSE(is_clear(70, 151) || is_clear(264, 188) || is_clear(100, 194));
    EXPECT_EQ(gl.draws().back().bounds(), (ScreenRect{400, 358, 532, 468}));
    draw_panel();
    EXPECT_TRUE(gl.uploads.empty());

    use_art(true);
    draw_panel();
    ASSERT_NE(cut_picture(), gl.uploads.end());
    EXPECT_TRUE(is_clear(141, 364) && is_clear(519, 469));
    EXPECT_FALSE(is_clear(140, 364) || is_clear(480, 470));

    // In high-resolution art the windows reach down to row 469, but this picture has 400 rows, so
    // no frames are cut from it and the last draw is a gauge.
    cockpit_bitmap[CM_FULL_COCKPIT] = add_bitmap(640, 400);
    draw_panel();
    EXPECT_TRUE(gl.draws().back().uses(GameBitmaps[Gauges[GAUGE_HOMING_WARNING_OFF]]));
}

} // namespace
