/*
 * Turns a height map into a lit grid of triangles and paints it without a depth test. Construction
 * fixes the heights and one brightness for each point, in arrays that share the same row-by-row
 * index. Each render first puts every point into the current view, then draws the cells from the
 * far edges toward the viewer, so that nearer ground covers what lies behind it. The points in
 * view are scratch data that the next render overwrites.
 */
#include "game/scenes/terrain.h"

#include "engine/graphics/bitmap.h"

#include <algorithm>
#include <limits>

namespace {

constexpr fix GRID_SPACING = 40_fix;
constexpr fix TEXTURE_PER_CELL = 0.25_fix;
constexpr vms_vector LIGHT_DIRECTION{11796, 59637, 24248};
constexpr int HEIGHT_LEVELS = 256;
constexpr int BRIGHTNESS_LEVELS = 256;
constexpr fix LIGHT_PER_BRIGHTNESS = FIX_ONE / BRIGHTNESS_LEVELS;
// An anchor on the edge of the grid touches fewer cells than this, and render would then never
// call draw_at_anchor; it has to be an inner point.
constexpr int CELLS_AT_A_POINT = 4;

// The points with which a point shares a triangle, in turn.
constexpr std::array<GridPoint, 6> RING{{{-1, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}}};

// Visits the cells of a row or a column from both ends toward the viewer's.
void from_far_to_near(int cell_count, int viewer_cell, const auto& visit)
{
    // With 5 cells and the viewer in cell 2 the order is 0, 1, 4, 3, 2. A viewer beyond either end
    // is clamped, which leaves a single sweep toward that end. An empty grid passes -1 cells, and
    // the inner max keeps the clamp's bounds in order.
    viewer_cell = std::clamp(viewer_cell, 0, std::max(cell_count, 0));
    for (int cell = 0; cell < viewer_cell; ++cell)
        visit(cell);
    for (int cell = cell_count - 1; cell >= viewer_cell; --cell)
        visit(cell);
}

bool touches(GridPoint cell, GridPoint point)
{
    return (cell.row == point.row || cell.row + 1 == point.row) &&
           (cell.column == point.column || cell.column + 1 == point.column);
}

} // namespace

Terrain::Terrain(const gr_bm& height_map) : rows_(height_map.h), columns_(height_map.w)
{
    for (int row = 0; row < rows_; ++row)
        std::ranges::copy(gr_bitmap_row(height_map, row), std::back_inserter(heights_));
    // Taken before any height changes: with a lowest of 20, a height of 255 becomes 235.
    const std::uint8_t lowest = heights_.empty() ? 0 : std::ranges::min(heights_);
    for (std::uint8_t& height : heights_)
        height -= lowest;
    view_points_.resize(heights_.size());
    build_light_table();
}

// Odd, and kept: except on the last row, the column after the last has the height of the next row's first point.
vms_vector Terrain::local_position(GridPoint point) const
{
    // Lighting asks for points one row or column past the grid, and this keeps the index inside
    // heights_ for them. Nothing guards against negative rows or columns.
    if (point.row >= rows_ - 1)
        point = {rows_ - 1, std::min(point.column, columns_ - 1)};
    return {point.row * GRID_SPACING, int_to_fix(height(point)), point.column * GRID_SPACING};
}

fix Terrain::average_light(GridPoint point) const
{
    // The modulo closes the ring, so the sixth triangle lies between the last neighbour and the
    // first.
    const auto neighbour = [&](std::size_t k) {
        const GridPoint step = RING[k % RING.size()];
        return local_position({point.row + step.row, point.column + step.column});
    };
    const vms_vector center = local_position(point);
    fix sum = 0;
    // The ring's direction decides the sign of the normals, and the subtraction goes with it;
    // reversing just one of them would turn light into shade.
    for (std::size_t k = 0; k < RING.size(); ++k)
        sum -= vm_vec_dotprod(vm_vec_normal(center, neighbour(k), neighbour(k + 1)), LIGHT_DIRECTION);
    // The cast keeps the division signed; an unsigned size would turn a negative sum into a huge
    // number.
    return sum / static_cast<int>(RING.size());
}

