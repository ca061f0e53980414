#include "engine/os/desktop.h"

#include <cstdlib>
#include <stdlib.h> // setenv
#include <string_view>

namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : value;
}

} // namespace

// A driver that the player named is the player's choice, except the one that shows nothing, where a message would wait
// for ever for an answer. Otherwise only an X server counts: left to itself, SDL would fall back on drawing into the
// terminal.
std::string os::desktop_video_driver()
{
    if (const std::string_view chosen = environment("SDL_VIDEODRIVER"); !chosen.empty())
        return chosen == "dummy" ? std::string() : std::string(chosen);
    return environment("DISPLAY").empty() ? std::string() : "x11";
}

// SDL reads the driver's name from the environment as it starts. X's driver stands for the desktop even when there is
// none, so that starting fails with SDL's own reason instead of falling back on the terminal.
std::string os::choose_window_video_driver()
{
    if (!environment("SDL_VIDEODRIVER").empty())
        return {};
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return environment("DISPLAY").empty() ? "DISPLAY is not set" : std::string();
}
