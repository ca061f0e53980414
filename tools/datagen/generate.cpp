#include "datagen/generate.h"

#include "datagen/art/art.h"
#include "datagen/levels/levels.h"
#include "datagen/palette.h"

namespace datagen {

GameData generate()
{
    GameData data;
    add_file(data, "palette.256", write_palette_file(game_palette(), fade_table()));
    add_wall_art(data);
    add_sprites(data);
    add_levels(data);
    return data;
}

} // namespace datagen
