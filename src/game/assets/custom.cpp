/*
 * Replaces bitmaps and sounds with those in a level's own files, and puts the originals back
 * before the next level. Each file is read whole, its directory is turned into one list of targets
 * and headers whatever its layout, and only then is its data applied entry by entry. Before the
 * first change to a slot, the old content is saved by index, and custom_remove writes these
 * records back. The undo must therefore run before another level's files are loaded.
 */
#include "game/assets/custom.h"

#include "engine/graphics/rle.h"
#include "engine/util/bounds.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/assets/custom_robots.h"
#include "game/assets/field_reader.h"
#include "game/assets/mission.h"
#include "game/assets/pig_format.h"
#include "game/assets/registry.h"
#include "game/assets/sound_map.h"

#include <map>

namespace {

constexpr std::size_t MAX_NAME_LENGTH = 63;
constexpr int KPOG_VERSION = 1;
constexpr int QPIG_VERSION = 2;
constexpr int LARGE_BITMAP_HEADER_SIZE = 18;

struct SavedBitmap {
    gr_bm bitmap;
    std::int64_t pig_offset = 0;
};

// By index: what the level's files have replaced.
std::map<int, SavedBitmap> BitmapOriginal;
std::map<int, digi_sound> SoundOriginal;

struct BitmapEntry {
    int target = -1;
    DiskBitmapHeader header;
};

struct SoundEntry {
    int target = NO_SOUND_SAMPLE;
    DiskSoundHeader header;
};

// The headers' offsets count from where the reader stands after the directory.
struct Directory {
    std::vector<BitmapEntry> bitmaps;
    std::vector<SoundEntry> sounds;
};

// Called before a directory is sized from a count in the file, so that a damaged count cannot ask
// for more entries than the remaining bytes could hold.
bool holds_records(FieldReader& in, std::int64_t bytes)
{
    return bytes >= 0 && static_cast<std::size_t>(bytes) <= in.bytes().remaining();
}

// Like a header of the PIG file, with a byte that gives width and height four more bits each.
DiskBitmapHeader read_large_header(ByteReader& in)
{
    DiskBitmapHeader header;
    header.name = in.text(PIG_NAME_SIZE);
    header.dflags = in.u8();
    header.width = in.u8();
    header.height = in.u8();
    const int high_bits = in.u8();
    // The low half extends the width and the high half the height: with 0x21, a width byte of 0x40
    // becomes 0x140, or 320, and a height byte of 0 becomes 0x200, or 512.
    header.width |= (high_bits & 0x0F) << 8;
    header.height |= (high_bits & 0xF0) << 4;
    header.flags = in.u8() & PIG_BITMAP_FLAGS;
    header.avg_color = in.u8();
    header.offset = in.i32();
    return header;
}

// The "KPOG" layout numbers its targets; "QPIG" only names them.
std::optional<Directory> load_pog(FieldReader& in, bool numbered)
{
    // Kept in 64 bits, so that the product with the record size cannot overflow however large the
    // count is.
    const std::int64_t count = in.read(Field::int32);
    if (!holds_records(in, count * (LARGE_BITMAP_HEADER_SIZE + (numbered ? 2 : 0))))
        return std::nullopt;
    Directory directory;
    directory.bitmaps.resize(count);
    if (numbered) {
        // All target numbers stand together in front of the headers, hence a loop of their own.
        for (BitmapEntry& entry : directory.bitmaps)
            entry.target = in.read(Field::int16);
    }
    for (BitmapEntry& entry : directory.bitmaps) {
        entry.header = read_large_header(in.bytes());
        if (!numbered)
            entry.target = registered_bitmap(entry.header.registered_name());
    }
    return directory;
}

// The file begins with either the directory or its offset.
std::optional<Directory> load_pig1(FieldReader& in, int first_word)
{
    // A first word of up to 1800 is taken as the bitmap count, 1801 and above as an offset. The
    // unsigned cast sends negative words the same way, where the range test refuses them.
    const bool begins_with_offset = static_cast<unsigned>(first_word) > MAX_BITMAP_FILES;
    if (begins_with_offset && !in_range(first_word, static_cast<std::int64_t>(in.bytes().size())))
        return std::nullopt;
    in.bytes().seek(begins_with_offset ? first_word : 0);
    const int bitmap_count = in.read(Field::int32);
    const int sound_count = in.read(Field::int32);
    if (!in_range(bitmap_count, MAX_BITMAP_FILES) || !in_range(sound_count, MAX_SOUNDS) ||
        !holds_records(in, bitmap_count * PIG_BITMAP_HEADER_SIZE + sound_count * PIG_SOUND_HEADER_SIZE))
        return std::nullopt;

    Directory directory;
    for (int i = 0; i < bitmap_count; ++i) {
        const DiskBitmapHeader header = DiskBitmapHeader_read(in);
        directory.bitmaps.push_back({registered_bitmap(header.registered_name()), header});
    }
    for (int i = 0; i < sound_count; ++i) {
        const DiskSoundHeader header = DiskSoundHeader_read(in);
        directory.sounds.push_back({piggy_find_sound(header.name), header});
    }
    return directory;
}

std::optional<Directory> read_directory(FieldReader& in)
{
    // Read through a copy, so that the same four bytes can be read again below as a number.
    const std::string_view signature = ByteReader(in.bytes()).text(4);
    const int first_word = in.read(Field::int32);
    const int version = in.read(Field::int32);
    if (signature == "KPOG" && version == KPOG_VERSION)
        return load_pog(in, true);
    if (signature == "QPIG" && version == QPIG_VERSION)
        return load_pog(in, false);
    return load_pig1(in, first_word);
}

// Empty unless the data area holds all of it.
ByteView piece_of(ByteView data, int offset, int size)
{
    ByteReader in(data);
    in.skip(static_cast<std::size_t>(offset));
    return in.bytes(static_cast<std::size_t>(size));
}

bool replace_bitmap(const BitmapEntry& entry, ByteView data)
{
    const DiskBitmapHeader& header = entry.header;
    const bool coded = header.flags & BMF_RLE;
    const int area = header.width * header.height;
    // Run-length coded pixels begin with their own total size, this header included; plain ones
    // take one byte per pixel.
    const int size = coded ? ByteReader(piece_of(data, header.offset, RLE_HEADER_SIZE)).i32() : area;
    const ByteView pixels = piece_of(data, header.offset, size);
    // Everything is tested before the slot is touched, so a refused entry leaves the old bitmap
    // whole.
    if (area == 0 || pixels.empty() || (coded && !rle_is_valid(pixels, header.width, header.height, header.flags)))
        return false;

    gr_bm& bitmap = GameBitmaps[entry.target];
    // Saved only the first time: if both files of a level replace the same bitmap, the record
    // still holds what was there before either. It has to precede the changes below.
    BitmapOriginal.try_emplace(entry.target, SavedBitmap{bitmap, GameBitmapOffset[entry.target]});
    GameBitmapOffset[entry.target] = 0;
    bitmap = gr_create_bitmap_raw(header.width, header.height, nullptr);
    bitmap.flags = header.flags;
    gr_copy_bitmap_data(bitmap, pixels);
    return true;
}

bool replace_sound(const SoundEntry& entry, ByteView data)
{
    const ByteView samples = piece_of(data, entry.header.offset, entry.header.length);
    if (samples.empty())
        return false;
    SoundOriginal.try_emplace(entry.target, GameSounds[entry.target]);
    GameSounds[entry.target] = make_sound({samples.begin(), samples.end()});
    return true;
}

// Stops at the first entry whose data is damaged; those before it stay.
bool apply(const Directory& directory, ByteView data)
{
    // An entry without a usable target is passed over; only bad data for a usable one ends the
    // run.
    for (const BitmapEntry& entry : directory.bitmaps) {
        if (is_index_of(entry.target, GameBitmaps) && !replace_bitmap(entry, data))
            return false;
    }
    for (const SoundEntry& entry : directory.sounds) {
        if (entry.target != NO_SOUND_SAMPLE && !replace_sound(entry, data))
            return false;
    }
    return true;
}

void load_pigpog(const std::string& filename)
{
    const std::optional<Bytes> contents = read_whole_file(filename);
    if (!contents)
        return;
    FieldReader in(*contents, filename);
    const std::optional<Directory> directory = read_directory(in);
    if (directory && !apply(*directory, in.bytes().bytes(in.bytes().remaining())))
        con_printf(CON_VERBOSE, "%s is damaged, and was not read to its end\n", filename.c_str());
}

std::string beside_level(std::string_view level_file, std::string_view extension)
{
    // "level01.rdl" gives "level01.pg1"; a stem of up to 59 characters leaves room for the four of
    // the extension.
    std::string name(removeext(level_file.substr(0, MAX_NAME_LENGTH)));
    if (name.size() + extension.size() <= MAX_NAME_LENGTH)
        name += extension;
    return name;
}

void custom_remove()
{
    for (const auto& [index, saved] : BitmapOriginal) {
        GameBitmaps[index] = saved.bitmap;
        GameBitmapOffset[index] = saved.pig_offset;
        // The cache has moved on since the record was saved.
        if (saved.pig_offset != 0) {
            // The saved pixel address may by now belong to another bitmap, so the picture is
            // marked as paged out and keeps only its offset.
            GameBitmaps[index].flags = BMF_PAGED_OUT;
            gr_set_bitmap_data(GameBitmaps[index], nullptr);
        }
    }
    // Without this, the next level's try_emplace would find the old records and save nothing.
    BitmapOriginal.clear();

    for (const auto& [index, sound] : SoundOriginal)
        GameSounds[index] = sound;
    SoundOriginal.clear();
}

} // namespace

void load_custom_data(std::string_view level_file)
{
    custom_remove();
    load_pigpog(mission_file(beside_level(level_file, ".pg1")));
    // Comes second, so it wins where both files replace the same bitmap or sound.
    load_pigpog(mission_file(beside_level(level_file, ".qtx")));
    // Odd, and kept: nothing undoes this one, and a mission's later levels may rely on that.
    load_hxm(mission_file(beside_level(level_file, ".hx1")));
}

void custom_close()
{
    custom_remove();
}
