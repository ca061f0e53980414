/*
 * Builds the whole picture in memory: a file header, an info header, 256 palette entries of four
 * bytes each, then the pixel rows.
 */
#include "datagen/formats/bmp_writer.h"

namespace datagen {

Bytes write_bmp(const IndexedPicture& picture)
{
    constexpr int FILE_HEADER_SIZE = 14;
    constexpr int INFO_HEADER_SIZE = 40;
    constexpr int COLORS = 256;
    constexpr int PIXELS_OFFSET = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * COLORS;
    // BMP rows end on a multiple of four bytes: a width of 5 gives 8, and a width of 8 stays 8.
    const int row_size = (picture.width + 3) / 4 * 4;

    ByteWriter out;
    out.bytes(bytes_of("BM"));
    out.i32(PIXELS_OFFSET + row_size * picture.height);
    out.i32(0);
    out.i32(PIXELS_OFFSET);
    out.i32(INFO_HEADER_SIZE);
    out.i32(picture.width);
    out.i32(picture.height);
    out.i16(1);   // planes
    out.i16(8);   // bits a pixel
    out.fill(24); // no compression, no resolution, all colours used

    ByteWriter palette;
    write_wide_palette(palette, picture.palette);
    for (int index = 0; index < COLORS; ++index) {
        // A BMP palette entry holds blue, green, red and a zero byte.
        for (const int channel : {2, 1, 0})
            out.u8(palette.view()[3 * index + channel]);
        out.u8(0);
    }
    // The height in the header is positive, which means that the bottom row comes first.
    for (int y = picture.height - 1; y >= 0; --y) {
        out.bytes(picture.row(y));
        out.fill(row_size - picture.width);
    }
    return out.to_bytes();
}

} // namespace datagen
