// Finds the pictures that the table definitions name: among the registered bitmaps, or else in IFF files,
// which are then moved to the game palette and registered. A skipped line gets the placeholder.
#pragma once

#include "game/assets/bitmap_index.h"
#include "game/assets/definitions/line.h"

#include <vector>

bitmap_index bm_load_sub(const DefinitionLine& line, std::string_view filename);

// The frames of an animation; at least one.
std::vector<bitmap_index> ab_load(const DefinitionLine& line, std::string_view filename);

// The name under which a frame of an animation is registered.
std::string frame_name(std::string_view filename, int frame);

void set_full_brightness(bitmap_index bitmap, bool full);
