/*
 * Sets video modes, toggles fullscreen, lists modes and takes screenshots against a replaceable
 * window system and driver. The fixture's hooks write what the engine calls into hook_calls, so
 * one comparison checks both which calls were made and their order. The hooks go in after
 * TestScreen is built and the list is emptied first, so its setup leaves no entries.
 */
#include "engine/graphics/video.h"

#include "engine/graphics/gl/texture.h"
#include "engine/graphics/gl/window_system.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "support/gl_recording.h"
#include "support/temp_folder.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

std::vector<std::string> hook_calls;

// Flips twice, so a request that was served again on a later flip would add extra entries to
// hook_calls.
void take_screenshot(bool automap)
{
    save_screen_shot(automap);
    gr_flip();
    gr_flip();
}

class Video : public testing::Test {
protected:
    Video()
    {
        hook_calls.clear();
        gr_hooks.choose_fonts = [](int w, int) { hook_calls.push_back("fonts " + std::to_string(w)); };
        gr_hooks.stop_time = [] { hook_calls.emplace_back("stop"); };
        gr_hooks.start_time = [] { hook_calls.emplace_back("start"); };
        gr_hooks.hud_message = [](std::string_view text) { hook_calls.emplace_back(text); };
        gr_hooks.screenshot_label = [] { return std::string_view("Saved"); };
    }

    ~Video() override
    {
        gr_hooks = {};
        GameArg = {};
        GameCfg = {};
    }

    TestScreen screen;
};

TEST_F(Video, AModeSetsTheScreenRecordLineWidthAndFonts)
{
    EXPECT_EQ(gr_init(0), -1);
    gr_set_mode(0);
    EXPECT_EQ(grd_curscreen->aspect, FIX_ONE);
    gr_set_mode(screen_mode(1920, 1080));
    // 1920 * 3 / (1080 * 4) is 4 / 3, while a 4:3 screen gives 1.
    EXPECT_EQ(grd_curscreen->aspect, FIX_ONE * 4 / 3);
    EXPECT_EQ(grd_curcanv->bitmap.h, 1080);
    EXPECT_EQ(linedotscale, 2);
    gr_set_mode(screen_mode(800, 400));
    // In whole numbers 400 / 480 would be 0, but the scale does not drop below 1.
    EXPECT_EQ(linedotscale, 1);
    EXPECT_THAT(hook_calls, ElementsAre("fonts 1920", "fonts 800"));
}

TEST_F(Video, TogglingKeepsTheScreenUnlessItsSizeIsRefused)
{
    gr_set_mode(Game_screen_mode = screen_mode(800, 600));
    ASSERT_TRUE(gr_check_fullscreen());
    hook_calls.clear();
    // From here on fullscreen is refused at any size. Going to a window keeps 800x600; going back
    // falls to 640x480, and the game's own mode must follow.
    gr_window_system.accepts = [](const WindowMode& mode) { return !mode.fullscreen; };
    EXPECT_FALSE(gr_toggle_fullscreen());
    EXPECT_EQ(GameCfg.WindowMode, 1);
    EXPECT_EQ(grd_curscreen->w, 800);

    const GlRecording gl;
    EXPECT_TRUE(gr_toggle_fullscreen());
    EXPECT_EQ(GameCfg.WindowMode, 0);
    EXPECT_EQ(Game_screen_mode, screen_mode(640, 480));
    EXPECT_EQ(grd_curscreen->mode, screen_mode(640, 480));
    EXPECT_THAT(gl.viewports, ElementsAre(ScreenRect{0, 0, 640, 480}));
    EXPECT_THAT(hook_calls, ElementsAre("fonts 640"));
}

TEST_F(Video, ListsAtMost50UsableModes)
{
    gr_window_system.fullscreen_modes = [] {
        // The three unusable modes come first and 57 good ones follow, so skipped entries must not
        // count towards the 50.
        std::vector modes{screen_mode(319, 200), screen_mode(320, 199), screen_mode(65521, 200)};
        modes.resize(60, screen_mode(320, 200));
        return modes;
    };
    EXPECT_EQ(gr_list_modes(), std::vector(50, screen_mode(320, 200)));
}

TEST_F(Video, OptionsAreLoweredToWhatTheDriverCanDo)
{
    dglGetString = [](GLenum name) {
        // The wanted extension name is here just as the start of a longer one, so a plain
        // substring search would wrongly find it.
        const char* text = name == GL_VENDOR ? "Matrox Graphics Inc." : "GL_A GL_EXT_texture_filter_anisotropic_not";
        return reinterpret_cast<const GLubyte*>(text);
    };
    GameCfg.TexFilt = TEXFILT_ANISOTROPIC;
    gr_set_mode(Game_screen_mode);
    EXPECT_EQ(GameCfg.TexFilt, TEXFILT_TRILINEAR);
    EXPECT_FALSE(GameArg.DbgGlIntensity4Ok);
    EXPECT_TRUE(GameArg.DbgGlReadPixelsOk);
}

TEST_F(Video, ScreenshotsTakeFreeNumbersAndAreAnnouncedOnlyOnceWritten)
{
    const TempFileTree files;
    files.write("screenshots/scrn0000.tga", "old");
    take_screenshot(false);
    take_screenshot(true);
    EXPECT_EQ(files.read_text("screenshots/scrn0000.tga"), "old");
    const Bytes file = files.read("screenshots/scrn0002.tga");
    ASSERT_EQ(file.size(), 18U + 640 * 480 * 3);
    // Sizes are stored low byte first: 640 is 0x280, hence 0x80, 2, and 480 is 0x1E0, hence 0xE0,
    // 1.
    EXPECT_THAT(std::span(file).first(18), ElementsAre(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 2, 0xE0, 1, 24, 0));
    {
        // A shot takes 18 + 921600 bytes, more than the disk has room for, so the write fails part
        // way and must leave no file behind.
        const FullDisk full(100'000);
        take_screenshot(false);
    }
    EXPECT_FALSE(files.has("screenshots/scrn0003.tga"));
    GameArg.DbgGlReadPixelsOk = false;
    take_screenshot(false);
    // The automap shot and the failed one stop and start the clock without a message; the refused
    // one does not touch the clock.
    EXPECT_THAT(hook_calls, ElementsAre("stop", "Saved 'scrn0001.tga'", "start", "stop", "start", "stop", "start",
                                        "glReadPixels not supported on your configuration"));
}

} // namespace
