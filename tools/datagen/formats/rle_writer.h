// Run-length codes bitmaps for the data files, and the ship textures that must carry a fingerprint.
#pragma once

#include "engine/graphics/rle.h"
#include "engine/graphics/ship_fingerprints.h"
#include "engine/util/byte_stream.h"

namespace datagen {

// `pixels` is rows of `width`. The block may be larger than they are; its `big` asks for BMF_RLE_BIG.
RleBlock write_rle(ByteView pixels, int width);

// Codes a 64 x 64 texture so that it carries blackship_tex1 or whiteship_tex1. No pixel changes, but each of the top
// eight rows needs at least six colours below 0xE0; otherwise this throws std::invalid_argument.
RleBlock write_rle_ship_tex1(ByteView pixels, const ShipFingerprint& fingerprint);
// The same for blackship_tex2 or whiteship_tex2. The first four pixels of the top row become colours 0 and 1.
RleBlock write_rle_ship_tex2(ByteView pixels, const ShipFingerprint& fingerprint);

} // namespace datagen
