// A rectangle of cells, stored row by row: the pixels of a picture or the texels of a surface.
#pragma once

#include "datagen/paint/geometry.h"

#include <cstddef>
#include <vector>

namespace datagen {

template <typename Cell>
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<Cell> cells;

    Grid() = default;
    Grid(int columns, int rows, const Cell& fill = {})
        : width(columns), height(rows), cells(static_cast<std::size_t>(columns * rows), fill)
    {
    }

    bool contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    Cell& at(int x, int y) { return cells[y * width + x]; }
    const Cell& at(int x, int y) const { return cells[y * width + x]; }

    // Outside the grid: as if it were tiled, or as if its edge went on.
    const Cell& tiled(int x, int y) const { return at(wrap(x, width), wrap(y, height)); }
    const Cell& clamped(int x, int y) const { return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)); }
};

// The grid whose cells are cell_at(x, y).
auto make_grid(int width, int height, auto cell_at)
{
    Grid<decltype(cell_at(0, 0))> grid(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grid.at(x, y) = cell_at(x, y);
    return grid;
}

enum class Edges { CLAMP, TILE };

// Every cell becomes the mean of the square that reaches `radius` cells around it.
template <typename Cell>
Grid<Cell> blurred(const Grid<Cell>& grid, int radius, Edges edges)
{
    // Blurs along the rows and transposes, so that doing it twice covers both directions.
    const auto pass = [radius, edges](const Grid<Cell>& in) {
        Grid<Cell> out(in.height, in.width);
        for (int y = 0; y < in.height; ++y) {
            const auto cell = [&](int x) { return edges == Edges::TILE ? in.tiled(x, y) : in.clamped(x, y); };
            Cell sum{};
            for (int x = -radius; x <= radius; ++x)
                sum = sum + cell(x);
            for (int x = 0; x < in.width; ++x) {
                out.at(y, x) = sum * (1.0F / (2 * radius + 1));
                sum = sum + cell(x + radius + 1) - cell(x - radius);
            }
        }
        return out;
    };
    return pass(pass(grid));
}

} // namespace datagen
