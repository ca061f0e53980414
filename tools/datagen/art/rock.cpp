/*
 * Carves stone out of procedural noise and lays ore, embers, growth or crystals over it. A stone
 * function hands carve a callback that turns a position, in fractions of the tile, into a height
 * and a shade; carve adds the grain and looks up the colour. The with_ functions take a surface by
 * value and return it changed, so they can be chained, but order matters: with_embers reads the
 * heights the others alter. Noise frequencies and factors of the position are whole numbers, so
 * that patterns meet at the tile's edges.
 */
#include "datagen/art/rock.h"

#include "datagen/art/fittings.h"

namespace datagen {
namespace {

struct Relief {
    float height;
    float shade; // added to the stone's tone
};

// Builds a surface from relief_at(position), with the mottling and grain that all stone has.
Surface carve(const Stone& stone, float roughness, auto relief_at)
{
    // The empty finish is only a placeholder, as the callback below sets finish and height for the
    // texels.
    Surface surface = wall_surface({});
    surface.paint([&](Vec2 at, Texel& texel) {
        const Relief relief = relief_at(at);
        const float mottle = fractal_noise(at, {7}, 3, stone.seed + 100);
        const float grain = noise(at, {41}, stone.seed + 101);
        texel.height = relief.height + roughness * (0.6F * mottle + 0.16F * grain);
        // The same mottle and grain shift height and colour together, so raised spots are also
        // further along the gradient. With roughness 1, mottle 0.5 and grain -1, the height gains
        // 0.14 and the tone loses 0.01.
        texel.finish = {stone.colors(stone.tone + relief.shade + roughness * (0.04F * mottle + 0.03F * grain)),
                        stone.gloss};
    });
    return surface;
}

// The height on a cell's own sloping plane.
float tilt(const NoiseCell& cell)
{
    // Zero at the cell's centre, with a slope of up to half a unit either way along x and y.
    // Neighbouring planes don't meet, so several callers fade the tilt out towards the border to
    // avoid a step.
    return dot(cell.offset, {cell.trait(1) - 0.5F, cell.trait(2) - 0.5F});
}

Vec2 ragged(Vec2 at, std::uint32_t seed)
{
    // Bends the position twice, first in broad curves and then in small ones. Layers that share
    // the result, as in crags and rubble, have edges that bend together.
    return warped(warped(at, {4}, 0.03F, seed), {13}, 0.008F, seed + 7);
}

// The height of a round pebble in the cell, or 0 beside it.
float pebble(const NoiseCell& cell, float share_of_cells)
{
    if (cell.trait(3) > share_of_cells)
        return 0;
    // The smaller distance wins: the pebble ends at its own radius, 0.36 to 0.6, or 0.03 short of
    // the cell's border, so it never touches its neighbour. Negative values mean outside.
    const float inside = std::min(cell.border - 0.03F, 0.36F + 0.24F * cell.trait(4) - length(cell.offset));
    // The root makes a dome, steep at the rim and flat on top: 0.12 inside gives 0.6, and from a
    // third on it is 1. Saturating first keeps negative values out of the root.
    return std::sqrt(saturate(inside * 3));
}

void add_crystal(Surface& surface, Vec2 root, float turns, float size, const Gradient& colors)
{
    const Vec2 along = heading(turns) * size;
    const Vec2 aside = heading(turns + 0.25F) * (1.5F + size * 0.1F);
    const Vec2 tip = root + along;
    const Vec2 shoulder = root + along * 0.72F;
    // The outline is widest at the shoulder, 72% of the way to the tip. The two coats that follow
    // lighten one flank and then its upper facet, so their order matters.
    surface.plate(polygon({root - aside * 0.5F, shoulder - aside, tip, shoulder + aside, root + aside * 0.5F}),
                  {colors(0.36F), 0.3F, colors(0.1F) * 0.5F}, 3 + size / 4, 0.5F);
    surface.coat(polygon({root - aside * 0.4F, shoulder - aside * 0.85F, tip, shoulder, root}), {colors(0.7F), 0.3F});
    surface.coat(polygon({shoulder - aside * 0.85F, tip, shoulder}), {colors(0.95F), 0.6F});
}

} // namespace

Surface crags(const Stone& stone, Frequency faces)
{
    return carve(stone, 1, [&](Vec2 at) {
        const Vec2 position = ragged(at, stone.seed);
        const NoiseCell face = cell_noise(position, faces, 1, stone.seed);
        // Slightly more than twice as fine as the faces, 3 by 4 giving 7 by 10, so the two grids
        // don't line up.
        const NoiseCell chip = cell_noise(position, {faces.across * 2 + 1, faces.down * 2 + 2}, 1, stone.seed + 1);
        // Cracks open and close along their length, or the rock would look like paving.
        const float crack = ease(0.12F, 0, face.border) * ease(-0.5F, 0.4F, noise(at, {5}, stone.seed + 2));
        const float bulk = 5 * std::min(face.border, 0.35F) + 9 * tilt(face) * ease(0, 0.08F, face.border);
        return Relief{bulk + 3 * tilt(chip) * ease(0, 0.15F, chip.border) - 1.6F * crack,
                      0.12F * (face.trait(0) - 0.5F) + 0.07F * (chip.trait(0) - 0.5F) - 0.1F * crack};
    });
}

Surface strata(const Stone& stone)
{
    constexpr int LAYERS = 7;
    return carve(stone, 0.7F, [&](Vec2 at) {
        const float depth =
            at.y + 0.035F * fractal_noise(at, {2, 3}, 3, stone.seed) + 0.03F * noise({0, at.y}, {1, 5}, stone.seed);
        // Bending can push the depth past the tile's edge. Wrapping makes 1.02, or 7.14 layers,
        // layer 0 again, and -0.01 layer 6, so the top and bottom edges match.
        const int layer = wrap(floor_int(depth * LAYERS), LAYERS);
        const float within = fraction(depth * LAYERS);
        // Falls to 0 at both ends of the layer, so that layers of different thickness meet without
        // a step there.
        const float ledge = ease(0, 0.35F, within) * ease(1, 0.85F, within);
        const NoiseCell joint = cell_noise(ragged(at, stone.seed), {3, 2}, 1, stone.seed + layer);
        const float crack = ease(0.05F, 0, joint.border) * joint.trait(5);
        const float banding = noise({at.x, depth}, {2, 30}, stone.seed + 3);
        return Relief{ledge * (1.1F + 1.2F * white_noise(layer, 0, stone.seed) + 3 * tilt(joint)) - 1.2F * crack +
                          0.15F * banding,
                      0.2F * (white_noise(layer, 1, stone.seed) - 0.5F) + 0.05F * banding - 0.08F * crack};
    });
}

Surface rubble(const Stone& stone)
{
    return carve(stone, 0.8F, [&](Vec2 at) {
        const Vec2 position = ragged(at, stone.seed);
        const NoiseCell large = cell_noise(position, {5, 6}, 1, stone.seed);
        // A large stone hides whatever is beneath it, so the small ones are worked out only for
        // the gaps. The extra 0.8 lifts its rim clear of them.
        if (const float rise = pebble(large, 0.6F); rise > 0)
            return Relief{0.8F + rise * (2 + 3 * tilt(large)), 0.16F * large.trait(0) - 0.04F};
        const NoiseCell small = cell_noise(position, {13, 14}, 1, stone.seed + 1);
        const float rise = pebble(small, 0.7F);
        return Relief{rise * 1.1F, rise * 0.16F * small.trait(0) - 0.08F};
    });
}

Surface pitted_rock(const Stone& stone)
{
    return carve(stone, 1.1F, [&](Vec2 at) {
        const NoiseCell scoop = cell_noise(ragged(at, stone.seed), {4, 4}, 1, stone.seed);
        const NoiseCell pit = cell_noise(at, {9, 10}, 1, stone.seed + 1);
        // Only some cells have a pit, and its radius varies: a trait of 0.4 gives 0.2 + 0.1 = 0.3,
        // sinking to full depth 0.05 from the centre.
        const float hollow = pit.trait(0) < 0.3F ? ease(0.2F + 0.25F * pit.trait(1), 0.05F, length(pit.offset)) : 0;
        const float swell = fractal_noise(at, {3}, 2, stone.seed + 2);
        // The squared distance makes a bowl, lowest at the cell's centre, so ridges are left where
        // bowls meet.
        return Relief{6 * dot(scoop.offset, scoop.offset) + 1.8F * swell - 1.2F * hollow,
                      0.06F * swell - 0.06F * hollow};
    });
}

Surface rippled_sand(const Stone& stone)
{
    return carve(stone, 0.45F, [&](Vec2 at) {
        // Seven ripples fit the tile's height, and they shift by exactly one across its width, so
        // they slant and still meet at both edges.
        const float ripple = sine(7 * at.y + at.x + 0.7F * fractal_noise(at, {3}, 2, stone.seed));
        const float rise = pebble(cell_noise(ragged(at, stone.seed), {10, 10}, 1, stone.seed), 0.13F);
        return Relief{0.45F * ripple + 1.5F * rise, 0.015F * ripple - 0.1F * rise};
    });
}

Surface cracked_ground(const Stone& stone)
{
    return carve(stone, 0.7F, [&](Vec2 at) {
        const NoiseCell slab = cell_noise(ragged(at, stone.seed), {4, 4}, 0.9F, stone.seed);
        const NoiseCell craze = cell_noise(ragged(at, stone.seed + 1), {9, 10}, 1, stone.seed + 1);
        const float crack = ease(0.075F, 0.01F, slab.border);
        // Scaled by a trait of the slab, not of the small cell, so that some slabs are finely
        // crazed all over and others hardly at all.
        const float hairline = ease(0.08F, 0, craze.border) * slab.trait(3);
        return Relief{1 + 2 * tilt(slab) - 2 * crack - 0.5F * hairline, 0.1F * (slab.trait(0) - 0.5F) - 0.1F * crack};
    });
}

Surface glacier(const Stone& stone, Frequency faces)
{
    return carve(stone, 0.25F, [&](Vec2 at) {
        const NoiseCell face = cell_noise(warped(at, {3}, 0.02F, stone.seed), faces, 1, stone.seed);
        const NoiseCell flaw = cell_noise(ragged(at, stone.seed), {5, 6}, 1, stone.seed + 1);
        const float depth = fractal_noise(at, {3, 2}, 3, stone.seed + 2);
        // Flaws and edges scatter the light, so unlike those of rock they are brighter than the rest.
        const float frost =
            0.17F * ease(0.07F, 0, flaw.border) * ease(-0.2F, 0.5F, depth) + 0.16F * ease(0.12F, 0, face.border);
        // The squared offset raises the rims of the faces, and the tilt fades out at the border so
        // that they still join.
        return Relief{7 * tilt(face) * ease(0, 0.06F, face.border) + 4 * dot(face.offset, face.offset),
                      0.1F * depth + 0.2F * tilt(face) + frost - 0.05F};
    });
}

Surface masonry(const Stone& stone, int columns, int rows)
{
    return carve(stone, 0.8F, [&](Vec2 at) {
        const Vec2 position = warped(at, {11}, 0.005F, stone.seed);
        const int row = wrap(floor_int(position.y * rows), rows);
        // Each row moves on by half a block. The number of rows should be even, or the last and
        // the first, which meet at the tile's edge, have their joints in line.
        const float along = position.x * columns + 0.5F * row;
        // The distance to the nearest joint is turned from blocks into tile units, so mortar is
        // equally wide both ways whatever the block's shape. With 4 columns, a tenth of a block is
        // 64 * 0.1 / 4 = 1.6 units.
        const float from_joint = TILE * std::min((0.5F - std::abs(fraction(along) - 0.5F)) / columns,
                                                 (0.5F - std::abs(fraction(position.y * rows) - 0.5F)) / rows);
        // Wrapping the column gives both parts of a block cut by the tile's edge the same value:
        // with 4 columns, x = 0.95 in row 1 is at 4.3 and counts as block 0, like x = 0.05.
        const float own = white_noise(wrap(floor_int(along), columns), row, stone.seed);
        const float block = ease(0.2F, 2, from_joint);
        return Relief{block * (1.3F + 0.7F * own), 0.14F * (own - 0.5F) - 0.08F * (1 - block)};
    });
}

Surface with_ore(Surface surface, const Gradient& ore, std::uint32_t seed)
{
    surface.paint([&](Vec2 at, Texel& texel) {
        const float speckle = noise(at, {23}, seed + 1);
        // The veins run diagonally where the sine crosses 0, which happens twice per turn. Taking
        // the absolute value makes the distance grow on both sides.
        const float from_vein = std::abs(sine(at.x - at.y + 0.22F * fractal_noise(at, {3}, 3, seed)));
        const float share = ease(0.2F, 0.1F, from_vein - 0.22F * speckle - 0.16F * noise(at, {5}, seed + 2));
        texel.finish.color = mix(texel.finish.color, ore(0.58F + 0.25F * speckle), share);
        texel.finish.gloss = mix(texel.finish.gloss, 0.35F, share);
        texel.height += 0.5F * share;
    });
    return surface;
}

Surface with_embers(Surface surface, const Gradient& heat, float below_height)
{
    surface.paint([&](Vec2 at, Texel& texel) {
        // Positive below the given height. The glow starts at a depth of -0.7 and is full at 0.3,
        // while the heat stops rising at 0.55: a depth of 1 looks up 0.37, a depth of 2 is capped.
        const float depth = below_height - texel.height + 0.5F * noise(at, {3}, 0);
        texel.finish.light = heat(std::min(0.15F + 0.22F * depth, 0.55F)) * ease(-0.7F, 0.3F, depth);
    });
    return surface;
}

Surface with_growth(Surface surface, const Gradient& growth, float tone, float share, std::uint32_t seed)
{
    surface.paint([&](Vec2 at, Texel& texel) {
        const float tuft = noise(at, {27}, seed + 1);
        // A share of 0.5 leaves the noise as it is; 0 lowers it by 1 and 1 raises it by 1. Cover
        // begins at a thickness of -0.12 and is complete at 0.2.
        const float thickness = fractal_noise(at, {4}, 3, seed) + 0.25F * tuft + 2 * share - 1;
        const float cover = ease(-0.12F, 0.2F, thickness);
        texel.finish.color = mix(texel.finish.color, growth(tone + 0.08F * tuft + 0.12F * thickness), cover);
        texel.height += cover * (0.4F + 0.2F * tuft);
    });
    return surface;
}

Surface with_crystals(Surface surface, const Gradient& crystal, std::uint32_t seed)
{
    // Scattered along a seam that runs diagonally, and so goes on into the next tile.
    constexpr int CRYSTALS = 26;
    Random random(seed);
    for (int i = 0; i < CRYSTALS; ++i) {
        const float along = TILE * i / CRYSTALS;
        // Every fifth crystal, from the first on, is moved half a tile off the seam. The draws for
        // position, angle and size must keep their order for a seed to give the same crystals.
        const float aside = random_between(random, -7, 7) + (i % 5 == 0 ? TILE / 2 : 0);
        const float turns = random_between(random, 0, 1);
        // Squaring favours small crystals: sizes run from 6 to 17, but a draw of 0.5 gives only
        // 8.75.
        const float size = 6 + 11 * squared(random_between(random, 0, 1));
        add_crystal(surface, {along, aside + 5 * sine(along / TILE) - along}, turns, size, crystal);
    }
    return surface;
}

} // namespace datagen
