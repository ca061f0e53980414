#include "game/scenes/briefing_screens.h"

#include "engine/graphics/canvas.h"
#include "game/assets/mission.h"

#include <array>

namespace {

// clang-format off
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
