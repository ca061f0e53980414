// Fills Gamefonts with the font files that suit the screen, and sets the scale of text.
#pragma once

// Needs the video mode and the palette.
void gamefont_init();
void gamefont_close();

// After every mode change. Does nothing before gamefont_init.
void gamefont_choose_game_font(int screen_width, int screen_height);
