#include "engine/os/desktop.h"

#include <cstdlib>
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
