// The cache of wall textures that have their overlay merged in, for sides that cannot be drawn in two layers.
// The world and the assets use it too, so texmerge_get_cached_bitmap and texmerge_flush are in ports/render.h.
#pragma once

#include "game/ports/render.h"

// What the game starts with.
constexpr int TEXMERGE_CACHE_ENTRIES = 10;

// At most 200 entries. With none, every bitmap is merged anew.
void texmerge_init(int entries);
void texmerge_close();
