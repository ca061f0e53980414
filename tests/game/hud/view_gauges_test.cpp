/*
 * Checks what is drawn over the 3D view itself: status texts, key icons, the weapon lists of each
 * HUD mode, the reticle and the mouse indicator. State is set on the local player and in globals,
 * a frame is drawn, and pictures, texts or line ends are looked up in the recording. Reticles made
 * of pictures are read as offsets into a run of gauges, those made of lines through line_starts.
 */
#include "game/hud/view_gauges.h"

#include "game/hud/readings.h"
#include "game/hud/reticle.h"
#include "game/state/controls.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "hud_fixture.h"

using testing::ElementsAre;

namespace {

class View : public HudTest {
protected:
    // Of each line on the screen, the first end.
    std::vector<Position> line_starts() const
    {
        std::vector<Position> starts;
        for (const RecordedDraw& draw : gl.draws()) {
            const GlPosition at = draw.vertices[0].position;
            if (draw.primitive == GL_LINES) {
                // Recorded positions run from 0 to 1 with y going up, while the tests count pixels
                // from the top, hence 1 - y. The cast cuts fractions off.
                starts.push_back(
                    {static_cast<int>(at.x * grd_curscreen->w), static_cast<int>((1 - at.y) * grd_curscreen->h)});
            }
        }
        return starts;
    }
};

TEST_F(View, TheFullScreenTextsMoveUpForTheKillList)
{
    me.flags = PLAYER_FLAGS_CLOAKED | PLAYER_FLAGS_QUAD_LASERS;
    me.shields = -5_fix;
    me.secondary_ammo[PROXIMITY_INDEX] = 11;
    Cruise_speed = 50_fix;
    // A network game lifts these texts by 24 pixels, four lines of 6.
    for (const int rise : {0, 24}) {
        Game_mode = rise ? GM_NETWORK : GM_SINGLE_PLAYER;
        draw_view();
        EXPECT_EQ(place_of_text(text(TXT_ENERGY, ": 100")), (Position{1, 474 - rise}));
        // Shields below zero are shown as 0.
        EXPECT_EQ(place_of_text(text(TXT_SHIELD, ": 0")), (Position{1, 468 - rise}));
        EXPECT_EQ(place_of_text(text(TXT_CLOAKED)), (Position{1, 456 - rise}));
        EXPECT_EQ(place_of_text(text(TXT_CRUISE, " 50%")), (Position{1, 444 - rise}));
        // Texts on the right are aligned by their end: 18 glyphs from 567 and the 4 of the next
        // text from 623 both reach 639.
        EXPECT_EQ(place_of_text("text 310 text 20 1"), (Position{567, 468 - rise}));
        // Eleven bombs: the digit 1 is written with glyph 0x84. Further down, 150 bombs are shown
        // as 99, so the count keeps to two digits.
        EXPECT_EQ(place_of_text("B:\x84\x84"), (Position{623, 462 - rise}));
    }
    me.secondary_ammo[PROXIMITY_INDEX] = 150;
    draw_view();
    EXPECT_TRUE(shows("B:99"));
}

TEST_F(View, EachModeShowsItsOwnShare)
{
    me.flags = PLAYER_FLAGS_RED_KEY;
    draw_view();
    // The scale is the smaller of 640 / 320 and 480 / 200, so the 10 pixel icon is 20 on each
    // side.
    EXPECT_EQ(place_of_gauge(KEY_ICON_RED), (ScreenRect{54, 25, 74, 45}));
    PCSharePig = true;
    draw_view();
    EXPECT_EQ(drawn_of(KEY_ICON_BLUE, 3), -1);

    PlayerCfg.HudMode = HUD_MODE_CORNER_LISTS;
    draw_view();
    EXPECT_EQ(place_of_text("F"), (Position{633, 468}));
    EXPECT_TRUE(shows(text(TXT_ENERGY, ":")));

    PlayerCfg.HudMode = HUD_MODE_RETICLE_LISTS;
    draw_view();
    EXPECT_EQ(place_of_text("L1"), (Position{244, 263}));
    EXPECT_EQ(place_of_text("100"), (Position{386, 250}));
    EXPECT_FALSE(shows(text(TXT_ENERGY, ":")));

    HUD_init_message_literal(HUD_MSG_DEFAULT, "news");
    Rear_view = true;
    draw_view();
    // The rear view leaves only messages and its own caption, even though a mode with lists around
    // the reticle is still set.
    EXPECT_EQ(gl.all_text(), "news\n" + text(TXT_REAR_VIEW, "\n"));

    Rear_view = false;
    PlayerCfg.HudMode = HUD_MODE_HIDDEN;
    draw_view();
    EXPECT_TRUE(gl.draws().empty());
}

TEST_F(View, TheReticleTellsWhatCanFire)
{
    const auto pictures = [&] {
        draw_view();
        // For each part, the offset of the picture drawn: 0 is the unlit one, and the cross is lit
        // as long as either weapon's mark is above 0.
        return std::array{drawn_of(RETICLE_CROSS, 2), drawn_of(RETICLE_PRIMARY, 3), drawn_of(RETICLE_SECONDARY, 5)};
    };
    me.flags = PLAYER_FLAGS_QUAD_LASERS;
    me.secondary_weapon_flags = 0x1f;
    me.secondary_ammo.fill(2);
    Missile_gun = 0;
    EXPECT_THAT(pictures(), ElementsAre(1, 2, 2));
    Missile_gun = 1;
    Next_laser_fire_time = 5_fix;
    EXPECT_THAT(pictures(), ElementsAre(1, 0, 1));
    Next_missile_fire_time = 5_fix;
    EXPECT_THAT(pictures(), ElementsAre(0, 0, 0));
    Secondary_weapon = SMART_INDEX;
    // This weapon has its own pair of marks: 3 while the launch time lies ahead, 4 once it has
    // passed. The cross therefore stays lit even during the wait.
    EXPECT_THAT(pictures(), ElementsAre(1, 0, 3));
    GameTime64 = 5_fix;
    // With the laser delay over too, the primary mark is 1, as the quad lasers that made it 2 are
    // gone.
    me.flags = 0;
    EXPECT_THAT(pictures(), ElementsAre(1, 1, 4));

    use_art(true);
    draw_view();
    // Art made for 640 by 480 fits the screen without scaling, so the picture keeps its 10 pixels.
    EXPECT_EQ(place_of_gauge(RETICLE_PRIMARY + 1), (ScreenRect{291, 254, 301, 264}));
}

TEST_F(View, TheTickOfALineReticleChangesSidesWithTheLauncher)
{
    me.secondary_weapon_flags = weapon_bit(CONCUSSION_INDEX);
    me.secondary_ammo[CONCUSSION_INDEX] = 2;
    struct Case {
        reticle_type type;
        int size;
        int gun;
        Position tick;
    };
    for (const auto& [type, size, gun, tick] : {
             Case{RETICLE_X, 0, 1, {310, 233}}, Case{RETICLE_X, 0, 0, {330, 233}},
             Case{RETICLE_ANGLE, 0, 0, {327, 233}},
             Case{RETICLE_ANGLE, 8, 1, {305, 225}}, // a size beyond the menu's counts as its largest
         }) {
        PlayerCfg.ReticleType = type;
        PlayerCfg.ReticleSize = size;
        Missile_gun = gun;
        draw_view();
        // The tick is the last line of the frame. Launcher 1 puts it left of the centre at 320 and
        // launcher 0 right of it, for the X 10 pixels either way.
        EXPECT_EQ(line_starts().back(), tick);
        EXPECT_EQ(grd_curcanv->fade_level, FADE_LEVEL_OPAQUE);
    }
}

TEST_F(View, TheMouseIndicatorFollowsTheAxesAtAnySize)
{
    gr_set_current_canvas(nullptr);
    show_mousefs_indicator(std::array{80, -40, 16}, 320, 240, 128);
    // The box reaches 64 pixels from its centre. At this size an axis moves its line by an eighth
    // of its value: 80 gives 320 + 10, and -40 gives 240 - 5.
    EXPECT_THAT(line_starts(), testing::UnorderedElementsAre(Position{330, 176}, Position{330, 304}, Position{256, 235},
                                                             Position{384, 235}, Position{388, 240}));
    gl.clear();
    show_mousefs_indicator(std::array{80, -40, 16}, 320, 240, 2000);
    // A very large size stops at one pixel for each unit of the axis, so 80 gives 320 + 80.
    EXPECT_EQ(line_starts().front().x, 400);
}

} // namespace
