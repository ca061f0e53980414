// True-colour pictures with coverage, flat drawing on them, and their conversion to the game palette.
#pragma once

#include "datagen/paint/color.h"
#include "datagen/paint/grid.h"
#include "datagen/paint/shape.h"

#include <cstdint>

namespace datagen {

struct Pixel {
    Color color;
    float alpha = 1;
};

constexpr Pixel CLEAR{BLACK, 0};

using Image = Grid<Pixel>;
using IndexedImage = Grid<std::uint8_t>;
using Animation = std::vector<Image>;

// The frames frame_at(time) of a loop: the time runs from 0 to just short of 1.
Animation animate(int frames, const std::function<Image(float)>& frame_at);

// Each square of factor x factor pixels becomes one.
Image shrunk(const Image& image, int factor);

void draw(Image& target, const Image& source, int left, int top);
void fill(Image& image, const Shape& shape, Color color, float opacity = 1);

// Adds light: all of it inside the shape, fading to none `reach` pixels outside. Coverage does not change.
void glow(Image& image, const Shape& shape, Color light, float reach);

// Pixels less than half covered become TRANSPARENT_COLOR. A dither of 0 gives flat bands, 1 the smoothest shading.
IndexedImage quantize(const Image& image, float dither = 0.55F);

} // namespace datagen
