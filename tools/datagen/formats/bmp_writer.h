// Writes uncompressed BMP pictures of 256 colours.
#pragma once

#include "datagen/formats/indexed_picture.h"

namespace datagen {

Bytes write_bmp(const IndexedPicture& picture);

} // namespace datagen
