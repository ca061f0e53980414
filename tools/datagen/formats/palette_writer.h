// Writes palette files: 256 six-bit colours, then what each becomes at each of 34 light levels.
#pragma once

#include "engine/graphics/palette.h"
#include "engine/util/byte_stream.h"

namespace datagen {

using FadeTable = std::array<ColorMap, FADE_LEVELS>;

// The 768 bytes that palette files and colour fonts share.
Bytes palette_bytes(const Palette& palette);
Bytes write_palette_file(const Palette& palette, const FadeTable& fade_table);

} // namespace datagen
