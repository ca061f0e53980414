/*
 * Reads the PIG file at start-up and serves later requests for its data. The whole file is loaded
 * once to find the edition, the tables and the directory, whose entries go into the registries
 * with absolute offsets. That copy is then dropped, while Piggy_fp stays open for read_from_pig.
 * The edition, worked out from the file's size, has to be set first, as it decides where the
 * tables come from and how the directory is read.
 */
#include "game/assets/pig_file.h"

#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "game/assets/bitmap_cache.h"
#include "game/assets/custom.h"
#include "game/assets/definitions/definitions.h"
#include "game/assets/registry.h"
#include "game/assets/table_checks.h"
#include "game/assets/table_layout.h"

pig_variant Pig_edition = pig_variant::standard;
bool MacPig = false;
bool PCSharePig = false;
bool HiresGFXAvailable = false;

namespace {

constexpr int MAC_SCREEN_WIDTH = 640;
constexpr int MAC_SCREEN_HEIGHT = 480;

// Lets the cache hold every bitmap at once, although one that ends exactly at its end counts as not fitting.
constexpr int CACHE_SPARE_BYTES = 16;

File Piggy_fp;
// Stays 0 while no PIG file is loaded, so pig_holds then refuses any request for a byte or more.
std::int64_t pig_length = 0;

// The three flags follow from the edition and are set together here so that they cannot disagree
// with it.
void set_edition(pig_variant edition)
{
    Pig_edition = edition;
    MacPig = edition == pig_variant::mac || edition == pig_variant::mac_demo;
    PCSharePig = edition == pig_variant::shareware;
    HiresGFXAvailable = MacPig;
}

// The order matters: the shareware edition never looks for definition files, and elsewhere they
// win over the table block unless nobm is set. An early edition that gets past both tests has
// nothing left to read.
TableSource choose_table_source()
{
    if (PCSharePig)
        return TableSource::shareware_definitions;
    if (!GameArg.nobm && table_definitions_exist())
        return TableSource::definitions;
    if (Pig_edition == pig_variant::early)
        Error("This edition of %s holds no tables, and needs BITMAPS.TBL or BITMAPS.BIN", PIG_FILE_NAME);
    return TableSource::table_block;
}

void properties_read_cmp(FieldReader& in)
{
    GameTables tables;
    // The layout differs for the Mac editions, so set_edition must have run.
    table_layout::table_block(in, tables, MacPig);
    install_tables(tables);
}

// The list may be shorter than GameBitmapXlat. It ends at the directory or at the end of the data,
// and the entries after that keep their values.
void read_substitutes(FieldReader& in, std::size_t directory_start)
{
    for (bitmap_index& substitute : GameBitmapXlat) {
        if (in.bytes().at_end() || in.bytes().position() == directory_start)
            return;
        const auto stored = static_cast<bitmap_index>(in.read(Field::int16));
        if (stored >= MAX_BITMAP_FILES)
            Error("%s names bitmap %d as a low-memory substitute", PIG_FILE_NAME, stored);
        substitute = stored;
    }
}

// The header has no room for the size of the Mac editions' full-screen pictures, so their names stand for it.
void enlarge_mac_picture(DiskBitmapHeader& header)
{
    const auto is_named = [&](std::string_view start) { return d_strnicmp(header.name, start, start.size()) == 0; };
    const bool fills_screen = is_named("cockpit") || is_named("rearview");
    if (!fills_screen && !is_named("status"))
        return;
    header.width = MAC_SCREEN_WIDTH;
    // A status picture gets only the new width and keeps the height from its header.
    if (fills_screen)
        header.height = MAC_SCREEN_HEIGHT;
    if (header.flags & BMF_RLE)
        header.flags |= BMF_RLE_BIG;
}

// Directory offsets count from the data area: with that at byte 1000, an offset of 24 gives 1024.
std::int64_t absolute_offset(std::int64_t data_area, int offset, const char* name)
{
    if (offset < 0)
        Error("%s places <%s> outside its data", PIG_FILE_NAME, name);
    return data_area + offset;
}

// Registers the bitmap without pixels, marked as paged out. The flags from its header are kept
// apart in GameBitmapFlags, and the offset tells where the pixels lie.
void register_pig_bitmap(DiskBitmapHeader header, std::int64_t data_area)
{
    if (MacPig)
        enlarge_mac_picture(header);
    gr_bm bm = gr_create_bitmap_raw(header.width, header.height, nullptr);
    bm.flags = BMF_PAGED_OUT;
    bm.avg_color = header.avg_color;
    const bitmap_index index = piggy_register_bitmap(bm, header.registered_name(), true);
    GameBitmapFlags[index] = header.flags;
    GameBitmapOffset[index] = absolute_offset(data_area, header.offset, header.name.c_str());
}

// Returns the number of bytes that the sound takes in the file.
int register_pig_sound(const DiskSoundHeader& header, std::int64_t data_area)
{
    const std::int64_t offset = absolute_offset(data_area, header.offset, header.name.c_str());
    // Shareware sounds are compressed: 8000 samples stored in 3000 bytes take 3000 there, but 8000
    // in other editions.
    const int stored_size = PCSharePig ? header.data_length : header.length;
    // The length needs its own test, since for shareware pig_holds sees only the stored size.
    if (header.length < 0 || !pig_holds(offset, stored_size))
        Error("Sound <%s> lies outside %s", header.name.c_str(), PIG_FILE_NAME);
    digi_sound sound;
    sound.length = header.length;
    const int index = piggy_register_sound(sound, header.name);
    SoundOffset[index] = offset;
    SoundStoredSize[index] = stored_size;
    return stored_size;
}

// Returns the number of bytes of the data area that are left for the bitmaps.
std::int64_t read_directory(FieldReader& in)
{
    int bitmap_count = 0;
    int sound_count = 0;
    // Bitmaps already registered use up part of the limit.
    in.count(bitmap_count, MAX_BITMAP_FILES - Num_bitmap_files, "bitmaps");
    in.count(sound_count, MAX_SOUNDS, "sounds");
    // Worked out before any header is read, because registering needs it. If the counts end at
    // byte 100, 2 bitmaps and 1 sound give 100 + 34 + 20 = 154.
    const std::int64_t data_area = static_cast<std::int64_t>(in.bytes().position()) +
                                   bitmap_count * PIG_BITMAP_HEADER_SIZE + sound_count * PIG_SOUND_HEADER_SIZE;

    for (int i = 0; i < bitmap_count; ++i)
        register_pig_bitmap(DiskBitmapHeader_read(in), data_area);

    std::int64_t bitmap_bytes = pig_length - data_area;
    // The Mac editions' sound headers are not read, so their sounds remain counted in the bitmaps'
    // share.
    if (!MacPig) {
        for (int i = 0; i < sound_count; ++i)
            bitmap_bytes -= register_pig_sound(DiskSoundHeader_read(in), data_area);
    }
    // Sounds that share bytes are subtracted more than once, which could take the result below
    // zero.
    return std::max<std::int64_t>(bitmap_bytes, 0);
}

TableSource read_pig(ByteView contents)
{
    pig_length = std::ssize(contents);
    set_edition(pig_variant_of_size(pig_length));
    const TableSource source = choose_table_source();

    FieldReader in(contents, PIG_FILE_NAME);
    const bool starts_with_directory = PCSharePig || Pig_edition == pig_variant::early;
    // Where there is no leading offset, the directory starts at byte 0.
    const std::size_t directory_start = starts_with_directory ? 0 : static_cast<unsigned>(in.read(Field::int32));
    if (source == TableSource::table_block) {
        properties_read_cmp(in);
        read_substitutes(in, directory_start);
    }
    // Needed even after the table block was read, and more so when it was passed over for
    // definitions.
    in.bytes().seek(directory_start);
    open_bitmap_cache(read_directory(in) + CACHE_SPARE_BYTES);

    // Tables from definitions are not read yet at this point, so only a table block can be
    // checked.
    if (source == TableSource::table_block) {
        if (const std::string fault = tables_fault(); !fault.empty())
            Error("%s: %s", PIG_FILE_NAME, fault.c_str());
    }
    return source;
}

} // namespace

