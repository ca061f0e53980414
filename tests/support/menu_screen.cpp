/*
 * Prepares plain pictures for the menus' backgrounds, and on destruction closes the windows that a
 * test has left open.
 */
#include "support/menu_screen.h"

#include "datagen/formats/pcx_writer.h"
#include "engine/platform/window.h"

MenuScreen::MenuScreen(int w, int h) : screen(w, h)
{
    add_picture("scores.pcx");
    add_picture("menu.pcx");
}

MenuScreen::~MenuScreen()
{
    // Ends when no window is left, or when the front one refuses to close, which would otherwise
    // be asked forever.
    for (bool closed = true; closed && window_get_front();) {
        try {
            closed = window_close(window_get_front());
        } catch (const LeaveEvents&) {
            closed = true; // the game window's way of going
        }
    }
}

void MenuScreen::add_picture(std::string_view filename, int color) const
{
    constexpr int WIDTH = 320;
    constexpr int HEIGHT = 200;
    const Bytes pixels(WIDTH * HEIGHT, static_cast<std::uint8_t>(color));
    const Bytes palette = test_palette_file();
    files.write(filename, datagen::write_pcx({WIDTH, HEIGHT, pixels, ByteView(palette).first(PALETTE_BYTES)}));
}
