// What menus stand on: the shaded box, and the full-screen picture. Both pictures are read when
// first drawn and kept until they are freed.
#pragma once

#include <string_view>

// The room between a box's edge and what it holds, in pixels.
int nm_border_x();
int nm_border_y();

// Draws the box between those corners of the current canvas.
void nm_draw_background(int x1, int y1, int x2, int y2);

// The picture behind the main menu and the screens between levels, in the size that suits the screen.
std::string_view menu_picture_name();

// Draws the picture over the whole screen; its palette becomes the game's. An empty name draws
// nothing. One picture is kept: the first drawn since the last newmenu_free_background.
void nm_draw_background1(std::string_view filename);

void newmenu_free_background();
