/*
 * Passes one GameData through each area's function in a fixed order. Bitmaps and samples are
 * numbered as they arrive, so moving a call can renumber what the later ones add.
 */
#include "datagen/generate.h"

#include "datagen/art/art.h"
#include "datagen/audio/audio.h"
#include "datagen/cockpit/cockpit.h"
#include "datagen/lettering/fonts.h"
#include "datagen/levels/levels.h"
#include "datagen/models/models.h"
#include "datagen/outside/outside.h"
#include "datagen/palette.h"
#include "datagen/pictures/pictures.h"
#include "datagen/story/story.h"
#include "datagen/tables/object_tables.h"
#include "datagen/texts/texts.h"

namespace datagen {

GameData generate()
{
    GameData data;
    add_file(data, "palette.256", write_palette_file(game_palette(), fade_table()));
    add_text_table(data);
    add_fonts(data);
    add_screen_pictures(data);
    add_wall_art(data);
    add_sprites(data);
    add_models(data);
    // Gets the tables alone, so it can add no bitmap, sample or file.
    add_object_tables(data.tables);
    add_sound_effects(data);
    add_songs(data);
    add_levels(data);
    add_outside_worlds(data);
    add_cockpit(data);
    add_story(data);
    return data;
}

} // namespace datagen
