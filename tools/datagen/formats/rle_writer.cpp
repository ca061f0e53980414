/*
 * Codes a bitmap through one shared loop, to which each writer hands its own way of coding a row.
 * The first kind of ship texture has its fingerprint in the sizes of the top coded rows, the
 * second in the first coded bytes of the top row.
 */
#include "datagen/formats/rle_writer.h"

#include <algorithm>
#include <stdexcept>

namespace datagen {
namespace {

constexpr int SHIP_TEXTURE_SIZE = 64;
constexpr std::uint8_t RUN_OF_ONE = RLE_END_OF_ROW + 1;

// Writes pixels as runs of one, which take a byte more, until the row has the size asked for.
void encode_row_to_size(ByteView row, int size, Bytes& out)
{
    const auto needs_run = [](std::uint8_t pixel) { return pixel >= RLE_END_OF_ROW; };
    // The plain size is a byte for each pixel, one more for each that needs a run, and the row's
    // end. 64 low pixels and a size of 70 leave 5 to spare, so five of them get a run.
    auto spare = size - (std::ssize(row) + std::ranges::count_if(row, needs_run) + 1);
    if (spare < 0)
        throw std::invalid_argument("a ship texture's top rows have too many colours from 0xE0 up");
    for (const std::uint8_t pixel : row) {
        // The order matters: a pixel that needs its run anyway must not use up a spare one.
        if (needs_run(pixel) || spare-- > 0)
            out.push_back(RUN_OF_ONE);
        out.push_back(pixel);
    }
    out.push_back(RLE_END_OF_ROW);
}

// encode_row(y, pixels, out) appends one coded row.
RleBlock encode_rows(ByteView pixels, int width, const auto& encode_row)
{
    RleBlockBuilder builder;
    for (std::size_t y = 0; y < pixels.size() / width; ++y) {
        encode_row(y, pixels.subspan(y * width, width), builder.rows);
        builder.end_row();
    }
    return builder.finish();
}

} // namespace

RleBlock write_rle(ByteView pixels, int width)
{
    return encode_rows(pixels, width, [](std::size_t, ByteView row, Bytes& out) { gr_rle_encode(row, out); });
}

RleBlock write_rle_ship_tex1(ByteView pixels, const ShipFingerprint& fingerprint)
{
    return encode_rows(pixels, SHIP_TEXTURE_SIZE, [&](std::size_t y, ByteView row, Bytes& out) {
        if (y < fingerprint.size())
            encode_row_to_size(row, fingerprint[y], out);
        else
            gr_rle_encode(row, out);
    });
}

RleBlock write_rle_ship_tex2(ByteView pixels, const ShipFingerprint& fingerprint)
{
    return encode_rows(pixels, SHIP_TEXTURE_SIZE, [&](std::size_t y, ByteView row, Bytes& out) {
        if (y == 0) {
            out.insert(out.end(), fingerprint.begin(), fingerprint.end());
            // Each pair of fingerprint bytes codes one pixel, so eight bytes replace four pixels
            // and the row keeps its width.
            row = row.subspan(fingerprint.size() / 2);
        }
        gr_rle_encode(row, out);
    });
}

} // namespace datagen
