/*
 * Works through the option screens as a player would and checks what they leave in GameCfg, which
 * belongs to the program, and PlayerCfg, which belongs to the pilot. The keys are queued before
 * the screen is opened, and lines are picked by their position among those that can be current, so
 * a line added to a screen shifts the numbers here. The screens check typed values and settle some
 * of them only on closing, which is why many checks follow the call.
 */
#include "game/menus/option_screens.h"

#include "engine/audio/songs.h"
#include "engine/graphics/gl/texture.h"
#include "engine/graphics/gl/window_system.h"
#include "engine/graphics/video.h"
#include "engine/util/game_config.h"
#include "game/assets/sound_ids.h"
#include "game/controls/bindings.h"
#include "game/persist/pilot.h"
#include "game/persist/settings_file.h"
#include "game/ports/menus.h"
#include "game/state/player.h"
#include "menus_fixture.h"
#include "support/heard_sounds.h"

namespace {

class OptionScreens : public MenusFixture {
protected:
    OptionScreens()
    {
        local_player().callsign = "ace";
        new_player_config();
        GameCfg.MusicType = MUSIC_TYPE_NONE;
        // With it the menus wait for the frame without sleeping, on a clock that moves only while the program sleeps.
        GameCfg.VSync = 0;
    }

    // AspectY holds the first number of the ratio and AspectX the second, so a typed 16x10,
    // reduced, is the pair 8, 5.
    static std::pair<int, int> aspect() { return {GameCfg.AspectY, GameCfg.AspectX}; }
};

TEST_F(OptionScreens, WhatIsChangedOnEachScreenSurvivesARestart)
{
    // Copied before any key is played, then changed alongside the script. As the whole struct is
    // compared at the end, a setting changed by accident fails the test too.
    player_config expected = PlayerCfg;
    do_options_menu();

    // Both volumes start at 8: three steps down leave 5 for the effects, and one leaves 7 for the
    // music.
    choose(0).press(KEY_LEFT, 3).press(KEY_DOWN).press(KEY_LEFT); // sound: both volumes
    toggle(12);                                                   // random play order
    go_to(18).type("end.ogg").press(KEY_ESC);                     // the credits' music

    choose(1);
    toggle(1);
    expected.ControlType = CONTROL_USING_MOUSE;
    // The first Enter opens the keyboard's table, the second waits for a key on its first entry,
    // and W becomes that binding.
    choose(2).press(KEY_ENTER).press(KEY_W).press(KEY_ESC);
    expected.KeySettings[TABLE_KEYBOARD][0] = KEY_W;
    toggle(7);
    expected.MouseFlightSim = MOUSE_CONTROL_FLIGHT_SIM;
    choose(9).press(KEY_LEFT).press(KEY_DOWN, 12).press(KEY_RIGHT, 2).press(KEY_END).press(KEY_RIGHT);
    expected.KeyboardSens[0] = 15;
    expected.JoystickDead[1] = 2;
    expected.MouseFSDead = 1;
    input.press(KEY_ESC, 2);

    choose(2);
    toggle(0).press(KEY_ENTER); // 1024 x 768

    choose(3);
    toggle(1);
    go_to(4).press(KEY_RIGHT, 2);
    choose(5);
    toggle(4);
    go_to(9).press(KEY_RIGHT, 5).press(KEY_ESC);
    expected.ReticleType = 4;
    expected.ReticleRGBA[0] = 10;
    input.press(KEY_END).type("60").press(KEY_ESC);
    expected.MaxFPS = 60;

    choose(6).press(KEY_SPC).press(KEY_END).press(KEY_LEFT).press(KEY_ESC);
    expected.AutoLeveling = 0;
    expected.MissileColor = 7;
    input.press(KEY_ESC).run();
    ASSERT_FALSE(window_get_front());

    // Wiping the settings in memory means that the values compared below can only come from the
    // files. The callsign is left alone, so the pilot's file can be found.
    GameCfg = {};
    PlayerCfg = {};
    Game_screen_mode = 0;
    ASSERT_TRUE(ReadConfigFile());
    ASSERT_EQ(read_player_file(), PilotRead::ok);
    EXPECT_TRUE(PlayerCfg == expected);
    EXPECT_EQ(GameCfg.DigiVolume, 5);
    EXPECT_EQ(GameCfg.MusicVolume, 7);
    EXPECT_EQ(GameCfg.CMLevelMusicPlayOrder, MUSIC_ORDER_RANDOM);
    EXPECT_EQ(GameCfg.CMMiscMusic[SONG_CREDITS].view(), "end.ogg");
    EXPECT_EQ(GameCfg.TexFilt, TEXFILT_BILINEAR);
    EXPECT_EQ(GameCfg.GammaLevel, 2);
    EXPECT_EQ(Game_screen_mode, screen_mode(1024, 768));
}

TEST_F(OptionScreens, EachStepOfTheEffectsVolumeIsHeard)
{
    const HeardSounds heard;
    input.press(KEY_LEFT, 2).press(KEY_ESC);
    do_sound_menu();
    EXPECT_EQ(heard.count(SOUND_VOLUME_TEST), 2);
}

TEST_F(OptionScreens, ABrowsedFileAppearsInItsFieldAndStays)
{
    files.write("t/song.ogg", "");
    // The field starts as a folder, so the browser opens in it. Choosing the file replaces the
    // folder by the full path.
    GameCfg.CMMiscMusic[SONG_BRIEFING] = "t";
    choose(15).press(KEY_END).press(KEY_ENTER);
    expect_shown("song.ogg").press(KEY_ESC);
    do_sound_menu();
    EXPECT_EQ(GameCfg.CMMiscMusic[SONG_BRIEFING].view(), (files.path() / "t/song.ogg").string());
}

TEST_F(OptionScreens, GraphicsRefusesWhatCannotBeHadAndWarnsOfWhatNeedsARestart)
{
    // A maximum of 1 stands for a card without anisotropic filtering. The choice is refused with a
    // message, and trilinear is what remains.
    ogl_maxanisotropy = 1;
    toggle(3);
    expect_shown("Anisotropic Filtering not").press(KEY_ENTER);
    // Vertical sync is off in the constructor, so this turns it on. The warning comes as the
    // screen closes, hence after Escape.
    toggle(8).press(KEY_ESC);
    expect_shown("requires restart").press(KEY_ENTER);
    graphics_config();
    EXPECT_EQ(GameCfg.TexFilt, TEXFILT_TRILINEAR);
    EXPECT_EQ(GameCfg.VSync, 1);

    // Limits of 25 and 200 hold whatever is typed: 10 is raised, 999 is lowered, and a word
    // without digits ends at the lower limit.
    for (const auto& [typed, stored] : {std::pair{"10", 25}, {"999", 200}, {"fast", 25}}) {
        input.press(KEY_END).type(typed).press(KEY_ESC);
        graphics_config();
        EXPECT_EQ(PlayerCfg.MaxFPS, stored) << typed;
    }
}

TEST_F(OptionScreens, SelectingAfterFiringImpliesNotSelectingWhileFiring)
{
    input.press(KEY_END);
    expect_shown("Missiles/Guns: Match Ship").press(KEY_LEFT);
    expect_shown("Missiles/Guns: Yellow");
    toggle(8).then([] { EXPECT_EQ(PlayerCfg.NoFireAutoselect, 0); });
    input.press(KEY_ENTER);
    expect_shown("Misc Options").press(KEY_ESC);
    do_misc_menu();
    EXPECT_EQ(PlayerCfg.NoFireAutoselect, 1);
}

TEST_F(OptionScreens, ACustomResolutionIsCheckedAndItsAspectReduced)
{
    // Stands in for a display that refuses very wide modes, so that 9000x9000 falls back to
    // 640x480.
    gr_window_system.accepts = [](const WindowMode& mode) { return mode.w < 5000; };
    // The cases run in order, each on what the one before left. "1024" has no height, so the mode
    // and aspect of the first case stay. An aspect that cannot be used is worked out from the mode
    // in force: "wide" gives 4:3 for 800x600, and "4x0" gives 16:9 for 1280x720.
    const struct {
        const char* resolution;
        const char* aspect;
        std::uint32_t mode;
        std::pair<int, int> stored_aspect;
        bool too_small = false;
    } cases[] = {
        {"800x600", "16x10", screen_mode(800, 600), {8, 5}},      {"1024", "4x3", screen_mode(800, 600), {8, 5}},
        {"300x200", "wide", screen_mode(800, 600), {4, 3}, true}, {"1280x1024", "0x0", screen_mode(1280, 1024), {5, 4}},
        {"1280x720", "4x0", screen_mode(1280, 720), {16, 9}},     {"9000x9000", "4x3", screen_mode(640, 480), {4, 3}},
    };
    for (const auto& c : cases) {
        toggle(2).press(KEY_DOWN).type(c.resolution).press(KEY_DOWN).type(c.aspect).press(KEY_ENTER);
        if (c.too_small)
            expect_shown("too small").press(KEY_ENTER);
        change_res();
        EXPECT_EQ(Game_screen_mode, c.mode) << c.resolution;
        EXPECT_EQ(grd_curscreen->mode, c.mode) << c.resolution;
        EXPECT_EQ(aspect(), c.stored_aspect) << c.resolution;
    }
}

TEST_F(OptionScreens, LookingAtTheResolutionsKeepsAnAspectOfThePlayersOwn)
{
    GameCfg.AspectY = 16;
    GameCfg.AspectX = 9;
    // Leaving without a choice must not recompute the ratio from the mode. Picking a listed
    // resolution, as below, replaces it even when Escape follows.
    input.press(KEY_ESC);
    change_res();
    EXPECT_EQ(aspect(), std::pair(16, 9));

    toggle(1).press(KEY_ESC);
    change_res();
    EXPECT_EQ(aspect(), std::pair(4, 3));
}

} // namespace
