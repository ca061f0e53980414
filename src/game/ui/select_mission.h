// Lets the player choose a mission, and loads it.
#pragma once

#include <string_view>

// With several missions this opens a list and returns true; the list stays open while when_loaded returns false.
// A single mission is loaded at once, and the result says whether that worked. when_loaded runs only after a load.
bool select_mission(bool with_anarchy_only, std::string_view title, bool (*when_loaded)());
