// The number by which tables and objects name a bitmap: its place in GameBitmaps.
#pragma once

#include <cstdint>

using bitmap_index = std::uint16_t;

constexpr int MAX_BITMAP_FILES = 1800;

// Stands in for every name that is not registered, and means "none" in the tables.
constexpr bitmap_index PLACEHOLDER_BITMAP = 0;
