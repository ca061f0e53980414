// Writes HOG archives: "DHF", then for each file a zero-padded 13-byte name, a 32-bit length and the data.
#pragma once

#include "engine/util/byte_stream.h"

#include <span>
#include <string>

namespace datagen {

// The name field holds its terminating zero.
constexpr std::size_t HOG_NAME_SIZE = 13;
constexpr std::size_t HOG_ENTRY_HEADER_SIZE = HOG_NAME_SIZE + 4;

struct ArchiveFile {
    std::string name; // at most HOG_NAME_SIZE - 1 characters
    Bytes data;
};

// Throws std::invalid_argument for a name that is too long.
Bytes write_hog(std::span<const ArchiveFile> files);

} // namespace datagen
