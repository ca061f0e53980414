// How the renderer recognises the two pairs of ship textures that the black-and-white-ships option recolours.
// The data generator codes those textures so that they carry these bytes, which plain coding never yields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using ShipFingerprint = std::array<std::uint8_t, 8>;

// Offsets into a run-length block. In a 64 x 64 texture the first is the sizes of the top eight rows,
// and the second is the start of the top row.
constexpr std::size_t SHIP_TEX1_OFFSET = 4;
constexpr std::size_t SHIP_TEX2_OFFSET = 68;

constexpr ShipFingerprint blackship_tex1{129, 127, 125, 128, 126, 124, 129, 123};
constexpr ShipFingerprint blackship_tex2{0xE1, 0, 0xE1, 1, 0xE1, 0, 0xE1, 1};
constexpr ShipFingerprint whiteship_tex1{123, 129, 124, 126, 128, 125, 127, 129};
constexpr ShipFingerprint whiteship_tex2{0xE1, 1, 0xE1, 0, 0xE1, 1, 0xE1, 0};
