// How much memory the process holds, for the report that "-showmeminfo" asks for, and how readily it gives any back.
#pragma once

#include <cstddef>

namespace os {

struct MemoryUsage {
    std::size_t heap_bytes = 0;  // taken from the system by the allocator
    std::size_t image_bytes = 0; // the program's code and static data
};

MemoryUsage memory_usage();

// Has the allocator hold on to what is freed. Software OpenGL takes megabytes in every frame and frees them at its
// end; when they go back to the system each time, faulting them in again costs more than the drawing.
void keep_freed_memory();

// Gives the pages of whatever has been freed back to the system, in every thread's heap. For after a one-off burst
// of work whose freed memory nothing else would reuse.
void give_back_freed_memory();

} // namespace os
