// A lettering built into the program, for messages that must show even when the game's own fonts or palette are what
// is broken. Each printable ASCII character is 5 x 8 pixels: 7 rows down to the baseline and one below it.
#pragma once

constexpr int PLAIN_LETTER_WIDTH = 5;
constexpr int PLAIN_LETTER_HEIGHT = 8;

// Whether pixel (x, y) of the character is ink, (0, 0) being the top left. A character outside printable ASCII shows
// as a question mark.
bool plain_letter_ink(char character, int x, int y);
