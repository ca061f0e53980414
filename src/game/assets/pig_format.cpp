/*
 * Decodes single directory entries, reading the fields in file order. Each call must consume
 * exactly the header size declared in pig_format.h, because read_directory uses those sizes to
 * place the data area.
 */
#include "game/assets/pig_format.h"

#include "engine/util/strutil.h"
#include "game/assets/field_reader.h"

std::string DiskBitmapHeader::registered_name() const
{
    // For dflags 0x43, bit 0x40 marks a frame and the low six bits give 3.
    return dflags & DBM_IS_FRAME ? string_printf("%s#%d", name.c_str(), dflags & DBM_FRAME_MASK) : name.c_str();
}

DiskBitmapHeader DiskBitmapHeader_read(FieldReader& in)
{
    DiskBitmapHeader header;
    in.name(header.name, PIG_NAME_SIZE);
    in.number(Field::byte, header.dflags);
    // A width byte of 64 with DBM_WIDE set means 320 pixels.
    header.width = in.read(Field::byte) + (header.dflags & DBM_WIDE ? 256 : 0);
    header.height = in.read(Field::byte);
    header.flags = in.read(Field::byte) & PIG_BITMAP_FLAGS;
    in.number(Field::byte, header.avg_color);
    header.offset = in.read(Field::int32);
    return header;
}

DiskSoundHeader DiskSoundHeader_read(FieldReader& in)
{
    DiskSoundHeader header;
    in.name(header.name, PIG_NAME_SIZE);
    header.length = in.read(Field::int32);
    header.data_length = in.read(Field::int32);
    header.offset = in.read(Field::int32);
    return header;
}
