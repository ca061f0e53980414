// Counts heap allocations by replacing operator new, and so is linked only into the programs that ask for it.
#pragma once

#include <cstdint>

// Calls of operator new by this thread so far.
std::uint64_t allocation_count();
