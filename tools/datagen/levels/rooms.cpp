/*
 * Turns floor plans written as text into the cells of a room, and holds the designs to choose
 * from. Each mark in a plan becomes one cell, whose eight corners are grid points bent into shape
 * by the design's percentages. A corner's place depends on nothing but the design, the seed and
 * the grid point, so neighbouring cells compute identical corners and can be joined later. The
 * designs are built once, on first use, and handed out by reference.
 */
#include "datagen/levels/rooms.h"

#include <algorithm>
#include <array>

namespace datagen {
namespace {

constexpr fix ROUGHNESS = 1.8_fix;
constexpr fix FULL_ROUNDING = 0.24_fix; // a true circle would leave the corner cells no corner

struct GridPoint {
    int x;
    int y;
    int z;
};

class Carver {
public:
    Carver(const RoomDesign& design, bool raw_rock, std::uint32_t seed)
        : design_(design), raw_rock_(raw_rock), seed_(seed)
    {
        const std::string_view plan = design.storeys.front();
        // The first blank ends a row, and a plan without blanks is one row. For "### ### ###" the
        // width is 3, and the depth (11 + 1) / (3 + 1) = 3. Only the bottom storey is measured, so
        // all storeys of a design must have the same outline, padded with dots.
        size_.x = static_cast<int>(std::min(plan.find(' '), plan.size()));
        size_.y = static_cast<int>(design.storeys.size());
        size_.z = static_cast<int>(plan.size() + 1) / (size_.x + 1);
    }

    std::vector<RoomCell> cells() const
    {
        std::vector<RoomCell> cells;
        // Cells come out storey by storey, row by row, and the stride of width + 1 skips the
        // blanks. The populating step counts on this order to find the cell across the first room.
        for (int y = 0; y < size_.y; ++y)
            for (int z = 0; z < size_.z; ++z)
                for (int x = 0; x < size_.x; ++x)
                    if (const char mark = design_.storeys[y][z * (size_.x + 1) + x]; mark != '.')
                        cells.push_back(cell_at({x, y, z}, mark == 'L'));
        return cells;
    }

private:
    RoomCell cell_at(GridPoint at, bool lava) const
    {
        // Right before left at the lower z, then the same four at the higher z. The order must
        // agree with Side_to_verts, or the side numbers would mean other walls.
        constexpr auto CORNERS = std::to_array<GridPoint>(
            {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}, {0, 1, 1}});
        RoomCell cell{.shape = {}, .storey = at.y, .lava = lava};
        for (int i = 0; i < VERTICES_PER_SEGMENT; ++i)
            cell.shape[i] = vertex_at({at.x + CORNERS[i].x, at.y + CORNERS[i].y, at.z + CORNERS[i].z});
        // Every second cell each way, shifted so that the middle of an odd width is always
        // included: width 3 gives column 1, width 5 gives 0, 2 and 4.
        cell.lamp_spot = (at.x + (size_.x - 1) / 2) % 2 == 0 && (at.z + (size_.z - 1) / 2) % 2 == 0;
        // Lava cells keep an empty list, so no passage begins at them.
        if (!lava)
            cell.outer_sides = outer_sides(at);
        return cell;
    }

    // Passages keep away from the corners of a wall that is wide enough to have a middle.
    std::vector<int> outer_sides(GridPoint at) const
    {
        // Of five cells, 1 to 3 qualify; with one or two there is no middle, and all do.
        const auto off_corner = [](int index, int count) { return count <= 2 || (index > 0 && index < count - 1); };
        const bool inner_x = off_corner(at.x, size_.x);
        const bool inner_z = off_corner(at.z, size_.z);
        // In the order of the side numbers. Only the edge of the whole grid counts, so a wall
        // beside a dot inside the plan is not offered.
        const std::array<bool, SIDES_PER_SEGMENT> outer = {
            at.x == 0 && inner_z,           at.y == size_.y - 1 && inner_x && inner_z,
            at.x == size_.x - 1 && inner_z, at.y == 0 && inner_x && inner_z,
            at.z == size_.z - 1 && inner_x, at.z == 0 && inner_x};
        std::vector<int> sides;
        for (int side = 0; side < SIDES_PER_SEGMENT; ++side)
            if (outer[side])
                sides.push_back(side);
        return sides;
    }

