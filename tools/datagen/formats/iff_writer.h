// Writes chunky IFF pictures, and animations whose later frames are changes to the frame before.
// docs/formats.md has the layout.
#pragma once

#include "datagen/formats/indexed_picture.h"

#include <optional>

namespace datagen {

Bytes write_iff(const IndexedPicture& picture, std::optional<std::uint8_t> transparent_color = std::nullopt);

// The frames have one size, and the first one's palette.
Bytes write_iff_animation(std::span<const IndexedPicture> frames,
                          std::optional<std::uint8_t> transparent_color = std::nullopt);

} // namespace datagen
