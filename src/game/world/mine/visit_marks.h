// "Seen already" flags for searches over the segments. Starting a search costs the same in a mine of any
// size, because the flags are stamps of the search that set them and need no clearing.
#pragma once

#include "game/world/mine/segment.h"

#include <array>
#include <cstdint>

// Large: keep one for each kind of search at file scope, not on the stack.
class VisitMarks {
public:
    // Forgets every mark. Call it before each search.
    void clear()
    {
        if (++search_ == 0) {
            stamps_.fill(0);
            search_ = 1;
        }
    }

    bool visited(int segnum) const { return stamps_[segnum] == search_; }

    // Marks the segment; false when it was marked already.
    bool visit(int segnum)
    {
        const bool first = !visited(segnum);
        stamps_[segnum] = search_;
        return first;
    }

private:
    std::array<std::uint16_t, MAX_SEGMENTS> stamps_{};
    std::uint16_t search_ = 0;
};
