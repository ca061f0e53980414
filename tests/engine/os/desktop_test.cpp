#include "engine/os/desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A message before the game's window waits for a key in a window of its own, which must be one the player can see.
TEST(Desktop, IsAnXDisplayOrADriverThatShowsSomething)
{
    setenv("DISPLAY", ":1", 1);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(os::desktop_video_driver(), "x11");
    setenv("SDL_VIDEODRIVER", "fbcon", 1);
    EXPECT_EQ(os::desktop_video_driver(), "fbcon");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(os::desktop_video_driver(), "") << "nothing could answer a window that nobody sees";

    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    EXPECT_EQ(os::desktop_video_driver(), "");
}

} // namespace
