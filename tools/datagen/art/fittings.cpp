/*
 * Builds the shapes and small pieces of relief from which wall textures are put together. Shapes
 * are distance functions, negative inside, which can be joined with | and cut with &, while the
 * add_ functions draw straight into the surface they are given. Later pieces go over earlier ones,
 * so the order of calls matters.
 */
#include "datagen/art/fittings.h"

namespace datagen {

Surface wall_surface(const Finish& finish, float height, Edges edges)
{
    return {WALL_TEXTURE_SIZE, WALL_TEXTURE_SIZE, {finish, height}, edges};
}

Surface clear_surface()
{
    return {WALL_TEXTURE_SIZE, WALL_TEXTURE_SIZE, {.finish = RECESS, .alpha = 0}};
}

Shape centred_box(float half_side, float corner_radius)
{
    const Vec2 reach{half_side, half_side};
    return box(TILE_CENTRE - reach, TILE_CENTRE + reach, corner_radius);
}

Shape band(float top, float bottom)
{
    // The distance to the nearer edge, negative inside: band(6, 26) gives max(-4, -16) = -4 at y =
    // 10. Nothing depends on x, so there is no left or right edge to bevel.
    return {{0, top}, {TILE, bottom}, [=](Vec2 p) { return std::max(top - p.y, p.y - bottom); }};
}

Shape column(float left, float right)
{
    return {{left, 0}, {right, TILE}, [=](Vec2 p) { return std::max(left - p.x, p.x - right); }};
}

void add_bolt(Surface& surface, Vec2 centre)
{
    surface.emboss(disc(centre, 1.4F), 1.2F, 1.4F);
}

void add_corner_bolts(Surface& surface, Vec2 low, Vec2 high, float inset)
{
    for (const float x : {low.x + inset, high.x - inset})
        for (const float y : {low.y + inset, high.y - inset})
            add_bolt(surface, {x, y});
}

void add_louvre(Surface& surface, Vec2 low, Vec2 high, const Finish& finish)
{
    surface.plate(box(low, high, 1), RECESS, -1, 0.5F);
    // In an opening from 19 to 45 the slats start at 21, 25 and so on up to 41; one at 45 would
    // stick out at the bottom.
    for (float y = low.y + 2; y + 2 <= high.y; y += 4)
        surface.plate(box({low.x + 1, y}, {high.x - 1, y + 2}), finish, 0.6F, 0.8F);
}

void add_stripes(Surface& surface, const Shape& area, Color color)
{
    constexpr float PERIOD = 16;
    const Shape stripes{area.low, area.high, [](Vec2 p) {
                            // Negative, and so inside, for half of each period. PERIOD turns the
                            // fraction into pixels along x, and 0.7, about 1 / sqrt(2), turns
                            // those into pixels across the slanting stripe.
                            return (std::abs(fraction((p.x + p.y) / PERIOD) - 0.5F) - 0.25F) * PERIOD * 0.7F;
                        }};
    surface.coat(area, {GREY(0.1F), 0.15F});
    surface.coat(area & stripes, {color, 0.15F});
}

Shape lightning_symbol()
{
    return polygon({{0.35F, -1}, {-0.6F, 0.18F}, {-0.08F, 0.18F}, {-0.35F, 1}, {0.6F, -0.22F}, {0.08F, -0.22F}});
}

Shape arrow_symbol()
{
    return polygon({{0, -1}, {0.85F, 0}, {0.33F, 0}, {0.33F, 0.95F}, {-0.33F, 0.95F}, {-0.33F, 0}, {-0.85F, 0}});
}

Shape atom_symbol()
{
    constexpr int POINTS = 16;
    Shape atom = disc({}, 0.2F);
    for (int orbit = 0; orbit < 3; ++orbit) {
        std::vector<Vec2> path;
        // The last point repeats the first, which closes the orbit. Orbits are a sixth of a turn
        // apart because an ellipse looks the same again after half a turn.
        for (int i = 0; i <= POINTS; ++i) {
            const Vec2 on_circle = heading(static_cast<float>(i) / POINTS);
            path.push_back(heading(orbit / 6.0F) * on_circle.x + heading(orbit / 6.0F + 0.25F) * (0.4F * on_circle.y));
        }
        atom = atom | stroke(path, 0.11F);
    }
    return atom;
}

Shape person_symbol()
{
    return disc({0, -0.74F}, 0.24F) | box({-0.24F, -0.42F}, {0.24F, 0.25F}, 0.1F) |
           stroke({{-0.55F, 0.1F}, {-0.3F, -0.33F}, {0.3F, -0.33F}, {0.62F, -0.8F}}, 0.17F) |
           stroke({{-0.22F, 0.9F}, {-0.12F, 0.2F}, {0.12F, 0.2F}, {0.22F, 0.9F}}, 0.21F);
}

Shape exclamation_symbol()
{
    return stroke({{0, -0.8F}, {0, 0.2F}}, 0.4F) | disc({0, 0.8F}, 0.24F);
}

Shape exit_lettering()
{
    // Laid out in pixels, so that at a size of 16 the strokes fall on whole pixels.
    constexpr float WIDTH = 2;
    const Shape e = stroke({{-9, -5}, {-15, -5}, {-15, 5}, {-9, 5}}, WIDTH) | stroke({{-15, 0}, {-10, 0}}, WIDTH);
    const Shape x = stroke({{-5, -5}, {1, 5}}, WIDTH) | stroke({{1, -5}, {-5, 5}}, WIDTH);
    const Shape i = stroke({{5, -5}, {5, 5}}, WIDTH);
    const Shape t = stroke({{9, -5}, {15, -5}}, WIDTH) | stroke({{12, -5}, {12, 5}}, WIDTH);
    return scaled(e | x | i | t, 1 / 16.0F);
}

Shape placed(const Shape& symbol, Vec2 centre, float size)
{
    // Scaling has to come first: it works about the origin, so it would multiply the centre as
    // well if the symbol had already been moved.
    return moved(scaled(symbol, size), centre);
}

} // namespace datagen
