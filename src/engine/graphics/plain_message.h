// Fatal errors and warnings drawn over the whole game window: white on black in the built-in lettering, so that
// neither a broken palette nor a broken font can hide them, and large enough to read at any screen size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PlainMessageLayout {
    int scale = 1; // screen pixels for each pixel of a letter
    int columns = 0;
    int cell_width = 0; // of a letter with its gap, in screen pixels
    int line_height = 0;
    int box_left = 0; // the box, border included
    int box_top = 0;
    int box_width = 0;
    int box_height = 0;
    int text_left = 0;
    int text_top = 0;
    std::vector<std::string> lines; // the caption, an empty line, then the text broken to fit
};

// The text's own line ends stay, and a tab parts words as a blank does; a word too long for a line is broken where it
// must be.
PlainMessageLayout plain_message_layout(std::string_view caption, std::string_view text, int screen_w, int screen_h);

struct PlainRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What is white of the message: the box's border and the letters, in screen pixels. The rest is black.
std::vector<PlainRect> plain_message_ink(const PlainMessageLayout& layout);

// Whether there is a game window to draw into.
bool gr_can_show_plain_message();

// Draws the message alone on the screen and shows it at once.
void gr_show_plain_message(std::string_view caption, std::string_view text);
