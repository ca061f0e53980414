/*
 * Gives bitmaps and sounds consecutive numbers and keeps a name table for each kind, through which
 * look_up finds them again. One number ties together an entry's name, offset, flags and data,
 * which lie in parallel arrays. open_registries has to run before anything is registered, because
 * it clears what was there and creates the name tables. The finders differ in what they make of
 * the -1 that stands for an unknown name.
 */
#include "game/assets/registry.h"

#include "engine/graphics/palette.h"
#include "engine/graphics/rle.h"
#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/hash.h"
#include "game/assets/sound_map.h"

#include <algorithm>
#include <numeric>

std::array<gr_bm, MAX_BITMAP_FILES> GameBitmaps;
int Num_bitmap_files = 0;
std::array<AssetName, MAX_BITMAP_FILES> AllBitmaps;
std::array<std::int64_t, MAX_BITMAP_FILES> GameBitmapOffset;
std::array<std::uint8_t, MAX_BITMAP_FILES> GameBitmapFlags;
std::array<bitmap_index, MAX_BITMAP_FILES> GameBitmapXlat;

int Num_sound_files = 0;
std::array<AssetName, MAX_SOUNDS> AllSounds;
std::array<std::int64_t, MAX_SOUNDS> SoundOffset;
std::array<int, MAX_SOUNDS> SoundStoredSize;

namespace {

constexpr int PLACEHOLDER_SIZE = 64;

hashtable AllBitmapsNames;
hashtable AllDigiSndNames;

int look_up(const hashtable& names, std::string_view name)
{
    // A name too long for an AssetName cannot have been registered under its full spelling, and a
    // table without slots has nothing to search, so both count as unknown.
    if (names.slots.empty() || name.size() > AssetName::capacity())
        return -1;
    AssetName key(name);
    return hashtable_search(names, key);
}

} // namespace

void open_registries()
{
    close_registries();
    hashtable_init(AllBitmapsNames, MAX_BITMAP_FILES);
    hashtable_init(AllDigiSndNames, MAX_SOUNDS);
    std::iota(GameBitmapXlat.begin(), GameBitmapXlat.end(), bitmap_index{0});
    for (gr_bm& bm : GameBitmaps)
        bm.flags = BMF_PAGED_OUT;
    // Being the first, the placeholder gets number 0. Passing true for in_file keeps its pixels
    // from being run-length coded.
    piggy_register_bitmap(make_placeholder_bitmap(), "bogus", true);
}

void close_registries()
{
    hashtable_free(AllBitmapsNames);
    GameBitmaps.fill({});
    // The register functions do not write offsets. One left from earlier data would make an entry
    // that was registered from memory look as if it lay in the PIG file.
    GameBitmapOffset.fill(0);
    Num_bitmap_files = 0;

    hashtable_free(AllDigiSndNames);
    GameSounds.fill({});
    SoundOffset.fill(0);
    Num_sound_files = 0;
}

gr_bm make_placeholder_bitmap()
{
    const auto blue = static_cast<std::uint8_t>(gr_find_closest_color(0, 0, PALETTE_MAX_VALUE));
    const auto red = static_cast<std::uint8_t>(gr_find_closest_color(PALETTE_MAX_VALUE, 0, 0));
    gr_bm bm = gr_create_bitmap(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    for (int y = 0; y < PLACEHOLDER_SIZE; ++y) {
        const std::span<std::uint8_t> row = gr_bitmap_row(bm, y);
        std::ranges::fill(row, blue);
        // Draws both diagonals at once: row 0 is red in columns 0 and 63, row 10 in columns 10 and
        // 53.
        row[y] = row[PLACEHOLDER_SIZE - 1 - y] = red;
    }
    return bm;
}

bitmap_index piggy_register_bitmap(gr_bm bm, std::string_view name, bool in_file)
{
    if (Num_bitmap_files == MAX_BITMAP_FILES)
        Error("No room for bitmap <%s>: there are %d already", AssetName(name).c_str(), MAX_BITMAP_FILES);
    const auto index = static_cast<bitmap_index>(Num_bitmap_files++);
    // Compression comes before the flags are saved below, so that GameBitmapFlags describes the
    // pixels as they are finally stored. The flags in turn are copied before bm is moved away.
    if (!in_file && !GameArg.nobigpig)
        gr_bitmap_rle_compress(bm);
    AllBitmaps[index] = name;
    hashtable_insert(AllBitmapsNames, AllBitmaps[index], index);
    GameBitmapFlags[index] = bm.flags;
    GameBitmaps[index] = std::move(bm);
    return index;
}

int piggy_register_sound(const digi_sound& sound, std::string_view name)
{
    if (Num_sound_files == MAX_SOUNDS)
        Error("No room for sound <%s>: there are %d already", AssetName(name).c_str(), MAX_SOUNDS);
    const int index = Num_sound_files++;
    AllSounds[index] = name;
    hashtable_insert(AllDigiSndNames, AllSounds[index], index);
    GameSounds[index] = sound;
    return index;
}

int registered_bitmap(std::string_view name)
{
    return look_up(AllBitmapsNames, name);
}

bitmap_index piggy_find_bitmap(std::string_view name)
{
    const int index = registered_bitmap(name);
    return index < 0 ? PLACEHOLDER_BITMAP : static_cast<bitmap_index>(index);
}

int piggy_find_sound(std::string_view name)
{
    const int index = look_up(AllDigiSndNames, name);
    return index < 0 ? NO_SOUND_SAMPLE : index;
}

// Takes the length before the vector is moved from. The samples end up constant and behind a
// shared pointer, so copies of the sound can use one buffer, which lives as long as the last of
// them.
digi_sound make_sound(std::vector<std::uint8_t> samples)
{
    digi_sound sound;
    sound.length = static_cast<int>(samples.size());
    sound.data = std::make_shared<const std::vector<std::uint8_t>>(std::move(samples));
    return sound;
}
