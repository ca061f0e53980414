// The ground outside the mine: a grid of heights, shaded once when it is loaded and drawn from back to front.
// Rows run along the surface's right vector and columns along its forward vector.
#pragma once

#include "engine/graphics/g3.h"

#include <array>
#include <cstdint>
#include <vector>

struct GridPoint {
    int row = 0;
    int column = 0;

    bool operator==(const GridPoint&) const = default;
};

// Where the ground lies in the world: the grid point `anchor` is at `origin`, or above it by its height.
struct TerrainPlacement {
    GridPoint anchor;
    vms_vector origin;
    vms_matrix orient;
};

class Terrain {
public:
    // A pixel's value is its height in units; the lowest becomes 0.
    explicit Terrain(const gr_bm& height_map);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int height(GridPoint point) const { return heights_[index(point)]; }
    int brightness(GridPoint point) const { return light_[index(point)]; } // 0 to 255

    // Needs no depth test. What stands at the anchor is drawn by `draw_at_anchor`, as soon as the four cells around
    // it are there and before any that are nearer.
    void render(const TerrainPlacement& placement, const vms_vector& viewer, const gr_bm& texture,
                void (*draw_at_anchor)());

private:
    std::size_t index(GridPoint point) const { return static_cast<std::size_t>(point.row) * columns_ + point.column; }
    vms_vector local_position(GridPoint point) const;
    fix average_light(GridPoint point) const;
    void build_light_table();
    void place_in_view(const vms_vector& corner, const vms_matrix& orient);
    void draw_triangle(const std::array<GridPoint, 3>& corners, const gr_bm& texture) const;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::uint8_t> heights_;
    std::vector<std::uint8_t> light_;
    std::vector<g3_point> view_points_;
};
