// Reads PCX pictures of 256 colours: the full-screen pictures and backgrounds.
// docs/formats.md has the layout.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/graphics/palette.h"

#include <string_view>

enum pcx_error {
    PCX_OK = 0,
    PCX_ERR_OPEN = 1,
    PCX_ERR_HEADER = 2,
    PCX_ERR_VERSION = 3,
    PCX_ERR_READ = 4,
    PCX_ERR_PALETTE = 5,
    PCX_ERR_WRITE = 6,
    PCX_ERR_MEMORY = 7,
};

// A memory bitmap without pixels is given the picture's size; any other bitmap gets the picture in its top left
// corner. The palette is stored if it is asked for and the file has one. An error changes neither.
pcx_error pcx_read_bitmap(std::string_view filename, gr_bm& bm, Palette* palette);

// The same for a picture that is stored back to front under a running key.
pcx_error pcx_read_scrambled(std::string_view filename, gr_bm& bm, Palette* palette);

const char* pcx_errormsg(pcx_error code);
