/*
 * Puts the entries one after another without a count or an index, so each length is what leads to
 * the next entry.
 */
#include "datagen/formats/hog_writer.h"

#include <stdexcept>

Bytes datagen::write_hog(std::span<const ArchiveFile> files)
{
    ByteWriter out;
    out.bytes(bytes_of("DHF"));
    for (const ArchiveFile& file : files) {
        if (file.name.size() >= HOG_NAME_SIZE)
            throw std::invalid_argument("the name " + file.name + " is too long for an archive");
        out.text(file.name, HOG_NAME_SIZE);
        out.u32(std::ssize(file.data));
        out.bytes(file.data);
    }
    return out.to_bytes();
}
