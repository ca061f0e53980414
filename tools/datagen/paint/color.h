// True colours, gradients, and the ramps of the game palette as gradients.
// Art whose colours stay near these ramps goes into the palette with little loss.
#pragma once

#include "datagen/paint/geometry.h"

#include <array>
#include <cstdint>

namespace datagen {

// 1 is full brightness; light may add up to more until the picture is quantised.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
};

constexpr Color operator+(Color a, Color b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr Color operator-(Color a, Color b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
constexpr Color operator*(Color a, float factor)
{
    return {a.r * factor, a.g * factor, a.b * factor};
}
constexpr Color& operator+=(Color& a, Color b)
{
    return a = a + b;
}
constexpr Color& operator*=(Color& a, float factor)
{
    return a = a * factor;
}

// From 0xRRGGBB.
constexpr Color rgb(std::uint32_t code)
{
    return Color{static_cast<float>(code >> 16), static_cast<float>(code >> 8 & 0xff),
                 static_cast<float>(code & 0xff)} *
           (1 / 255.0F);
}

constexpr Color BLACK = rgb(0x000000);
constexpr Color WHITE = rgb(0xffffff);

// Five evenly spaced colours, from dark to light.
struct Gradient {
    std::array<std::uint32_t, 5> stops;

    constexpr Color operator()(float position) const
    {
        const float scaled = saturate(position) * 4;
        const int below = std::min(static_cast<int>(scaled), 3);
        return mix(rgb(stops[below]), rgb(stops[below + 1]), scaled - below);
    }
};

// Materials.
constexpr Gradient GREY{{0x080808, 0x404040, 0x787878, 0xb4b4b4, 0xf0f0f0}};
constexpr Gradient STEEL{{0x080c14, 0x343e4c, 0x687482, 0x9ca8b8, 0xd6e4f4}};
constexpr Gradient UMBER{{0x141010, 0x3e362e, 0x6c6052, 0x9c8e78, 0xd2c2aa}};
constexpr Gradient SANDSTONE{{0x140c08, 0x4c321e, 0x846038, 0xb88e58, 0xeace96}};
constexpr Gradient RUST{{0x180a0a, 0x4a2016, 0x7c3820, 0xac5834, 0xe29a68}};
constexpr Gradient MOSS{{0x0c140c, 0x26401e, 0x466c38, 0x6c9c58, 0xb0da90}};
constexpr Gradient VERDIGRIS{{0x081818, 0x204440, 0x3c746a, 0x5c9c8c, 0x8cccb8}};
constexpr Gradient ICE{{0x0c1c38, 0x28588a, 0x5690bc, 0x96c8e8, 0xdaf6ff}};
constexpr Gradient AMETHYST{{0x140c20, 0x3a2052, 0x664484, 0x9472b0, 0xcaaae6}};
constexpr Gradient BRASS{{0x1c1204, 0x5c3e0e, 0x9c6c1a, 0xd0a038, 0xf4e078}};

// Lights, from their dim rim to their white core.
constexpr Gradient FIRE{{0x300800, 0xb42c00, 0xfa8000, 0xffd830, 0xffffdc}};
constexpr Gradient RED_LIGHT{{0x280000, 0x8c0000, 0xf00808, 0xff7468, 0xfff0e8}};
constexpr Gradient YELLOW_LIGHT{{0x342004, 0xa0701c, 0xfcd030, 0xffee70, 0xffffe8}};
constexpr Gradient GREEN_LIGHT{{0x002800, 0x007c00, 0x10d810, 0x80fc68, 0xf0ffe8}};
constexpr Gradient CYAN_LIGHT{{0x00282c, 0x007880, 0x00d4d4, 0x80f8f4, 0xf0ffff}};
constexpr Gradient BLUE_LIGHT{{0x040c40, 0x1038a8, 0x2068fc, 0x80c0ff, 0xecf8ff}};
constexpr Gradient VIOLET_LIGHT{{0x24002c, 0x7c0094, 0xd418e0, 0xf890fc, 0xfff0ff}};
constexpr Gradient WHITE_LIGHT{{0x1c2430, 0x586474, 0xa4b4c4, 0xe0ecf8, 0xffffff}};

} // namespace datagen
