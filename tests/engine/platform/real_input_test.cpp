// Real key and mouse events, from an X server through SDL to the front window.
#include "engine/platform/input_log.h"

#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "support/virtual_display.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <dlfcn.h>
#include <link.h>
#include <string_view>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// After this test's input, Mesa's software driver holds a block that only its own data points to. Unloaded when the
// display closes, it would leave that block looking like a leak, so the driver stays until the process ends.
void keep_graphics_driver_loaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (std::string_view(info->dlpi_name).ends_with("_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class RealInput : public testing::Test {
protected:
    RealInput()
    {
        GameArg.window = true;
        setenv("SDL_VIDEO_WINDOW_POS", "0,0", 1);
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        key_init();
        mouse_init();
        gr_init(screen_mode(640, 480));
        keep_graphics_driver_loaded();
        key_toggle_repeat(false); // or a slow machine would see more presses
    }

    ~RealInput() override
    {
        gr_close();
        key_close(); // so that the next start has the keyboard's repeat again
        SDL_Quit();
    }

    InputLog::Lines send_until(const std::vector<std::string>& command, const std::string& last_line, InputLog& log)
    {
        display.xdotool(command);
        EXPECT_TRUE(wait_until([&] {
            event_process();
            return std::ranges::count(log.lines, last_line) > 0;
        })) << last_line;
        return log.take();
    }

    VirtualDisplay display;
};

TEST_F(RealInput, ReachesTheFrontWindowWithModifiersTextAndPosition)
{
    InputLog behind;
    InputLog front;
    display.xdotool({"mousemove", "100", "50"});
    ASSERT_TRUE(wait_until([] {
        event_process();
        return mouse_get_pos().x == 100 && mouse_get_pos().y == 50;
    }));
    front.take();

    EXPECT_THAT(send_until({"keydown", "Shift_L", "keydown", "a"}, "key 0x11e 'A'", front),
                ElementsAre("key 0x12a", "key 0x11e 'A'"));
    EXPECT_TRUE(keyd_pressed[KEY_A]);
    EXPECT_THAT(send_until({"keyup", "a", "keyup", "Shift_L"}, "key up 0x2a", front),
                ElementsAre("key up 0x11e", "key up 0x2a"));
    EXPECT_THAT(send_until({"key", "ctrl+alt+Up", "key", "7"}, "key up 0x8", front),
                testing::IsSupersetOf({"key 0x6c8", "key 0x8 '7'"}));
    EXPECT_THAT(send_until({"mousemove", "130", "40", "click", "3"}, "release 1", front),
                testing::IsSupersetOf({"move 30,-10,0", "press 1 at 130,40"}));
    EXPECT_THAT(send_until({"click", "4"}, "release 3", front), testing::Contains("move 0,0,100"));
    EXPECT_THAT(behind.lines, IsEmpty());
}

} // namespace
