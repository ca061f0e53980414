// The bitmaps that a side of the mine is drawn with.
#pragma once

struct gr_bm;
struct side;

// Both are paged in.
struct SideBitmaps {
    const gr_bm* base = nullptr;
    const gr_bm* overlay = nullptr; // null when there is none, or when it is merged into the base
    int overlay_turns = 0;
};

// The base texture must be one of the table. An overlay that is not counts as none.
SideBitmaps side_bitmaps(const side& s);
