// The level of the built-in mission that the benchmarks fly: the largest.
#pragma once

constexpr int LARGEST_LEVEL = 27;
