#include "support/virtual_display.h"

#include "engine/util/strutil.h"

#include <cstdlib>
#include <stdexcept>

// The server picks a free display number and writes it to descriptor 3 when it is ready.
VirtualDisplay::VirtualDisplay(int width, int height)
    : server_({"sh", "-c", R"(exec Xvfb -displayfd 3 -screen 0 "$0" -nolisten tcp -noreset -fbdir "$1" 3>"$1/number")",
               string_printf("%dx%dx24", width, height), folder_.path()},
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

// The server keeps its layout, since -noreset spares it the reset after the last client has gone.
void VirtualDisplay::set_keyboard_layout(const std::string& layout) const
{
    if (ChildProcess({"setxkbmap", "-display", name_, layout}).wait_for_exit() != 0)
        throw std::runtime_error("setxkbmap failed");
}

// The server keeps its screen in a file of the XWD format: a big-endian header, a colour table, then the pixels.
ScreenImage VirtualDisplay::screenshot() const
{
    constexpr std::size_t WIDTH_FIELD = 16;
    constexpr std::size_t COLOR_COUNT_FIELD = 76;
    constexpr std::size_t COLOR_SIZE = 12;

    const Bytes file = folder_.read("Xvfb_screen0");
    ByteReader in(file, std::endian::big);
    const std::size_t header_size = in.u32();
    in.seek(WIDTH_FIELD);
    ScreenImage image{in.i32(), in.i32(), {}};
    in.seek(COLOR_COUNT_FIELD);
    in.seek(header_size + in.u32() * COLOR_SIZE);

    in.set_byte_order(std::endian::native);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::uint32_t& pixel : image.pixels)
        pixel = in.u32() & 0xFFFFFF;
    if (!in.ok())
        throw std::runtime_error("cannot read the screen of Xvfb");
    return image;
}
