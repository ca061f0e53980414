// Packing a font's glyphs into the one bitmap, and so the one texture, that its text is drawn from.
#pragma once

#include <cstdint>
#include <span>

#include "engine/graphics/font.h"

// The bytes that one row of a glyph takes in the font file.
int glyph_row_size(const gr_font& font, int width);

// Fills in `atlas` and `char_bitmaps` from the font's glyphs, which follow each other as in the file.
// The font must not move afterwards.
void ogl_init_font(gr_font& font, std::span<const std::uint8_t> glyphs);
