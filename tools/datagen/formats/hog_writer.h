// Writes HOG archives: "DHF", then for each file a zero-padded 13-byte name, a 32-bit length and the data.
#pragma once

#include "engine/util/byte_stream.h"

#include <span>
#include <string>

namespace datagen {

struct ArchiveFile {
    std::string name; // at most 12 characters
    Bytes data;
};

constexpr std::size_t HOG_ENTRY_HEADER_SIZE = 17;

Bytes write_hog(std::span<const ArchiveFile> files);

} // namespace datagen
