// Lines of text in Keldran's typeface as shapes, to be painted into pictures.
#pragma once

#include "datagen/lettering/alphabet.h"

#include <string_view>

namespace datagen {

// Widely spaced capitals of this height, for captions.
LetterStyle caption_style(float height);

// The position is the top left of the line, or the middle of its top edge.
Shape lettering(std::string_view text, Vec2 top_left, const LetterStyle& style);
Shape centred_lettering(std::string_view text, Vec2 top_middle, const LetterStyle& style);

} // namespace datagen
