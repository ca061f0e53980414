// Counts heap allocations by replacing operator new, and so is linked only into the programs that ask for it. Under
// the thread sanitizer, which keeps operator new to itself, it counts what that sanitizer reports instead: every heap
// allocation, by malloc as well.
#pragma once

#include "sanitizer_hooks.h"

#include <cstdint>

// Calls of operator new by this thread so far; under the thread sanitizer, of malloc too.
std::uint64_t allocation_count();

// Whether the count takes in malloc, and with it what the libraries allocate, as under the thread sanitizer.
#ifdef KELDRAN_THREAD_SANITIZER
inline constexpr bool ALLOCATION_COUNT_TAKES_IN_MALLOC = true;
#else
inline constexpr bool ALLOCATION_COUNT_TAKES_IN_MALLOC = false;
#endif
