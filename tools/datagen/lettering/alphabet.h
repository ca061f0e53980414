// Keldran's typeface: every printable character as a few strokes of a pen, at any size and weight.
#pragma once

#include "datagen/paint/shape.h"

namespace datagen {

// In pixels. With whole numbers, upright and level strokes fall exactly on the pixels.
struct LetterStyle {
    float height = 14; // of a capital
    float width = 11;  // of an ordinary capital
    float pen = 2;
    float rounding = 3; // how far from a corner its curve begins
    float gap = 2;      // between letters
};

// The top left of a capital's ink is at the origin.
struct Letter {
    std::vector<Shape> strokes; // none for a blank
    float width = 0;            // without the gap

    float distance(Vec2 position) const;
};

// Throws std::out_of_range for a character outside printable ASCII.
Letter letter(char character, const LetterStyle& style);

} // namespace datagen
