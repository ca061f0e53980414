// All that the generator makes, gathered area by area, and then written as the game's two data files.
// Bitmaps and samples are numbered in the order of their adding, so that order must never depend on floating point.
#pragma once

#include "datagen/formats/hog_writer.h"
#include "datagen/formats/pig_writer.h"
#include "datagen/paint/image.h"

#include <string_view>

namespace datagen {

struct GameData {
    GameTables tables;
    PigContents pig;
    std::vector<ArchiveFile> archive;
    int object_bitmap_count = 0; // entries of ObjBitmaps in use
};

// All of these throw std::invalid_argument for a name that is too long or already taken, or when there is no room.

// A bitmap with clear pixels gets BMF_TRANSPARENT by itself. A frame from 0 up makes its name "name#frame".
bitmap_index add_bitmap(GameData& data, std::string_view name, const IndexedImage& image, int flags = 0,
                        int frame = -1);

// The frames as bitmaps, and a clip that plays them.
vclip add_frames(GameData& data, std::string_view name, const Animation& frames, fix play_time, int flags = 0);

// Returns the new entry of ObjBitmaps.
int add_object_bitmap(GameData& data, bitmap_index bitmap);

// 8-bit unsigned mono at 11025 Hz.
void add_sound(GameData& data, int sound_number, std::string_view name, Bytes samples);

void add_file(GameData& data, std::string_view name, Bytes contents);
void add_text_file(GameData& data, std::string_view name, std::string_view text);

// Archive files in the game palette. In an IFF picture the clear pixels stay clear.
void add_pcx(GameData& data, std::string_view name, const IndexedImage& image);
void add_iff(GameData& data, std::string_view name, const IndexedImage& image);

// The game tells its editions apart by the sizes of these files; both get a size of the full edition.
Bytes hog_file(const GameData& data);
Bytes pig_file(const GameData& data);

} // namespace datagen
