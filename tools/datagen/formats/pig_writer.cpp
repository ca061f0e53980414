/*
 * Grows two streams side by side, a directory of headers and the data they point to, and joins
 * them at the end. Each offset is the data stream's size before its bytes are added, so it counts
 * from the end of the headers and holds wherever the directory is placed. A full PIG puts the
 * tables and the substitutes ahead of that block and starts with the block's position.
 */
#include "datagen/formats/pig_writer.h"

#include "datagen/formats/field_writer.h"
#include "datagen/formats/rle_writer.h"
#include "game/assets/pig_format.h"
#include "game/assets/table_layout.h"

#include <stdexcept>

namespace datagen {

namespace {

constexpr int MAX_WIDTH = 511;
constexpr int MAX_HEIGHT = 255;

void require(bool condition, const std::string& name, const char* problem)
{
    if (!condition)
        throw std::invalid_argument("PIG entry \"" + name + "\" " + problem);
}

// Nothing for a bitmap that stays raw: also when a row is too long for its size byte, or coding saves no room.
std::optional<Bytes> run_length_block(const PigBitmap& bitmap)
{
    // A finished block is taken as it is, whether or not it is smaller or BMF_RLE is set.
    if (!bitmap.coded.empty())
        return bitmap.coded;
    if (!(bitmap.flags & BMF_RLE))
        return std::nullopt;
    const RleBlock block = write_rle(bitmap.pixels, bitmap.width);
    return !block.big && block.bytes.size() < bitmap.pixels.size() ? std::optional(block.bytes) : std::nullopt;
}

void write_bitmap(ByteWriter& directory, ByteWriter& data, const PigBitmap& bitmap)
{
    require(bitmap.name.size() <= PIG_NAME_SIZE, bitmap.name, "has too long a name");
    require(bitmap.frame <= DBM_FRAME_MASK, bitmap.name, "has too many frames");
    require(bitmap.width <= MAX_WIDTH && bitmap.height <= MAX_HEIGHT, bitmap.name, "is too large");
    require(std::ssize(bitmap.pixels) == bitmap.width * bitmap.height, bitmap.name, "has the wrong number of pixels");

    const std::optional<Bytes> coded = run_length_block(bitmap);
    directory.text(bitmap.name, PIG_NAME_SIZE);
    // A width of 320 sets DBM_WIDE here and leaves 64 for the width byte below.
    directory.u8((bitmap.frame >= 0 ? DBM_IS_FRAME | bitmap.frame : 0) | (bitmap.width > 255 ? DBM_WIDE : 0));
    directory.u8(bitmap.width);
    directory.u8(bitmap.height);
    // BMF_RLE tells what was stored, not what was asked for; set over raw pixels, it would have
    // them decoded as runs.
    directory.u8((bitmap.flags & PIG_BITMAP_FLAGS & ~BMF_RLE) | (coded ? BMF_RLE : 0));
    directory.u8(bitmap.avg_color);
    directory.u32(data.size());
    data.bytes(coded ? *coded : bitmap.pixels);
}

void write_sound(ByteWriter& directory, ByteWriter& data, const PigSound& sound)
{
    require(sound.name.size() <= PIG_NAME_SIZE, sound.name, "has too long a name");
    directory.text(sound.name, PIG_NAME_SIZE);
    // Two 4-bit samples share a byte, so 1000 compressed bytes give a length of 2000, and the next
    // field has the 1000 stored.
    directory.u32(sound.samples.size() * (sound.compressed ? 2 : 1));
    directory.u32(sound.samples.size());
    directory.u32(data.size());
    data.bytes(sound.samples);
}

} // namespace

Bytes write_table_block(const GameTables& tables, bool mac_edition)
{
    ByteWriter out;
    FieldWriter fields(out);
    GameTables copy = tables; // the layout also serves for reading, so it takes nothing const
    table_layout::table_block(fields, copy, mac_edition);
    return out.to_bytes();
}

Bytes write_pig_directory(const PigContents& contents)
{
    ByteWriter directory;
    ByteWriter data;
    directory.u32(contents.bitmaps.size());
    directory.u32(contents.sounds.size());
    for (const PigBitmap& bitmap : contents.bitmaps)
        write_bitmap(directory, data, bitmap);
    for (const PigSound& sound : contents.sounds)
        write_sound(directory, data, sound);
    directory.bytes(data.view());
    return directory.to_bytes();
}

Bytes write_pig(const GameTables& tables, const PigContents& contents, bool mac_edition)
{
    ByteWriter out;
    out.u32(0);
    out.bytes(write_table_block(tables, mac_edition));
    for (std::size_t i = 0; i < MAX_BITMAP_FILES; ++i)
        out.u16(i < contents.lowmem_substitutes.size() ? contents.lowmem_substitutes[i] : i);
    // Must come before the directory is added, while the size is still the directory's position.
    out.patch_u32(0, out.size());
    out.bytes(write_pig_directory(contents));
    return out.to_bytes();
}

} // namespace datagen
