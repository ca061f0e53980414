/*
 * Turns each colour into its red, green and blue bytes in index order; a palette file is those
 * bytes followed by the fade table's maps, level after level.
 */
#include "datagen/formats/palette_writer.h"

namespace datagen {

Bytes palette_bytes(const Palette& palette)
{
    Bytes bytes;
    for (const PaletteColor color : palette)
        bytes.insert(bytes.end(), {color.r, color.g, color.b});
    return bytes;
}

Bytes write_palette_file(const Palette& palette, const FadeTable& fade_table)
{
    ByteWriter out;
    out.bytes(palette_bytes(palette));
    for (const ColorMap& level : fade_table)
        out.bytes(level);
    return out.to_bytes();
}

} // namespace datagen
