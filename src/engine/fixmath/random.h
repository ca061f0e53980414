// The game's random numbers. Machines in a network game seed the generator alike and must then draw in the same
// order, so write one draw a statement: the order of evaluation within one is the compiler's. Main thread only.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <cstdint>

constexpr int D_RAND_MAX = 0x7FFF;

int d_rand(); // 0..D_RAND_MAX
void d_srand(std::uint32_t seed);

// These draw once.
inline int d_rand_below(int count) // 0..count - 1
{
    return (d_rand() * count) >> 15;
}

inline int d_rand_signed() // -0x4000..0x3FFF
{
    return d_rand() - 0x4000;
}

// A direction of about unit length. Draws three times.
vms_vector make_random_vector();
