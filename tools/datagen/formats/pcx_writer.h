// Writes PCX pictures of 256 colours, plain or scrambled. docs/formats.md has the layout.
#pragma once

#include "datagen/formats/indexed_picture.h"

namespace datagen {

Bytes write_pcx(const IndexedPicture& picture);

// Turns a PCX file back to front under a key that starts at the seed and rises by one with each byte.
Bytes scramble_pcx(ByteView file, std::uint8_t seed);

} // namespace datagen
