// What menus stand on: the shaded box, and the full-screen picture. Both pictures are read when
// first drawn and kept until they are freed.
#pragma once

#include <string_view>

// From this screen size on, pictures are shown in their large forms, which are drawn for it.
constexpr int HIGH_RESOLUTION_WIDTH = 640;
constexpr int HIGH_RESOLUTION_HEIGHT = 480;

bool screen_is_high_resolution();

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
