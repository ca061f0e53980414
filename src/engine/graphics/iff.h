// Reads IFF pictures, chunky or planar, and IFF animations into memory bitmaps.
// docs/formats.md has the layout.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/graphics/palette.h"

#include <cstdint>
#include <string_view>
#include <vector>

enum iff_error {
    IFF_OK = 0,
    IFF_ERR_MEMORY = 1,
    IFF_ERR_FORM_TYPE = 2,
    IFF_ERR_NOT_IFF = 3,
    IFF_ERR_OPEN = 4,
    IFF_ERR_BAD_TYPE = 5,
    IFF_ERR_CORRUPT = 6,
    IFF_ERR_IS_ANIM = 7,
    IFF_ERR_NOT_ANIM = 8,
    IFF_ERR_TOO_MANY = 9,
    IFF_ERR_MASK = 10,
    IFF_ERR_READ = 11,
    IFF_ERR_SIZE = 12,
};

// Both are those of the last picture header read.
extern std::uint8_t iff_transparent_color;
extern bool iff_has_transparency;

// Makes `bm` a new memory bitmap, and stores the palette if it is asked for. An error leaves `bm` without pixels.
iff_error iff_read_bitmap(std::string_view filename, gr_bm& bm, Palette* palette);

// The palette is the first frame's. After an error `frames` holds those that were complete.
iff_error iff_read_animbrush(std::string_view filename, std::vector<gr_bm>& frames, int max_frames, Palette* palette);

const char* iff_errormsg(iff_error code);
