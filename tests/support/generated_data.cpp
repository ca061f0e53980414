#include "support/generated_data.h"

#include "engine/graphics/palette.h"
#include "game/assets/gamedata.h"

#include <physfs.h>

#include <stdexcept>

std::filesystem::path generated_data_folder()
{
    const std::filesystem::path folder = KELDRAN_DATA_FOLDER;
    if (!std::filesystem::exists(folder / "keldran.pig"))
        throw std::runtime_error("the game data is missing: build the target game_data");
    return folder;
}

GeneratedData::GeneratedData()
{
    const std::filesystem::path folder = generated_data_folder();
    for (const std::filesystem::path& source : {folder, folder / "keldran.hog"}) {
        if (PHYSFS_mount(source.c_str(), nullptr, 1) == 0)
            throw std::runtime_error("cannot mount " + source.string());
    }
}

LoadedGameData::LoadedGameData()
{
    gr_use_palette_table("palette.256");
    gr_palette_load(gr_palette);
    gamedata_init();
}

LoadedGameData::~LoadedGameData()
{
    gamedata_close();
}
