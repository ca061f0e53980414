/*
 * Collects the glyphs, the widths and the kerning pairs in one block, noting where each table
 * starts, and only then writes the header that needs those offsets. The block follows the header,
 * and a colour font's palette comes last.
 */
#include "datagen/formats/font_writer.h"

#include "datagen/formats/palette_writer.h"
#include "engine/graphics/font.h"

#include <stdexcept>

namespace datagen {
namespace {

// Counts from the width field to the kerning offset. The tag and the length before them are left
// out, and the offsets in the header start from the same point.
constexpr std::size_t HEADER_SIZE = 28;
constexpr std::uint8_t END_OF_KERNING = 0xFF;

// A colour font takes a byte for each pixel, others a bit, rounded up to whole bytes: 9 pixels
// take 2.
int row_size(const FontFile& font, int width)
{
    return font.palette ? width : (width + 7) / 8;
}

void write_glyph(ByteWriter& out, const FontFile& font, const FontGlyph& glyph)
{
    // The header gives one width for a font of fixed width, so there a glyph that differs could
    // not be described.
    if (std::ssize(glyph.pixels) != glyph.width * font.height || (!font.proportional && glyph.width != font.width))
        throw std::invalid_argument("a glyph does not have the size of its font");
    if (font.palette) {
        out.bytes(glyph.pixels);
        return;
    }
    for (int y = 0; y < font.height; ++y) {
        Bytes row(row_size(font, glyph.width));
        for (int x = 0; x < glyph.width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (glyph.pixels[y * glyph.width + x] != 0)
                row[x / 8] |= 0x80 >> x % 8;
        }
        out.bytes(row);
    }
}

void write_kerning(ByteWriter& out, const FontFile& font)
{
    for (const KerningPair& pair : font.kerning) {
        // Both characters are stored relative to the font's first one: with a first character of
        // 32, 'A' becomes 33.
        out.u8(pair.first - font.first_char);
        out.u8(pair.second - font.first_char);
        out.u8(pair.spacing);
    }
    out.u8(END_OF_KERNING);
}

} // namespace

Bytes write_font(const FontFile& font)
{
    const bool kerned = !font.kerning.empty();
    ByteWriter block;
    for (const FontGlyph& glyph : font.glyphs)
        write_glyph(block, font, glyph);
    const std::size_t widths_offset = HEADER_SIZE + block.size();
    if (font.proportional) {
        for (const FontGlyph& glyph : font.glyphs)
            block.i16(glyph.width);
    }
    const std::size_t kerning_offset = HEADER_SIZE + block.size();
    if (kerned)
        write_kerning(block, font);

    ByteWriter out;
    out.bytes(bytes_of("QSFN"));
    // The palette is not part of this length.
    out.i32(HEADER_SIZE + block.size());
    out.i16(font.width);
    out.i16(font.height);
    out.i16((font.palette ? FT_COLOR : 0) | (font.proportional ? FT_PROPORTIONAL : 0) | (kerned ? FT_KERNED : 0));
    out.i16(font.baseline);
    out.u8(font.first_char);
    // The last character is inclusive: 95 glyphs from 32 on end at 126.
    out.u8(font.first_char + std::ssize(font.glyphs) - 1);
    out.i16(row_size(font, font.width));
    out.i32(HEADER_SIZE);
    out.i32(0); // no table of pointers to the glyphs
    out.i32(font.proportional ? widths_offset : 0);
    out.i32(kerned ? kerning_offset : 0);
    out.bytes(block.view());
    if (font.palette)
        out.bytes(palette_bytes(*font.palette));
    return out.to_bytes();
}

} // namespace datagen
