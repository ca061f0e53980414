// The black-and-white-ships option of network games: two ship colours that are hard to tell from others
// are repainted as their textures are uploaded, and the blue ship gets markings on its wings.
#pragma once

#include <cstdint>
#include <span>

#include "engine/graphics/bitmap.h"

// Repaints the pixels of `expanded` if `coded`, the block that they were decoded from, is one of those textures.
void recolor_ship_texture(std::span<const std::uint8_t> coded, const gr_bm& expanded);
