#include "support/virtual_display.h"

#include "engine/util/strutil.h"

#include <cstdlib>
#include <stdexcept>

// The server picks a free display number and writes it to descriptor 3 when it is ready.
VirtualDisplay::VirtualDisplay(int width, int height)
    : server_({"sh", "-c", R"(exec Xvfb -displayfd 3 -screen 0 "$0" -nolisten tcp -noreset 3>"$1")",
               string_printf("%dx%dx24", width, height), folder_.path() / "number"},
              folder_.path() / "log")
{
    const auto ready = [this] { return folder_.read_text("number").ends_with('\n'); };
    if (!wait_until([&] { return ready() || server_.exit_code(); }) || !ready())
        throw std::runtime_error("Xvfb did not start: " + folder_.read_text("log"));

    name_ = string_printf(":%d", parse_int(folder_.read_text("number")));
    setenv("DISPLAY", name_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

void VirtualDisplay::xdotool(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command = {"env", "DISPLAY=" + name_, "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (ChildProcess(command).wait_for_exit() != 0)
        throw std::runtime_error("xdotool failed");
}
