// Writes font files, 1-bit or in colour, proportional or of fixed width.
#pragma once

#include "engine/graphics/palette.h"
#include "engine/util/byte_stream.h"

#include <optional>
#include <vector>

namespace datagen {

struct FontGlyph {
    int width = 0;
    // A byte for each pixel, row by row: in a colour font a palette index (255 is see-through), otherwise nonzero
    // for ink.
    Bytes pixels;
};

struct KerningPair {
    std::uint8_t first = 0; // character codes
    std::uint8_t second = 0;
    std::uint8_t spacing = 0; // takes the place of the first one's width
};

struct FontFile {
    int width = 0; // of every glyph, or nominal when proportional
    int height = 0;
    int baseline = 0;
    bool proportional = true;
    int first_char = ' ';
    std::vector<FontGlyph> glyphs{};
    std::vector<KerningPair> kerning{};
    std::optional<Palette> palette{}; // makes it a colour font
};

// Throws std::invalid_argument for a glyph of the wrong size.
Bytes write_font(const FontFile& font);

} // namespace datagen
