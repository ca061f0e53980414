/*
 * Sets up and clears away the game data for the loaders' tests, reads back loaded pixels and
 * samples, and makes damaged copies of a file. The destructor closes the data and resets the
 * arguments, which are global, so that one test does not affect the next.
 */
#include "data_files.h"

#include "engine/audio/digi.h"
#include "engine/graphics/rle.h"
#include "engine/util/args.h"
#include "game/assets/gamedata.h"
#include "support/fatal_error.h"
#include "support/test_screen.h"

DataFiles::DataFiles()
{
    use_test_palette();
}

DataFiles::~DataFiles()
{
    gamedata_close();
    GameArg = {};
}

void DataFiles::write_pig(Bytes pig, std::size_t size) const
{
    // Pads with zeros up to the size but never shortens, so a size of 0 keeps the file as it is.
    pig.resize(std::max(size, pig.size()));
    files.write("keldran.pig", pig);
}

void DataFiles::load_pig(const datagen::PigContents& contents, const GameTables& tables) const
{
    write_pig(datagen::write_pig(tables, contents));
    gamedata_init();
}

std::string DataFiles::load_error()
{
    return fatal_message(gamedata_init);
}

Bytes pixels_of(bitmap_index index)
{
    const gr_bm& stored = resident_bitmap(index);
    const gr_bm raw = stored.flags & BMF_RLE ? rle_expand_bitmap(stored) : stored;
    return {raw.data, raw.data + raw.w * raw.h};
}

Bytes samples_of(int sound)
{
    return GameSounds[sound].data ? *GameSounds[sound].data : Bytes();
}

void for_each_damaged(const Bytes& file, const std::function<void(const Bytes&)>& action, std::size_t first)
{
    // Each position gives four calls: the file cut before it, then three copies with that byte
    // set. A byte that already had the value gives an unchanged file, so the action must accept
    // sound data too.
    for (std::size_t i = first; i < file.size(); ++i) {
        action({file.begin(), file.begin() + static_cast<std::ptrdiff_t>(i)});
        for (const std::uint8_t value : {0x03, 0x7F, 0xFF}) {
            Bytes damaged = file;
            damaged[i] = value;
            action(damaged);
        }
    }
}
