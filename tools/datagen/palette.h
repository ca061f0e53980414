// The game's 256 colours and the table that darkens them.
// All of it is integer arithmetic, so an index found here may go into the game tables.
#pragma once

#include "datagen/formats/palette_writer.h"

namespace datagen {

const Palette& game_palette();

// The visible entry that looks most like a colour of six-bit channels. Values out of range are clamped.
std::uint8_t nearest_index(int r, int g, int b);

// From level 0, which is black, to level 31 and above, which change nothing.
FadeTable fade_table();

} // namespace datagen
