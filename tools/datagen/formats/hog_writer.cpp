#include "datagen/formats/hog_writer.h"

#include "engine/util/error.h"

Bytes datagen::write_hog(std::span<const ArchiveFile> files)
{
    constexpr std::size_t NAME_FIELD = 13;
    ByteWriter out;
    out.bytes(bytes_of("DHF"));
    for (const ArchiveFile& file : files) {
        if (file.name.size() >= NAME_FIELD)
            Error("The name %s is too long for an archive", file.name.c_str());
        out.text(file.name, NAME_FIELD);
        out.u32(std::ssize(file.data));
        out.bytes(file.data);
    }
    return out.to_bytes();
}
