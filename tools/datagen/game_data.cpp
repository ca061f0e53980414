/*
 * Gathers bitmaps, sounds, tables and archive files in one GameData, then writes it out as two
 * files. The functions that add a single bitmap, sound or file check first and append last, so a
 * refused item leaves the data as it was. Bitmap and sample numbers are positions in lists that
 * only grow here. hog_file and pig_file leave the data alone and adjust the length of what they
 * return.
 */
#include "datagen/game_data.h"

#include "datagen/formats/iff_writer.h"
#include "datagen/formats/pcx_writer.h"
#include "datagen/palette.h"
#include "game/assets/pig_format.h"

#include <array>
#include <stdexcept>

namespace datagen {
namespace {

constexpr std::size_t LONGEST_FILE_NAME = HOG_NAME_SIZE - 1;

void require(bool condition, std::string_view name, std::string_view complaint)
{
    if (!condition)
        throw std::invalid_argument(std::string(name) + ": " + std::string(complaint));
}

// The game ignores the case of names, so only one case is allowed.
void check_name(std::string_view name, std::size_t longest, bool is_taken)
{
    require(!name.empty() && name.size() <= longest, name, "the name is empty or too long");
    require(std::ranges::none_of(name, [](char c) { return c >= 'A' && c <= 'Z'; }), name, "the name has capitals");
    require(!is_taken, name, "the name is taken");
}

bool has_name(const auto& items, std::string_view name)
{
    return std::ranges::any_of(items, [&](const auto& item) { return item.name == name; });
}

bool has_clear_pixels(const IndexedImage& image)
{
    return std::ranges::find(image.cells, TRANSPARENT_COLOR) != image.cells.end();
}

std::uint8_t average_color(const IndexedImage& image)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int count = 0;
    for (const std::uint8_t index : image.cells) {
        // Clear pixels would pull the average towards whatever colours their palette entries hold.
        if (index >= SUPER_TRANSPARENT_COLOR)
            continue;
        const PaletteColor color = game_palette()[index];
        red += color.r;
        green += color.g;
        blue += color.b;
        ++count;
    }
    // An image with nothing to count gets colour 0, which also avoids dividing by zero.
    return count == 0 ? 0 : nearest_index(red / count, green / count, blue / count);
}

IndexedPicture in_game_palette(const IndexedImage& image)
{
    static const Bytes palette = palette_bytes(game_palette());
    return {image.width, image.height, image.cells, palette};
}

} // namespace

bitmap_index add_bitmap(GameData& data, std::string_view name, const IndexedImage& image, int flags, int frame)
{
    std::vector<PigBitmap>& bitmaps = data.pig.bitmaps;
    // Frames of one clip share a name, so only the same name with the same frame number clashes.
    check_name(name, PIG_NAME_SIZE, std::ranges::any_of(bitmaps, [&](const PigBitmap& other) {
                   return other.name == name && other.frame == frame;
               }));
    // The new bitmap's number is the size plus one, and that number has to stay below
    // MAX_BITMAP_FILES.
    require(bitmaps.size() + 1 < MAX_BITMAP_FILES, name, "too many bitmaps");
    // Only the runs of clear pixels make coding worth while.
    if (has_clear_pixels(image))
        flags |= BMF_TRANSPARENT | BMF_RLE;
    bitmaps.push_back({.name = std::string(name),
                       .frame = frame,
                       .width = image.width,
                       .height = image.height,
                       .flags = flags,
                       .avg_color = average_color(image),
                       .pixels = image.cells});
    // Taken after the bitmap is in, so the first one gets 1 and number 5 is at index 4 of the
    // list.
    return static_cast<bitmap_index>(bitmaps.size());
}

vclip add_frames(GameData& data, std::string_view name, const Animation& frames, fix play_time, int flags)
{
    // An empty animation must stop here, before the division by its count.
    require(!frames.empty() && frames.size() <= MAX_VCLIP_FRAMES, name, "no frames, or too many");
    const int count = static_cast<int>(frames.size());
    vclip clip{.play_time = play_time, .num_frames = count, .frame_time = play_time / count};
    for (int frame = 0; frame < count; ++frame)
        clip.frames[frame] = add_bitmap(data, name, quantize(frames[frame]), flags, frame);
    return clip;
}

int add_object_bitmap(GameData& data, bitmap_index bitmap)
{
    require(data.object_bitmap_count < MAX_OBJ_BITMAPS, "ObjBitmaps", "too many model textures");
    data.tables.ObjBitmaps[data.object_bitmap_count] = bitmap;
    // The entry just filled is the count before it goes up.
    return data.object_bitmap_count++;
}

void add_sound(GameData& data, int sound_number, std::string_view name, Bytes samples)
{
    check_name(name, PIG_NAME_SIZE, has_name(data.pig.sounds, name));
    // The call to at also refuses a number outside the table, before anything has changed.
    require(data.tables.Sounds.at(sound_number) == NO_SOUND_SAMPLE, name, "the sound number is taken");
    // The size before the append is the new sample's number: with 3 stored, this one gets 3.
    data.tables.Sounds[sound_number] = static_cast<std::uint8_t>(data.pig.sounds.size());
    // This table holds sound numbers, not sample numbers: the sound stands for itself.
    data.tables.AltSounds[sound_number] = static_cast<std::uint8_t>(sound_number);
    data.pig.sounds.push_back({.name = std::string(name), .samples = std::move(samples)});
}

void add_file(GameData& data, std::string_view name, Bytes contents)
{
    check_name(name, LONGEST_FILE_NAME, has_name(data.archive, name));
    data.archive.push_back({std::string(name), std::move(contents)});
}

void add_text_file(GameData& data, std::string_view name, std::string_view text)
{
    add_file(data, name, Bytes(text.begin(), text.end()));
}

void add_pcx(GameData& data, std::string_view name, const IndexedImage& image)
{
    add_file(data, name, write_pcx(in_game_palette(image)));
}

void add_iff(GameData& data, std::string_view name, const IndexedImage& image)
{
    add_file(data, name, write_iff(in_game_palette(image), TRANSPARENT_COLOR));
}

Bytes hog_file(const GameData& data)
{
    // Any other size works too, but is logged as unknown.
    constexpr auto FULL_EDITION_SIZES = std::to_array<std::size_t>({6856183, 7261423});
    constexpr std::size_t MAC_EDITION_SIZE = 7456179;
    std::vector<ArchiveFile> files = data.archive;
    files.push_back({"padding.bin", {}});
    // Measured with the empty padding entry in place, so the entry's own overhead is already
    // counted when its length is worked out.
    const std::size_t size = write_hog(files).size();
    // The search needs the sizes in rising order. An archive of 7000000 bytes goes up to the
    // second one, so the padding gets 261423 bytes. At exactly the Mac size the empty entry is
    // dropped instead, which makes the file shorter.
    if (const auto fit = std::ranges::lower_bound(FULL_EDITION_SIZES, size); fit != FULL_EDITION_SIZES.end())
        files.back().data.resize(*fit - size);
    else if (size == MAC_EDITION_SIZE)
        files.pop_back();
    return write_hog(files);
}

Bytes pig_file(const GameData& data)
{
    Bytes file = write_pig(data.tables, data.pig);
    // The zeros follow all the data, so no offset in the file moves. The size is looked up again
    // after each byte, since the next one could belong to another edition too.
    while (pig_variant_of_size(std::ssize(file)) != pig_variant::standard)
        file.push_back(0);
    return file;
}

} // namespace datagen
