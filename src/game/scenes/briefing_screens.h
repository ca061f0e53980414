// The screens of every mission's briefings: for each its picture, its level, its section of the script and its box.
#pragma once

#include <span>

// Levels that are none.
constexpr int BRIEFING_INTRODUCTION = 0;
constexpr int BRIEFING_FULL_ENDING = 126;
constexpr int BRIEFING_SHORT_ENDING = 127;

// Boxes are laid out on a screen of this size.
constexpr int BRIEFING_LAYOUT_WIDTH = 320;
constexpr int BRIEFING_LAYOUT_HEIGHT = 200;

struct BriefingBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct briefing_screen {
    const char* picture = "";
    int level = 0;
    int message = 0; // the number on the section's "$S" line
    BriefingBox box;
};

// The table for the edition of the data, in the order of showing.
std::span<const briefing_screen> briefing_screen_table();

BriefingBox to_screen_pixels(const BriefingBox& box);
