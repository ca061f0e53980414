// What all full-screen pictures share: their two sizes, and lettering and shading on them.
#pragma once

#include "datagen/game_data.h"
#include "datagen/lettering/lettering.h"

namespace datagen {

constexpr int LOW_WIDTH = 320;
constexpr int LOW_HEIGHT = 200;
constexpr int HIGH_WIDTH = 640;
constexpr int HIGH_HEIGHT = 480;

// Each pixel is the mean of those that it covers.
Image in_low_resolution(const Image& image);

void add_picture(GameData& data, std::string_view name, const Image& picture);

void add_both_sizes(GameData& data, std::string_view low_name, std::string_view high_name, const Image& picture);

// Centred, with a shadow.
void write_line(Image& picture, std::string_view text, float top, const LetterStyle& style, Color color);

// Darkens by `share` inside the shape, and less and less up to `reach` outside it.
void shade(Image& picture, const Shape& shape, float share, float reach);

} // namespace datagen
