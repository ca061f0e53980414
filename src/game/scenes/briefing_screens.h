// The screens of every mission's briefings: for each its picture, its level, its section of the script and its box.
#pragma once

#include <array>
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

// clang-format off
inline constexpr std::array<briefing_screen, 44> Briefing_screens_full{{
    {"brief01.pcx", BRIEFING_INTRODUCTION, 1, {13, 140, 290, 59}},
    {"brief02.pcx", BRIEFING_INTRODUCTION, 2, {27, 34, 257, 177}},
    {"brief03.pcx", BRIEFING_INTRODUCTION, 3, {20, 22, 257, 177}},
    {"brief02.pcx", BRIEFING_INTRODUCTION, 4, {27, 34, 257, 177}},
    {"moon01.pcx", 1, 5, {10, 10, 300, 170}},
    {"moon01.pcx", 2, 6, {10, 10, 300, 170}},
    {"moon01.pcx", 3, 7, {10, 10, 300, 170}},
    {"venus01.pcx", 4, 8, {15, 15, 300, 200}},
    {"venus01.pcx", 5, 9, {15, 15, 300, 200}},
    {"brief03.pcx", 6, 10, {20, 22, 257, 177}},
    {"merc01.pcx", 6, 11, {10, 15, 300, 200}},
    {"merc01.pcx", 7, 12, {10, 15, 300, 200}},
    {"brief03.pcx", 8, 13, {20, 22, 257, 177}},
    {"mars01.pcx", 8, 14, {10, 100, 300, 200}},
    {"mars01.pcx", 9, 15, {10, 100, 300, 200}},
    {"brief03.pcx", 10, 16, {20, 22, 257, 177}},
    {"mars01.pcx", 10, 17, {10, 100, 300, 200}},
    {"jup01.pcx", 11, 18, {10, 40, 300, 200}},
    {"jup01.pcx", 12, 19, {10, 40, 300, 200}},
    {"brief03.pcx", 13, 20, {20, 22, 257, 177}},
    {"jup01.pcx", 13, 21, {10, 40, 300, 200}},
    {"jup01.pcx", 14, 22, {10, 40, 300, 200}},
    {"korbet01.pcx", 15, 23, {10, 40, 300, 200}},
    {"brief03.pcx", 16, 24, {20, 22, 257, 177}},
    {"korbet01.pcx", 16, 25, {10, 40, 300, 200}},
    {"brief03.pcx", 17, 26, {20, 22, 257, 177}},
    {"korbet01.pcx", 17, 27, {10, 40, 300, 200}},
    {"uranus01.pcx", 18, 28, {100, 100, 300, 200}},
    {"uranus01.pcx", 19, 29, {100, 100, 300, 200}},
    {"uranus01.pcx", 20, 30, {100, 100, 300, 200}},
    {"uranus01.pcx", 21, 31, {100, 100, 300, 200}},
    {"neptun01.pcx", 22, 32, {10, 20, 300, 200}},
    {"neptun01.pcx", 23, 33, {10, 20, 300, 200}},
    {"neptun01.pcx", 24, 34, {10, 20, 300, 200}},
    {"pluto01.pcx", 25, 35, {10, 20, 300, 200}},
    {"pluto01.pcx", 26, 36, {10, 20, 300, 200}},
    {"pluto01.pcx", 27, 37, {10, 20, 300, 200}},
    {"aster01.pcx", -1, 38, {10, 90, 300, 200}},
    {"aster01.pcx", -2, 39, {10, 90, 300, 200}},
    {"aster01.pcx", -3, 40, {10, 90, 300, 200}},
    {"end01.pcx", BRIEFING_SHORT_ENDING, 1, {23, 40, 320, 200}},
    {"end02.pcx", BRIEFING_FULL_ENDING, 1, {5, 5, 300, 200}},
    {"end01.pcx", BRIEFING_FULL_ENDING, 2, {23, 40, 320, 200}},
    {"end03.pcx", BRIEFING_FULL_ENDING, 3, {5, 5, 300, 200}},
}};
// clang-format on

// Where "$R" shows its robot, and the corner of the animations.
constexpr BriefingBox BRIEFING_ROBOT_BOX{138, 55, 166, 138};
constexpr BriefingBox BRIEFING_ANIMATION_CORNER{220, 45};

// The table for the edition of the data, in the order of showing.
std::span<const briefing_screen> briefing_screen_table();

BriefingBox to_screen_pixels(const BriefingBox& box);
