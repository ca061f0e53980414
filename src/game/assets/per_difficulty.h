// Table values that depend on the difficulty level.
#pragma once

#include <array>

// One value for each level, the easiest first.
template <typename Value>
using PerDifficulty = std::array<Value, 5>;
