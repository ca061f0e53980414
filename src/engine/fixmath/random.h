// The game's random numbers. Machines in a network game seed the generator alike and must then draw in the same
// order, so write one draw a statement: the order of evaluation within one is the compiler's. Main thread only.
#pragma once

#include <cstdint>

constexpr int D_RAND_MAX = 0x7FFF;

int d_rand(); // 0..D_RAND_MAX
void d_srand(std::uint32_t seed);