    vms_vector vertex_at(GridPoint at) const
    {
        // Across and along run from -1 to 1, and the height from 0 to 1.
        const fix across = int_to_fix(2 * at.x - size_.x) / size_.x;
        // A depth of 3 has grid points 0 to 3, which become -1, -1/3, 1/3 and 1.
        const fix along = int_to_fix(2 * at.z - size_.z) / size_.z;
        const fix height = int_to_fix(at.y) / size_.y;
        const fix across2 = fixmul(across, across);
        const fix along2 = fixmul(along, along);

        const fix rounding = FULL_ROUNDING * design_.roundness / 100;
        // The lean grows with the square of the height, so walls start upright and curve in. With
        // vaulting at 20, halfway up leaves 0.95 of the width and the top 0.8.
        const fix lean = FIX_ONE - fixmul(height, height) * design_.vaulting / 100;
        // Each axis shrinks with the square of the other, so the middle of a wall stays put while
        // the corners move in. At a roundness of 100 a corner keeps 0.76 of both.
        const fix x = fixmul(fixmul(across, FIX_ONE - fixmul(rounding, along2)), lean);
        const fix z = fixmul(fixmul(along, FIX_ONE - fixmul(rounding, across2)), lean);
        // Scaled by the height, so the floor stays flat. At the top, a dome of 8 lifts the middle
        // by 8, the middle of a wall by 4 and a corner by 0.
        const fix rise = fixmul(height, FIX_ONE - (across2 + along2) / 2) * design_.dome;

        const vms_vector smooth{x * size_.x * design_.cell_size / 2, int_to_fix(at.y * design_.storey_height) + rise,
                                z * size_.z * design_.cell_size / 2};
        return raw_rock_ ? vm_vec_add(smooth, unevenness(at)) : smooth;
    }

    vms_vector unevenness(GridPoint at) const
    {
        // The generator is seeded anew for each grid point, so all cells that meet there get the
        // same offset; drawing from a running one would tear them apart. The numbers stay distinct
        // while coordinates are below 16: point 2, 1, 3 gives (2 * 16 + 1) * 16 + 3 = 531.
        Random random(seed_ + static_cast<std::uint32_t>((at.x * 16 + at.y) * 16 + at.z));
        return random_offset(ROUGHNESS, random);
    }

    const RoomDesign& design_;
    bool raw_rock_;
    std::uint32_t seed_;
    GridPoint size_{};
};

int count_marks(const RoomDesign& design, char mark)
{
    int count = 0;
    for (const std::string_view storey : design.storeys)
        count += static_cast<int>(std::ranges::count(storey, mark));
    return count;
}

constexpr std::string_view SQUARE_2 = "## ##";
constexpr std::string_view SQUARE_3 = "### ### ###";
constexpr std::string_view RING_3 = "### #.# ###";
constexpr std::string_view OBLONG = "### ### ### ### ###";
constexpr std::string_view SQUARE_4 = "#### #### #### ####";
constexpr std::string_view SQUARE_5 = "##### ##### ##### ##### #####";
constexpr std::string_view PILLARS_5 = "##### #.#.# ##### #.#.# #####";

} // namespace

int RoomDesign::cell_count() const
{
    // Agrees with the number of carved cells as long as plans use no marks but these two and the
    // dot, since the carver makes a cell of anything else.
    return count_marks(*this, '#') + count_marks(*this, 'L');
}

bool RoomDesign::has_lava() const
{
    return count_marks(*this, 'L') > 0;
}

