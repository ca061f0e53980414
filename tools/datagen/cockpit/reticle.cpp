/*
 * Turns small letter maps into the reticle's pictures. One map serves several states: marks is
 * told which letters are lit and which are dim, and paints the rest clear. The lists that come
 * back are numbered in sequence by add_gauge_run, so their order is part of the result.
 */
#include "datagen/cockpit/reticle.h"

#include <array>
#include <span>
#include <string_view>

namespace datagen {
namespace {

// A letter names the mark that a pixel belongs to.
// clang-format off
constexpr auto CROSS = std::to_array<std::string_view>({
    "....c....",
    ".........",
    "cc..c..cc",
    ".........",
    "....c....",
});
constexpr auto GUNS_AND_QUADS = std::to_array<std::string_view>({
    "q...g.....................g...q",
    ".q...g...................g...q.",
    "..qq..gggg...........gggg..qq..",
});
constexpr auto LEFT_RIGHT_AND_BAY = std::to_array<std::string_view>({
    "l.......................r",
    "ll.....................rr",
    "lll...................rrr",
    ".........................",
    ".........................",
    ".........................",
    "............b............",
    "...........bbb...........",
});
// clang-format on

// Marks that are neither lit nor dim are left out. A shadow below the others sets them off from a bright wall.
Image marks(std::span<const std::string_view> rows, std::string_view lit, std::string_view dim)
{
    const int height = static_cast<int>(rows.size());
    const auto is_one_of = [&](std::string_view letters, int x, int y) {
        // The range check comes first because the caller asks for row -1 and for the row below the
        // map. Columns are not checked, so all rows of a map must be as long as its first.
        return y >= 0 && y < height && letters.find(rows[y][x]) != std::string_view::npos;
    };
    // One row more than the map, to hold the shadow of the lowest marks.
    return make_grid(static_cast<int>(rows[0].size()), height + 1, [&](int x, int y) {
        if (is_one_of(lit, x, y))
            return Pixel{GREEN_LIGHT(0.62F)};
        if (is_one_of(dim, x, y))
            return Pixel{GREEN_LIGHT(0.2F)};
        // Reached only by pixels that are no mark themselves, so a shadow never darkens the mark
        // below it.
        return is_one_of(lit, x, y - 1) || is_one_of(dim, x, y - 1) ? Pixel{BLACK} : CLEAR;
    });
}

} // namespace

std::vector<Image> reticle_crosses()
{
    return {marks(CROSS, "", "c"), marks(CROSS, "c", "")};
}

std::vector<Image> reticle_primary_marks()
{
    // The outer q marks appear in the last picture only, lit along with the guns.
    return {marks(GUNS_AND_QUADS, "", "g"), marks(GUNS_AND_QUADS, "g", ""), marks(GUNS_AND_QUADS, "gq", "")};
}

std::vector<Image> reticle_secondary_marks()
{
    // The first three pictures show the left and right marks and the last two the bay, never both
    // together.
    return {marks(LEFT_RIGHT_AND_BAY, "", "lr"), marks(LEFT_RIGHT_AND_BAY, "l", "r"),
            marks(LEFT_RIGHT_AND_BAY, "r", "l"), marks(LEFT_RIGHT_AND_BAY, "", "b"),
            marks(LEFT_RIGHT_AND_BAY, "b", "")};
}

} // namespace datagen
