#include "engine/os/memory_usage.h"

#include <cstdint>
#include <malloc.h>

// The linker's marks around the program's image.
extern "C" const char image_start __asm__("__executable_start");
extern "C" const char image_end __asm__("_end");

os::MemoryUsage os::memory_usage()
{
    const struct mallinfo2 heap = mallinfo2();
    return {heap.arena + heap.hblkhd,
            reinterpret_cast<std::uintptr_t>(&image_end) - reinterpret_cast<std::uintptr_t>(&image_start)};
}

void os::keep_freed_memory()
{
    constexpr int MEBIBYTE = 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, 64 * MEBIBYTE);
    mallopt(M_MMAP_THRESHOLD, 16 * MEBIBYTE); // setting the first stops this one from adapting by itself
}

void os::give_back_freed_memory()
{
    malloc_trim(0);
}
