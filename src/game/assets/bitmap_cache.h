// The one block of memory that holds the pixels of all resident PIG bitmaps, end to end. No bitmap leaves it
// singly: when it is full, everything is paged out. The paging calls themselves are in piggy.h.
#pragma once

#include <cstddef>

void open_bitmap_cache(std::size_t size);
void close_bitmap_cache();
