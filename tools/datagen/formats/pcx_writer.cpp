/*
 * Builds a PCX file in one pass: a 128-byte header, each row run-length coded by itself, then a
 * mark and the palette. Scrambling takes a finished file and adds one byte.
 */
#include "datagen/formats/pcx_writer.h"

#include <algorithm>

namespace datagen {
namespace {

constexpr std::size_t HEADER_SIZE = 128;
constexpr std::uint8_t RUN_MARK = 0xC0;
constexpr std::size_t LONGEST_RUN = 63;
constexpr std::uint8_t PALETTE_MARK = 12;

void write_header(ByteWriter& out, const IndexedPicture& picture)
{
    constexpr int DOTS_PER_INCH = 72;
    out.u8(10); // manufacturer
    out.u8(5);  // version
    out.u8(1);  // run-length coded
    out.u8(8);  // bits per pixel
    out.i16(0);
    out.i16(0);
    out.i16(picture.width - 1);
    out.i16(picture.height - 1);
    out.i16(DOTS_PER_INCH);
    out.i16(DOTS_PER_INCH);
    out.fill(49);           // a map for 16 colours, and a reserved byte
    out.u8(1);              // planes
    out.i16(picture.width); // bytes per line
    out.fill(HEADER_SIZE - out.size());
}

void write_row(ByteWriter& out, ByteView row)
{
    while (!row.empty()) {
        std::size_t count = 1;
        // 100 equal pixels become a run of 63 and one of 37, as the count has only six bits beside
        // the mark.
        while (count < std::min(row.size(), LONGEST_RUN) && row[count] == row[0])
            ++count;
        // A lone pixel from 0xC0 up would be read as a count, so it also goes out as a run of one.
        if (count > 1 || row[0] >= RUN_MARK)
            out.u8(RUN_MARK | static_cast<int>(count));
        out.u8(row[0]);
        row = row.subspan(count);
    }
}

} // namespace

Bytes write_pcx(const IndexedPicture& picture)
{
    ByteWriter out;
    write_header(out, picture);
    for (int y = 0; y < picture.height; ++y)
        write_row(out, picture.row(y));
    out.u8(PALETTE_MARK);
    write_wide_palette(out, picture.palette);
    return out.to_bytes();
}

Bytes scramble_pcx(ByteView file, std::uint8_t seed)
{
    Bytes stored(file.begin(), file.end());
    std::uint8_t key = seed;
    for (std::uint8_t& byte : stored)
        byte ^= key++;
    // The key has to run before the turn: the file's first byte gets the seed as its key and ends
    // up next to the seed itself.
    std::ranges::reverse(stored);
    stored.push_back(seed);
    return stored;
}

} // namespace datagen