// The light is stretched over the whole range of brightness. The first row and column stay black.
void Terrain::build_light_table()
{
    const auto for_each_lit_point = [this](const auto& visit) {
        for (int row = 1; row < rows_; ++row) {
            for (int column = 1; column < columns_; ++column)
                visit(GridPoint{row, column}, average_light({row, column}));
        }
    };
    fix least = std::numeric_limits<fix>::max();
    fix most = 0;
    // The extremes must be known before any point can be scaled, so the light is worked out in two
    // passes.
    for_each_lit_point([&](GridPoint, fix light) {
        least = std::min(least, light);
        most = std::max(most, light);
    });

    light_.assign(heights_.size(), 0);
    for_each_lit_point([&](GridPoint point, fix light) {
        // With light from 0.2 to 0.8, a point at 0.5 gets a share of 0.5 and brightness 128. The
        // brightest point would get 256 and is held to 255 to fit a byte. If all are equal, the
        // light itself is used, which avoids a division by zero.
        const fix share = least == most ? light : fixdiv(light - least, most - least);
        light_[index(point)] = static_cast<std::uint8_t>(std::min(share / LIGHT_PER_BRIGHTNESS, BRIGHTNESS_LEVELS - 1));
    });
}

// Only the corner and the steps are rotated; every point is a sum of those.
void Terrain::place_in_view(const vms_vector& corner, const vms_matrix& orient)
{
    const vms_vector row_step = g3_rotate_delta_vec(vm_vec_copy_scale(orient.rvec, GRID_SPACING));
    const vms_vector column_step = g3_rotate_delta_vec(vm_vec_copy_scale(orient.fvec, GRID_SPACING));
    // Heights are bytes, so one entry for each of the 256 levels covers any index.
    std::array<vms_vector, HEIGHT_LEVELS> rise;
    for (int level = 0; level < HEIGHT_LEVELS; ++level)
        rise[level] = g3_rotate_delta_vec(vm_vec_copy_scale(orient.uvec, int_to_fix(level)));

    g3_point row_start;
    g3_rotate_point(row_start, corner);
    for (int row = 0; row < rows_; ++row) {
        vms_vector along;
        for (int column = 0; column < columns_; ++column) {
            const GridPoint point{row, column};
            g3_add_delta_vec(view_points_[index(point)], row_start, vm_vec_add(along, rise[height(point)]));
            vm_vec_add2(along, column_step);
        }
        g3_add_delta_vec(row_start, row_start, row_step);
    }
}

void Terrain::draw_triangle(const std::array<GridPoint, 3>& corners, const gr_bm& texture) const
{
    std::array<const g3_point*, 3> points;
    std::array<g3_uvl, 3> uvls;
    std::array<g3_lrgb, 3> colors;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const fix light = brightness(corners[i]) * LIGHT_PER_BRIGHTNESS;
        points[i] = &view_points_[index(corners[i])];
        uvls[i] = {corners[i].row * TEXTURE_PER_CELL, corners[i].column * TEXTURE_PER_CELL, light};
        colors[i] = {light, light, light};
    }
    // Skipped only if all three corners are off the same side of the view; a triangle that merely
    // crosses an edge is still drawn.
    if ((points[0]->codes & points[1]->codes & points[2]->codes) == 0)
        g3_check_and_draw_tmap(points, uvls, colors, texture);
}

void Terrain::render(const TerrainPlacement& placement, const vms_vector& viewer, const gr_bm& texture,
                     void (*draw_at_anchor)())
{
    const vms_matrix& orient = placement.orient;
    // Steps back from the anchor to point (0, 0): for an anchor at row 3, column 2, that is 120
    // units against the right vector and 80 against the forward one.
    vms_vector corner = vm_vec_scale_add(placement.origin, orient.rvec, -placement.anchor.row * GRID_SPACING);
    vm_vec_scale_add2(corner, orient.fvec, -placement.anchor.column * GRID_SPACING);
    place_in_view(corner, orient);

    const vms_vector on_grid = vm_vec_rotate(vm_vec_sub(viewer, corner), orient);
    int cells_at_anchor = 0;
    // Dividing one fixed-point number by another gives a plain cell number: 130.0 / 40.0 is 3.
    from_far_to_near(rows_ - 1, on_grid.x / GRID_SPACING, [&](int row) {
        from_far_to_near(columns_ - 1, on_grid.z / GRID_SPACING, [&](int column) {
            // Both triangles share the diagonal that RING assumes; splitting the cell the other
            // way would no longer match the lighting.
            draw_triangle({{{row, column}, {row, column + 1}, {row + 1, column}}}, texture);
            draw_triangle({{{row, column + 1}, {row + 1, column + 1}, {row + 1, column}}}, texture);
            if (touches({row, column}, placement.anchor) && ++cells_at_anchor == CELLS_AT_A_POINT)
                draw_at_anchor();
        });
    });
}
