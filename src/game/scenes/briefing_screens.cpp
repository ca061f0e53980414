/*
 * Chooses the table of screens that fits the data, and turns boxes from the 320x200 layout into
 * pixels.
 */
#include "game/scenes/briefing_screens.h"

#include "engine/graphics/canvas.h"
#include "game/assets/mission.h"

#include <algorithm>
#include <array>

namespace {

// It begins as the full table does. Section 10 comes twice, and the scripts of this edition are written for that.
constexpr auto Briefing_screens_share = [] {
    constexpr int SHARED_ROWS = 10;
    std::array<briefing_screen, SHARED_ROWS + 3> table;
    // copy_n returns the place after the last copied row, so own[0] to own[2] are rows 10 to 12.
    const auto own = std::copy_n(Briefing_screens_full.begin(), SHARED_ROWS, table.begin());
    own[0] = {"merc01.pcx", 6, 10, {10, 15, 300, 200}};
    own[1] = {"merc01.pcx", 7, 11, {10, 15, 300, 200}};
    own[2] = {"end01.pcx", BRIEFING_SHORT_ENDING, 1, {23, 40, 320, 200}};
    return table;
}();

} // namespace

std::span<const briefing_screen> briefing_screen_table()
{
    if (main_archive_is_shareware())
        return Briefing_screens_share;
    return Briefing_screens_full;
}

BriefingBox to_screen_pixels(const BriefingBox& box)
{
    // Multiplying first keeps the fraction: on a screen 800 wide, 138 becomes 345, where 800 / 320
    // taken first would give 276.
    const auto across = [](int x) { return x * grd_curscreen->w / BRIEFING_LAYOUT_WIDTH; };
    const auto down = [](int y) { return y * grd_curscreen->h / BRIEFING_LAYOUT_HEIGHT; };
    return {across(box.left), down(box.top), across(box.width), down(box.height)};
}
