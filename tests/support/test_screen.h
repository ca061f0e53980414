// A screen without a display, for tests that draw: OpenGL calls do nothing, and there is a palette and five fonts.
// To see what was drawn, add a GlRecording.
#pragma once

#include "datagen/formats/font_writer.h"
#include "engine/graphics/font.h"
#include "engine/graphics/palette.h"

// Fills the OpenGL table and the window system with functions that do nothing, and accept every mode.
// Call it before gr_init when the test starts the graphics itself.
void install_null_gl();
// Gives the real ones back, for a later test that opens a real window.
void uninstall_null_gl();

// A 6 x 6 x 6 colour cube in entries 0 to 215, then greys; 255 is white.
Palette test_palette();
Bytes test_palette_file();
// Makes it the game palette and the displayed one. Needs no screen.
void use_test_palette();

constexpr int TEST_BLACK = 0;
constexpr int TEST_BLUE = 5;
constexpr int TEST_GREEN = 30;
constexpr int TEST_RED = 180;
constexpr int TEST_YELLOW = 210;
constexpr int TEST_WHITE = 215;

// Proportional, from the blank to 0x86, nominally 7 x 5 (so a layout unit is one pixel), all times `scale`.
// A glyph is 4 wide: a solid block 3 wide, white in a colour font, and an empty column. The blank is empty.
datagen::FontFile test_font(int scale = 1, bool colored = false);
constexpr int TEST_GLYPH_WIDTH = 4;
constexpr int TEST_FONT_HEIGHT = 5;

// Fills Gamefonts with the 1-bit test font, and makes the small one current.
void load_test_fonts(int scale = 1);

// Closes every window that is still open, newest first; one that refuses goes as it would when the game ends.
void close_windows_left_open();

// Closes the windows left on it as it goes.
class TestScreen {
public:
    explicit TestScreen(int w = 640, int h = 480);
    ~TestScreen();
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;
};
