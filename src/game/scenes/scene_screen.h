// What the full-screen shows have in common: their pictures and their windows.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/platform/window.h"

#include <string_view>

// The first name if the screen has room for that picture and it exists, or else the second.
const char* choose_picture(const char* high_resolution, const char* plain);

// Reads a picture whose palette replaces gr_palette. Failure is fatal.
gr_bm read_scene_picture(std::string_view filename);

WindowId open_full_screen_window(window_handler handler);

// For a key event in a show that any key ends. The keys that work everywhere keep their meaning.
void close_on_key(WindowId wind, const d_event& event);
