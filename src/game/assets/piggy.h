// The game's bitmaps and sounds: the registries that number them, and the PIG file that most of them come from.
// A PIG bitmap's pixels are read on demand, so whoever wants them asks piggy_bitmap_page_in or resident_bitmap first.
#pragma once

#include "engine/graphics/bitmap.h"
#include "game/assets/bitmap_index.h"

#include <array>
#include <string_view>
#include <utility>

// Which edition the data is; each is known by the size of its file.
extern bool MacPig;
extern bool PCSharePig;
extern bool HiresGFXAvailable; // the cockpit and the gauges are drawn for 640x480

extern std::array<gr_bm, MAX_BITMAP_FILES> GameBitmaps;
extern int Num_bitmap_files;

// Rises whenever the cache is emptied, which leaves every PIG bitmap paged out. Callers may clear it.
extern int piggy_page_flushed;

// In any letter case. Unknown names give PLACEHOLDER_BITMAP and NO_SOUND_SAMPLE.
bitmap_index piggy_find_bitmap(std::string_view name);
int piggy_find_sound(std::string_view name);

// Makes the bitmap's pixels resident, at the price of all others when the cache is full.
void piggy_bitmap_page_in(bitmap_index index);
void piggy_bitmap_page_out_all();

// The bitmap, paged in if need be.
inline gr_bm& resident_bitmap(bitmap_index index)
{
    if (GameBitmaps[index].flags & BMF_PAGED_OUT)
        piggy_bitmap_page_in(index);
    return GameBitmaps[index];
}

// Two that are needed together. Paging in the second may empty the cache, and lose the first.
inline std::pair<gr_bm&, gr_bm&> resident_pair(bitmap_index first, bitmap_index second)
{
    resident_bitmap(first);
    resident_bitmap(second);
    return {resident_bitmap(first), resident_bitmap(second)};
}

// The Mac editions store colours 0 and 255 exchanged. For a bitmap that is not run-length coded.
void swap_0_255(gr_bm& bm);