const std::vector<RoomDesign>& ordinary_rooms()
{
    // Rows run along z, the first one at the lowest, and storeys upward from the first string.
    static const std::vector<RoomDesign> designs = {
        // A den, a crossing, a rotunda and a ring.
        {.storeys = {SQUARE_2}, .cell_size = 27, .storey_height = 24, .roundness = 70, .vaulting = 12, .dome = 8},
        {.storeys = {".#. ### .#."}, .cell_size = 24, .storey_height = 22, .dome = 8},
        {.storeys = {SQUARE_3}, .cell_size = 26, .storey_height = 24, .roundness = 90, .vaulting = 14, .dome = 14},
        {.storeys = {RING_3}, .cell_size = 28, .storey_height = 26, .roundness = 80},
        // A grotto and a silo.
        {.storeys = {SQUARE_2, SQUARE_2}, .cell_size = 29, .roundness = 80, .vaulting = 20, .dome = 9, .cave = true},
        {.storeys = {SQUARE_2, SQUARE_2, SQUARE_2, SQUARE_2}, .cell_size = 26, .roundness = 90},
        // A vault, a nave with its aisles, and a gallery over a channel of lava.
        {.storeys = {SQUARE_3, SQUARE_3}, .cell_size = 25, .roundness = 45, .vaulting = 24, .dome = 8},
        {.storeys = {"### ### ### ###", ".#. .#. .#. .#."}, .cell_size = 24, .vaulting = 18},
        {.storeys = {".L. .L. .L. .L. .L.", OBLONG}, .cell_size = 23, .vaulting = 15, .dome = 12},
        // Halls with pillars.
        {.storeys = {"### #.# ### #.# ###"}, .cell_size = 23, .storey_height = 28, .dome = 6},
        {.storeys = {PILLARS_5}, .storey_height = 28, .roundness = 60, .dome = 12},
        {.storeys = {PILLARS_5, PILLARS_5}, .roundness = 35, .vaulting = 10},
        // A well around a column, a pit under a bridge, and terraces.
        {.storeys = {RING_3, RING_3, RING_3}, .cell_size = 26, .roundness = 85},
        {.storeys = {"LLL LLL LLL", "#.# #.# #.#", SQUARE_3}, .cell_size = 24, .dome = 10},
        {.storeys = {"### ... ... ...", "### ### ### ...", "### ### ### ###"}, .cell_size = 24, .roundness = 30},
        // Caverns.
        {.storeys = {".... .##. .##. ....", SQUARE_4},
         .cell_size = 26,
         .storey_height = 23,
         .roundness = 80,
         .dome = 16,
         .cave = true},
        {.storeys = {".... .LL. .LL. ....", SQUARE_4, SQUARE_4},
         .cell_size = 27,
         .roundness = 80,
         .vaulting = 24,
         .dome = 12,
         .cave = true},
    };
    return designs;
}

const RoomDesign& starting_room()
{
    // The first room must hold at least four cells, for the player and three cooperative starts,
    // and look the same when turned half round.
    static const RoomDesign design{
        .storeys = {SQUARE_3}, .cell_size = 25, .storey_height = 24, .roundness = 50, .vaulting = 15, .dome = 8};
    return design;
}

const RoomDesign& reactor_room(int stage)
{
    static const std::array<RoomDesign, 3> designs = {{
        {.storeys = {SQUARE_3, SQUARE_3},
         .cell_size = 29,
         .storey_height = 23,
         .roundness = 80,
         .vaulting = 20,
         .dome = 10},
        {.storeys = {"LLL L#L LLL", SQUARE_3, SQUARE_3},
         .cell_size = 30,
         .storey_height = 23,
         .roundness = 80,
         .vaulting = 15,
         .dome = 10},
        {.storeys = {PILLARS_5, PILLARS_5},
         .cell_size = 26,
         .storey_height = 24,
         .roundness = 70,
         .vaulting = 10,
         .dome = 12},
    }};
    // The first design alone up to stage 5, then the first two in turn (6 gives 0, 7 gives 1), and
    // from 11 on all three (11 gives 2, 12 gives 0).
    return designs[stage < 6 ? 0 : stage < 11 ? stage % 2 : stage % 3];
}

const RoomDesign& boss_arena()
{
    // More than one storey is needed, because the boss is put in the cell above the reactor.
    static const RoomDesign design{
        .storeys = {SQUARE_5, PILLARS_5, SQUARE_5}, .cell_size = 32, .storey_height = 30, .roundness = 60, .dome = 14};
    return design;
}

std::vector<RoomCell> carve_room(const RoomDesign& design, bool raw_rock, Random& random)
{
    // The seed is drawn even for smooth rooms, so raw rock or not, the generator moves on by the
    // same amount.
    return Carver(design, raw_rock, random.next()).cells();
}

} // namespace datagen
