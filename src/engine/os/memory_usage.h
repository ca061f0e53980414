// How much memory the process holds, for the report that "-showmeminfo" asks for.
#pragma once

#include <cstddef>

namespace os {

struct MemoryUsage {
    std::size_t heap_bytes = 0;  // taken from the system by the allocator
    std::size_t image_bytes = 0; // the program's code and static data
};

MemoryUsage memory_usage();

} // namespace os
