// Measuring and drawing text in the current canvas's font and colours, and the layout units of menus and the HUD.
// A text ends at its first zero byte, if it has one.
#pragma once

#include <string_view>

#include "engine/graphics/canvas.h"
#include "engine/graphics/font.h"

// As x, centres each line in the canvas.
constexpr int TEXT_CENTERED = 0x8000;

enum font_control_code : char {
    FONT_CC_COLOR = 1,     // the next byte is the new colour
    FONT_CC_LINE_GAP = 2,  // the next byte is a digit: blank rows after the line, on memory canvases only
    FONT_CC_UNDERLINE = 3, // underlines the next character
    FONT_CC_RESET = 4,     // back to the colour that the text began with
};

void gr_set_curfont(const gr_font* font);
// A background of -1 is transparent.
void gr_set_fontcolor(int foreground, int background);

// (x, y) is the top left corner of the first line.
void gr_string(int x, int y, std::string_view text);
// Draws at most 1023 characters.
[[gnu::format(printf, 3, 4)]] void gr_printf(int x, int y, const char* format, ...);
// Draws without testing whether the text is on the canvas.
void gr_ustring(int x, int y, std::string_view text);

struct StringSize {
    int w = 0;
    int h = 0;
    int average_width = 0;
};

StringSize gr_get_string_size(std::string_view text);
// Where the first line of `text` starts when it is centred.
int get_centered_x(std::string_view text);

template <typename Number>
struct CharWidth {
    Number width{};
    Number spacing{}; // the advance to the next character
};

CharWidth<int> get_char_width(unsigned char character, unsigned char next);

// Layout units in pixels. One unit is a seventh of the small font's width, or a fifth of its height, at text scale.
float font_units_x(float units);
float font_units_y(float units);
// From the top of one line of the current font to the top of the next.
float font_line_spacing();
