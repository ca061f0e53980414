/*
 * Works out the brightness of each corner in the mine. bake_light asks glow_of about every side,
 * and for each that glows a Baker floods outward through the cells, adding light to their corners.
 * The ambient light and the cap come in finish, after the last source, so that the order of the
 * sources doesn't matter. Textures and walls must be in place beforehand.
 */
#include "datagen/levels/steps.h"

#include <algorithm>
#include <queue>

namespace datagen {
namespace {

constexpr fix AMBIENT_LIGHT = 0.21_fix;
constexpr fix BRIGHTEST = FIX_ONE;
constexpr fix STAND_OFF = 5_fix;   // of a source from its side, so that it lights that side too
constexpr fix SCATTERED = 0.5_fix; // the share of the light that a side gets even when it faces away

// A Glow without strength has no reach either, and must not get to light_side, which divides by
// the reach.
struct Glow {
    fix strength = 0;
    fix reach = 0;
};

Glow glow_of(const side& surface)
{
    // An overlay comes before the texture under it, so a lamp on lava glows as a lamp. The range
    // tests need the lamps, and likewise the monitors, to be numbered in a row.
    const int overlay = surface.tmap_num2 & OVERLAY_TEXTURE_MASK;
    if (overlay >= TEX_LAMP_PANEL && overlay <= TEX_LAMP_BEACON)
        return {1.1_fix, 76_fix};
    if (overlay >= TEX_MONITOR_RADAR && overlay <= TEX_MONITOR_BARS)
        return {0.2_fix, 40_fix};
    switch (surface.tmap_num) {
    case TEX_LAVA:
        return {0.4_fix, 65_fix};
    case TEX_FUEL_WALL:
    case TEX_ROBOT_MAKER:
    case TEX_REACTOR_WALL:
    case TEX_EXIT_TUNNEL:
        return {0.14_fix, 50_fix};
    default:
        return {};
    }
}

class Baker {
public:
    explicit Baker(Mine& mine) : mine_(mine) {}

    void shine_from(Face face, Glow glow)
    {
        const Ring ring = mine_.ring(face);
        // The ring faces out of the cell, so the negative distance puts the source inside it.
        const vms_vector source = vm_vec_scale_add(centre_of(ring), frame_of(ring).fvec, -STAND_OFF);

        // The light spreads through the cells, so none of it gets through rock or doors.
        std::vector<bool> reached(mine_.cells.size());
        reached[face.cell] = true;
        for (std::queue<int> waiting({face.cell}); !waiting.empty(); waiting.pop()) {
            for (int side = 0; side < SIDES_PER_SEGMENT; ++side) {
                const Face lit{waiting.front(), side};
                // Comes before the test for doors, so the near face of a door still gets light.
                light_side(lit, source, glow);
                const int child = mine_.neighbour(lit);
                if (child < 0 || reached[child] || blocks_light(lit))
                    continue;
                reached[child] = true;
                // Adding the radius lets in a cell whose centre is out of reach but whose nearer
                // corners may not be.
                if (vm_vec_dist(mine_.cells[child].centre, source) < glow.reach + mine_.cells[child].radius)
                    waiting.push(child);
            }
        }
    }

private:
    bool blocks_light(Face face)
    {
        const int wall_num = mine_.side_at(face).wall_num;
        // Other walls, such as grates and the fuel field, let light through.
        return wall_num != -1 &&
               (mine_.level.walls[wall_num].type == WALL_DOOR || mine_.level.walls[wall_num].type == WALL_BLASTABLE);
    }

    void light_side(Face face, const vms_vector& source, Glow glow)
    {
        const Ring ring = mine_.ring(face);
        const vms_vector outward = frame_of(ring).fvec;
        for (int i = 0; i < VERTICES_PER_SIDE; ++i) {
            const Bearing ray = vm_vec_normalized_dir(ring[i], source);
            // Light falls with the square of nearness: a lamp of strength 1.1 and reach 76, at a
            // distance of 38 and faced squarely, adds 1.1 * 0.5 * 0.5 = 0.275.
            const fix nearness = std::max(FIX_ONE - fixdiv(ray.dist, glow.reach), 0);
            const fix facing = SCATTERED + fixmul(FIX_ONE - SCATTERED, std::max(vm_vec_dotprod(ray.dir, outward), 0));
            mine_.side_at(face).uvls[i].l += fixmul(fixmul(glow.strength, facing), fixmul(nearness, nearness));
        }
    }

    Mine& mine_;
};

// Objects in a segment are lit by the mean of its corners.
void finish(segment& seg)
{
    fix sum = 0;
    for (side& surface : seg.sides) {
        for (uvl& corner : surface.uvls) {
            corner.l = std::min(corner.l + AMBIENT_LIGHT, BRIGHTEST);
            sum += corner.l;
        }
    }
    seg.static_light = sum / (SIDES_PER_SEGMENT * VERTICES_PER_SIDE);
}

} // namespace

void bake_light(Mine& mine)
{
    Baker baker(mine);
    for (int cell = 0; cell < std::ssize(mine.cells); ++cell)
        for (int side = 0; side < SIDES_PER_SEGMENT; ++side)
            if (const Glow glow = glow_of(mine.side_at({cell, side})); glow.strength > 0)
                baker.shine_from({cell, side}, glow);
    for (segment& seg : mine.level.segments)
        finish(seg);
}

} // namespace datagen
