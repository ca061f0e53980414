/*
 * Saves the game's picture as a numbered TGA file, in two steps. save_screen_shot only notes the
 * request, and write_requested_screenshot carries it out later, when the frame is drawn but not
 * yet swapped, since it reads the back buffer.
 */
#include "engine/graphics/screenshot.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/dgl.h"
#include "engine/graphics/gl/state.h"
#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "engine/util/log.h"

namespace {

constexpr const char* SCREENSHOT_DIRECTORY = "screenshots/";
constexpr int TGA_TRUE_COLOR = 2;
constexpr int TGA_BITS_PER_PIXEL = 24;

enum class Request { none, announced, silent };

Request request = Request::none;
// Goes on from the last number tried, so a series of shots does not test all the earlier names
// again.
int screenshot_number = 0;

std::string next_free_name()
{
    std::string name;
    do
        name = string_printf("scrn%04d.tga", screenshot_number++);
    while (PHYSFSX_exists(SCREENSHOT_DIRECTORY + name));
    return name;
}

// Uncompressed, 24 bits a pixel. OpenGL and the file both have the bottom row first.
ByteWriter back_buffer_as_tga(int w, int h)
{
    // Four bytes a pixel keep each row a multiple of 4, so OpenGL's default packing adds no
    // padding between rows.
    std::vector<std::array<std::uint8_t, 4>> pixels(static_cast<std::size_t>(w) * h);
    ogl_flush_drawing();
    dglReadBuffer(GL_BACK);
    dglReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    ByteWriter out;
    out.fill(2); // no identification and no colour map
    out.u8(TGA_TRUE_COLOR);
    out.fill(9); // the colour map's layout and the origin
    out.u16(w);
    out.u16(h);
    out.u8(TGA_BITS_PER_PIXEL);
    out.u8(0);
    // The file wants blue first and has no alpha.
    for (const auto [red, green, blue, alpha] : pixels)
        out.bytes(std::array{blue, green, red});
    return out;
}

} // namespace

void save_screen_shot(bool automap)
{
    if (GameArg.DbgGlReadPixelsOk)
        request = automap ? Request::silent : Request::announced;
    else if (!automap)
        gr_hooks.hud_message("glReadPixels not supported on your configuration");
}

void write_requested_screenshot()
{
    if (request == Request::none)
        return;
    // Cleared before the work, so a failed write is not tried again on the next call.
    const bool announce = std::exchange(request, Request::none) == Request::announced;
    // Reading back and writing take a while, which should not count as game time; start_time must
    // follow on every path.
    gr_hooks.stop_time();
    PHYSFS_mkdir(SCREENSHOT_DIRECTORY);
    const std::string name = next_free_name();
    if (!replace_file(SCREENSHOT_DIRECTORY + name, back_buffer_as_tga(grd_curscreen->w, grd_curscreen->h).view()))
        con_printf(CON_URGENT, "Could not create TGA file to dump screenshot!");
    else if (announce)
        gr_hooks.hud_message(std::string(gr_hooks.screenshot_label()) + " '" + name + "'");
    gr_hooks.start_time();
}
