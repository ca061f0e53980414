/*
 * Runs the start-up and shutdown of the game data in order. The source that properties_init
 * reports decides whether the text definitions must be read as well, and whether the sounds are
 * the shareware ones.
 */
#include "game/assets/gamedata.h"

#include "engine/graphics/rle.h"
#include "game/assets/definitions/definitions.h"
#include "game/assets/pig_file.h"
#include "game/assets/polymodel.h"
#include "game/assets/sound_files.h"
#include "game/ports/scenes.h"

void gamedata_init()
{
    init_polygon_models();
    init_endlevel();
    const TableSource source = properties_init();
    const bool shareware = source == TableSource::shareware_definitions;
    if (source != TableSource::table_block)
        gamedata_read_tbl(shareware);
    piggy_read_sounds(shareware);
}

void gamedata_close()
{
    free_polygon_models();
    free_endlevel_data();
    rle_cache_close();
    piggy_close();
}
