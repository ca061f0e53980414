// Writes PIG files: the game's tables, bitmaps and sounds.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/assets/game_tables.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace datagen {

struct PigBitmap {
    std::string name; // at most 8 characters
    int frame = -1;   // 0 to 63 makes it "name#frame"
    int width = 0;    // at most 511
    int height = 0;   // at most 255
    int flags = 0;    // bitmap_flags; BMF_RLE asks for run-length coding, which is used where it pays
    std::uint8_t avg_color = 0;
    Bytes pixels;  // row after row, never coded
    Bytes coded{}; // a finished run-length block to store in their place, for bytes that must be exact
};

struct PigSound {
    std::string name;        // at most 8 characters
    Bytes samples;           // 8-bit unsigned mono at 11025 Hz
    bool compressed = false; // the bytes are 4-bit ADPCM instead, as in the shareware editions
};

// The game numbers the bitmaps from 1 and the sounds from 0, in this order.
struct PigContents {
    std::vector<PigBitmap> bitmaps;
    std::vector<PigSound> sounds;
    std::vector<bitmap_index> lowmem_substitutes; // by bitmap number; those left out stand for themselves
};

// The Mac editions store more gauges than the others.
Bytes write_table_block(const GameTables& tables, bool mac_edition = false);

// The headers and the data without any tables: a whole file of the early editions, or a level's replacements.
Bytes write_pig_directory(const PigContents& contents);

// The game tells its editions apart by their sizes; pig_variant_of_size says which to avoid.
Bytes write_pig(const GameTables& tables, const PigContents& contents, bool mac_edition = false);

} // namespace datagen
