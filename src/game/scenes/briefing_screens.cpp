#include "game/scenes/briefing_screens.h"

#include "engine/graphics/canvas.h"
#include "game/assets/mission.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<briefing_screen, 44> Briefing_screens_full{{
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

// Section 10 comes twice, and the scripts of this edition are written for that.
constexpr std::array<briefing_screen, 13> Briefing_screens_share{{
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
    {"merc01.pcx", 6, 10, {10, 15, 300, 200}},
    {"merc01.pcx", 7, 11, {10, 15, 300, 200}},
    {"end01.pcx", BRIEFING_SHORT_ENDING, 1, {23, 40, 320, 200}},
}};
// clang-format on

} // namespace

std::span<const briefing_screen> briefing_screen_table()
{
    if (main_archive_is_shareware())
        return Briefing_screens_share;
    return Briefing_screens_full;
}

BriefingBox to_screen_pixels(const BriefingBox& box)
{
    const auto across = [](int x) { return x * grd_curscreen->w / BRIEFING_LAYOUT_WIDTH; };
    const auto down = [](int y) { return y * grd_curscreen->h / BRIEFING_LAYOUT_HEIGHT; };
    return {across(box.left), down(box.top), across(box.width), down(box.height)};
}
