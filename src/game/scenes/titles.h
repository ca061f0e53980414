// The pictures at start-up and the closing picture. Each call returns when its last picture is gone.
#pragma once

#include <string_view>

// Starts the title song even when "-notitles" leaves the pictures out.
void show_titles();

void show_order_form();

// For three seconds, or until a key or the left mouse button. The picture's palette becomes the game's.
void show_title_screen(std::string_view filename);
