/*
 * Grows the mine cell by cell and answers questions about its shape. A new cell gets an entry in
 * cells and one in level.segments, so one number serves both. Neighbours find each other without
 * being told: equal points share a vertex number, and an equal set of four numbers marks a common
 * face. The searches then follow those links.
 */
#include "datagen/levels/mine.h"

#include <algorithm>
#include <climits>
#include <queue>

namespace datagen {

int Mine::vertex_number(const vms_vector& point)
{
    // The count before the push is the index that a new point gets. Points match only when all
    // three coordinates are equal, so corners meant to be shared must come out exactly the same.
    const auto [entry, is_new] =
        vertex_numbers_.try_emplace({point.x, point.y, point.z}, static_cast<int>(level.vertices.size()));
    if (is_new)
        level.vertices.push_back(point);
    return entry->second;
}

int Mine::add_cell(const CellShape& shape)
{
    const int number = static_cast<int>(cells.size());
    cells.push_back({.shape = shape, .centre = centre_of(shape), .radius = radius_of(shape)});
    segment& seg = level.segments.emplace_back();
    for (int i = 0; i < VERTICES_PER_SEGMENT; ++i)
        seg.verts[i] = vertex_number(shape[i]);

    for (int side = 0; side < SIDES_PER_SEGMENT; ++side) {
        std::array<int, VERTICES_PER_SIDE> key{};
        std::ranges::transform(Side_to_verts[side], key.begin(), [&](int corner) { return seg.verts[corner]; });
        // Two cells list their common face in different orders; sorted, 7 3 9 4 and 4 9 3 7 both
        // become 3 4 7 9.
        std::ranges::sort(key);
        if (const auto [entry, is_new] = faces_.try_emplace(key, Face{number, side}); !is_new) {
            const Face other = entry->second;
            seg.children[side] = static_cast<std::int16_t>(other.cell);
            level.segments[other.cell].children[other.side] = static_cast<std::int16_t>(number);
        }
    }
    return number;
}

bool Mine::has_space_for(const CellShape& shape, int except_room, int except_other_room) const
{
    const vms_vector centre = centre_of(shape);
    const fix radius = radius_of(shape);
    return std::ranges::none_of(cells, [&](const Cell& cell) {
        // Passage cells have room -1, as do the default arguments; without the first test the
        // defaults would except every passage.
        const bool excepted = cell.room != -1 && (cell.room == except_room || cell.room == except_other_room);
        const vms_vector apart = vm_vec_sub(cell.centre, centre);
        const quadint reach = cell.radius + radius;
        return !excepted && vm_vec_dot_exact(apart, apart) < reach * reach;
    });
}

Face Mine::other_side(Face face) const
{
    // The face must have a neighbour, since its number serves as an index here.
    const auto& children = level.segments[neighbour(face)].children;
    return {neighbour(face), static_cast<int>(std::ranges::find(children, face.cell) - children.begin())};
}

std::vector<int> Mine::steps_from(int cell) const
{
    std::vector<int> steps(cells.size(), INT_MAX);
    std::vector<bool> barred(cells.size());
    // Barring the first cell of a window stops the search from crossing it either way. Cells that
    // are never reached keep INT_MAX.
    for (const Passage& passage : passages)
        barred[passage.cells.front()] = passage.kind == PassageKind::window;

    std::queue<int> waiting({cell});
    for (steps[cell] = 0; !waiting.empty(); waiting.pop()) {
        for (const int child : level.segments[waiting.front()].children) {
            if (child >= 0 && !barred[child] && steps[child] == INT_MAX) {
                steps[child] = steps[waiting.front()] + 1;
                waiting.push(child);
            }
        }
    }
    return steps;
}

} // namespace datagen
