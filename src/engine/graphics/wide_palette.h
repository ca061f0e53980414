// Picture files store eight bits for each colour channel, where the game keeps six.
#pragma once

#include "engine/graphics/palette.h"
#include "engine/util/byte_stream.h"

inline void read_wide_palette(ByteReader& in, std::span<PaletteColor> colors)
{
    const auto channel = [&in] { return static_cast<std::uint8_t>(in.u8() >> 2); };
    for (PaletteColor& color : colors)
        color = {channel(), channel(), channel()};
}
