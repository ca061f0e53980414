/*
 * Draws game frames into a recording graphics layer and checks where the view, its cockpit picture
 * and the notices land. The fixture chooses art, screen size and cockpit mode, draw_frame renders
 * one frame, and the tests read back the recorded draws and text. Modes, messages and clocks are
 * globals, so a change made in a test holds for its later frames.
 */
#include "game/hud/game_frame.h"

#include "engine/platform/timer.h"
#include "engine/util/game_config.h"
#include "game/hud/messages.h"
#include "game/state/chat.h"
#include "game/state/demo_state.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/death.h"
#include "hud_fixture.h"

#include <physfs.h>

namespace {

class Frame : public HudTest {
protected:
    // Right and bottom are the first pixels outside the window.
    static ScreenRect view()
    {
        const gr_bm& window = Screen_3d_window.bitmap;
        return {window.x, window.y, window.x + window.w, window.y + window.h};
    }

    void draw_frame()
    {
        begin_frame(TEST_FRAME_TIME);
        game_render_frame_mono();
    }
};

TEST_F(Frame, EachModePlacesTheViewAndItsPicture)
{
    struct Case {
        bool hires;
        cockpit_mode mode;
        ScreenRect view;
        std::optional<ScreenRect> picture;
    };
    constexpr ScreenRect SCREEN{0, 0, 640, 480};
    // Letterbox keeps 16:9: a width of 640 gives 360 rows, and the 120 left over are split into 60
    // above and 60 below.
    for (const auto& [hires, mode, expected_view, picture] : {
             Case{false, CM_FULL_COCKPIT, {0, 0, 640, 320}, SCREEN},
             Case{false, CM_STATUS_BAR, {0, 0, 640, 352}, ScreenRect{0, 352, 640, 479}},
             Case{true, CM_STATUS_BAR, {0, 0, 640, 369}, ScreenRect{0, 369, 640, 480}},
             Case{false, CM_REAR_VIEW, {0, 0, 640, 320}, SCREEN}, // a picture without a window
             Case{false, CM_FULL_SCREEN, SCREEN, std::nullopt},
             Case{false, CM_LETTERBOX, {0, 60, 640, 420}, std::nullopt},
         }) {
        SCOPED_TRACE(mode);
        use_art(hires);
        use_cockpit(mode);
        // Clears earlier draws, because a mode without a picture must leave the list empty.
        gl.clear();
        update_cockpits();
        EXPECT_EQ(view(), expected_view);
        if (picture)
            EXPECT_EQ(place_of(GameBitmaps[cockpit_bitmap[mode]]), picture);
        else
            EXPECT_TRUE(gl.draws().empty());
    }
}

TEST_F(Frame, TheRearViewFillsTheHoleInItsPicture)
{
    gr_bm& picture = GameBitmaps[cockpit_bitmap[CM_REAR_VIEW]];
    gr_set_transparent(picture, true);
    // Two opposite corners mark the hole. Its 240 columns, 60 to 299, double to 480 and reach from
    // 120 to 600. Its height counts as 100 rows, one more than 10 to 108 span, and 100 x 2.4 = 240
    // reaches from 24 to 264.
    gr_bitmap_row(picture, 10)[60] = gr_bitmap_row(picture, 108)[299] = TRANSPARENT_COLOR;
    // The factors are real numbers, cut toward zero: 336 / 320 in single precision takes 60 pixels to 62, not 63.
    for (const auto& [w, h, expected] :
         {std::tuple{640, 480, ScreenRect{120, 24, 600, 264}}, {336, 210, ScreenRect{62, 10, 313, 114}}}) {
        use_screen(w, h);
        use_cockpit(CM_REAR_VIEW);
        EXPECT_EQ(view(), expected) << w;
    }
}

TEST_F(Frame, TheCockpitKeyCyclesAndSavesExceptInRearViewOrDeath)
{
    // The callsign names the file that saving creates.
    me.callsign = "ace";
    const auto press = [] {
        toggle_cockpit();
        return PlayerCfg.CockpitMode[0];
    };
    for (bool* state : {&Rear_view, &Player_is_dead}) {
        *state = true;
        EXPECT_EQ(press(), CM_FULL_SCREEN);
        *state = false;
    }
    EXPECT_FALSE(PHYSFS_exists("ace.plr"));

    HUD_init_message_literal(HUD_MSG_DEFAULT, "old news");
    for (const cockpit_mode expected : {CM_FULL_COCKPIT, CM_STATUS_BAR, CM_FULL_SCREEN})
        EXPECT_EQ(press(), expected);
    // With the cockpit disabled, the step from full screen skips it and lands on the status bar.
    PlayerCfg.DisableCockpit = 1;
    EXPECT_EQ(press(), CM_STATUS_BAR);
    EXPECT_EQ(view().bottom, 352);
    EXPECT_TRUE(hud_messages().empty());
    EXPECT_TRUE(PHYSFS_exists("ace.plr"));
}

TEST_F(Frame, ADemoIsDrawnAsTheGameThatItRecorded)
{
    use_cockpit(CM_STATUS_BAR);
    Newdemo_state = ND_STATE_PLAYBACK;
    // The recorded mode differs from the running one. Deaths appear because the demo is a network
    // game, and Game_mode must be single player again after the frame.
    Newdemo_game_mode = GM_NETWORK;
    netplayerinfo_on = true;
    draw_frame();
    EXPECT_TRUE(shows(text(TXT_DEATHS, ":")));
    EXPECT_TRUE(shows(text(TXT_DEMO_PLAYING, " (0% done)")));
    EXPECT_FALSE(shows("game mode"));
    EXPECT_EQ(Game_mode, GM_SINGLE_PLAYER);

    use_cockpit(CM_REAR_VIEW);
    draw_frame();
    EXPECT_EQ(gl.all_text(), "");
}

TEST_F(Frame, NoticesShowOnlyWhileTheyApply)
{
    Control_center_destroyed = true;
    for (const auto& [seconds, shown] : {std::pair{127, false}, {126, true}, {0, true}, {-1, false}}) {
        Countdown_seconds_left = seconds;
        draw_frame();
        EXPECT_EQ(shows("T-" + std::to_string(seconds) + " s"), shown);
    }

    // The percent sign is typed text and must be drawn as it is, not read as a format.
    Network_message = "100%s";
    multi_defining_message = 3;
    draw_frame();
    EXPECT_FALSE(shows("Macro"));
    Game_mode = GM_NETWORK;
    draw_frame();
    EXPECT_EQ(place_of_text("Macro #3: 100%s_"), (Position{288, 31}));
}

TEST_F(Frame, TheFrameRateChangesOnceASecond)
{
    const auto draw_after = [&](std::uint32_t milliseconds) {
        screen.input.clock.now_ms += milliseconds;
        timer_update();
        draw_frame();
    };
    GameCfg.FPSIndicator = 1;
    // This draw ends an interval with one frame in it, so the rate is 1. Frames 125 ms apart fill
    // the next second at the eighth, and its count of 8 holds through frame 12.
    draw_after(2000);
    for (int frame = 1; frame <= 12; ++frame) {
        draw_after(125);
        EXPECT_EQ(place_of_text(frame < 8 ? "FPS: 1" : "FPS: 8"), (Position{603, 456})) << frame;
    }
}

} // namespace
