// The loaders' side of the bitmap and sound registries: adding entries, and where each one's bytes lie in the PIG file.
// The order of registration gives the numbers, so it is part of the data format.
#pragma once

#include "engine/audio/digi.h"
#include "engine/util/fixed_string.h"
#include "game/assets/piggy.h"

#include <cstdint>

using AssetName = FixedString<12>;

extern std::array<AssetName, MAX_BITMAP_FILES> AllBitmaps;
extern std::array<std::int64_t, MAX_BITMAP_FILES> GameBitmapOffset; // 0 for a bitmap whose pixels stay in memory
extern std::array<std::uint8_t, MAX_BITMAP_FILES> GameBitmapFlags;  // what it gets when paged in
extern std::array<bitmap_index, MAX_BITMAP_FILES> GameBitmapXlat;   // what is loaded in its place under "-lowmem"

extern int Num_sound_files;
extern std::array<AssetName, MAX_SOUNDS> AllSounds;
extern std::array<std::int64_t, MAX_SOUNDS> SoundOffset; // 0 for a sound that is not in the PIG file
extern std::array<int, MAX_SOUNDS> SoundStoredSize;

// Empties both registries. Opening them again registers the placeholder, in the colours of the game palette.
void open_registries();
void close_registries();

// A blue square with a red cross, in pixels of its own.
gr_bm make_placeholder_bitmap();

// A full registry is fatal. A bitmap that is not in the file is run-length coded first under "-bigpig".
bitmap_index piggy_register_bitmap(gr_bm bm, std::string_view name, bool in_file);
int piggy_register_sound(const digi_sound& sound, std::string_view name);

// Unlike piggy_find_bitmap, -1 for an unknown name.
int registered_bitmap(std::string_view name);

digi_sound make_sound(std::vector<std::uint8_t> samples);
