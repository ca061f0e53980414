// The rooms of a mine. Each is drawn as a stack of floor plans on a grid, and then rounded, vaulted and roughened.
#pragma once

#include "datagen/levels/geometry.h"
#include "datagen/random.h"

#include <string_view>
#include <vector>

namespace datagen {

struct RoomDesign {
    // From the bottom up; rows are separated by blanks. "#" is a cell, "L" one with lava for a floor, "." solid rock.
    std::vector<std::string_view> storeys;
    int cell_size = 22;
    int storey_height = 21;
    int roundness = 0; // percent, from square to nearly circular
    int vaulting = 0;  // percent by which the walls lean in at the top
    int dome = 0;      // units by which the middle of the ceiling rises
    bool cave = false; // always raw rock, whatever the mine is like

    int cell_count() const;
    bool has_lava() const;
};

const std::vector<RoomDesign>& ordinary_rooms();
const RoomDesign& starting_room();
const RoomDesign& reactor_room(int stage);
const RoomDesign& boss_arena();

struct RoomCell {
    CellShape shape;
    int storey = 0;
    bool lava = false;
    bool lamp_spot = false;         // lamps on these cells' ceilings make a regular pattern
    std::vector<int> outer_sides{}; // where a passage may begin
};

// Around the origin, along the axes. Raw rock is uneven.
std::vector<RoomCell> carve_room(const RoomDesign& design, bool raw_rock, Random& random);

} // namespace datagen