TableSource properties_init()
{
    open_registries();
    Piggy_fp = open_read_unbuffered(PIG_FILE_NAME);
    // Without a PIG file the definitions have to supply everything, and the edition counts as
    // standard.
    if (!Piggy_fp) {
        if (!table_definitions_exist())
            Error("Cannot find keldran.pig or BITMAPS.TBL");
        set_edition(pig_variant::standard);
        return TableSource::definitions;
    }
    const std::optional<Bytes> contents = read_whole_file(PIG_FILE_NAME);
    if (!contents)
        Error("Cannot read %s: %s", PIG_FILE_NAME, last_file_error());
    return read_pig(*contents);
}

// The end may touch the end of the file: of 1000 bytes, 10 at offset 990 fit and 11 do not.
bool pig_holds(std::int64_t offset, std::int64_t size)
{
    return offset >= 0 && size >= 0 && offset + size <= pig_length;
}

// Fills the whole span or returns false, also when no file is open. Each call seeks first, so
// requests may come in any order.
bool read_from_pig(std::int64_t offset, std::span<std::uint8_t> destination)
{
    return Piggy_fp && PHYSFS_seek(Piggy_fp.get(), offset) != 0 && read_bytes(Piggy_fp, destination);
}

// Pig_edition and its flags keep their values until the next properties_init.
void piggy_close()
{
    custom_close();
    Piggy_fp.reset();
    pig_length = 0;
    close_registries();
    close_bitmap_cache();
}
