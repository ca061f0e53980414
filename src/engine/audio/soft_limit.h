// What the sound drivers do with the sum of all that plays at once. Near full scale the sum gives way softly, where a
// hard cut would flatten the tops of the waves and crackle; below that it stays as it was.
#pragma once

#include <cstdint>

// Full scale is the largest sample on either side of silence. A sum within SOFT_LIMIT_KNEE of it is kept; beyond, it
// bends towards full scale with an even slope, and never reaches it.
inline constexpr double SOFT_LIMIT_KNEE = 0.75;

std::int32_t soft_limit(std::int32_t sum, std::int32_t full_scale);
