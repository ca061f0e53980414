// Under a sanitizer its own allocator serves malloc and operator new, and a program may not put its own in their
// place, nor call into the C library before the sanitizer has started. It may ask to be told of each allocation.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_THREAD__)
#define KELDRAN_THREAD_SANITIZER
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KELDRAN_THREAD_SANITIZER
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(KELDRAN_THREAD_SANITIZER)
#define KELDRAN_SANITIZED_MEMORY
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELDRAN_SANITIZED_MEMORY
#endif
#endif

#ifdef KELDRAN_SANITIZED_MEMORY
// The sanitizer calls the first on each allocation, of malloc, calloc, realloc or operator new, by any thread.
using AllocationHook = void (*)(const volatile void* block, std::size_t size);
using FreeHook = void (*)(const volatile void* block);
extern "C" int __sanitizer_install_malloc_and_free_hooks(AllocationHook on_allocation, FreeHook on_free);
#endif
