// The pictures around the game: start-up, menus, map, credits and farewell, and the window's icon.
#pragma once

#include "datagen/game_data.h"

namespace datagen {

void add_screen_pictures(GameData& data);

// A BMP file, which lies beside the program instead of in the archive.
Bytes window_icon_file();

} // namespace datagen
