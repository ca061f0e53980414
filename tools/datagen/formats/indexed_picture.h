// A picture of palette indices, as the picture writers take it. It owns nothing.
#pragma once

#include "engine/util/byte_stream.h"

namespace datagen {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    ByteView pixels;  // row after row
    ByteView palette; // red, green and blue of each entry in turn, from 0 to 63

    ByteView row(int y) const { return pixels.subspan(static_cast<std::size_t>(y) * width, width); }
};

// The files hold eight bits for each channel. Repeating the top bits makes 63 a full 255.
inline void write_wide_palette(ByteWriter& out, ByteView palette)
{
    constexpr std::size_t FULL_SIZE = 768;
    for (const std::uint8_t value : palette)
        out.u8(value << 2 | value >> 4);
    out.fill(FULL_SIZE - palette.size());
}

} // namespace datagen
