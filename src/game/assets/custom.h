// Data that a level brings along in files beside its own: bitmaps and sounds (".pg1", ".qtx"), which last until the
// next level, and robots, joints, models and model textures (".hx1"), which stay.
#pragma once

#include <string_view>

// Undoes the previous level's bitmaps and sounds first. Files that do not exist are passed over.
void load_custom_data(std::string_view level_file);

void custom_close();
