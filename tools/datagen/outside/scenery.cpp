/*
 * Paints a world's pictures cell by cell from seeded noise. The ground is made in two passes,
 * first heights and colour shares from soil_at, then shading from the slopes between them. The
 * planet is a sphere worked out per pixel, with rings laid over or behind it. The height map keeps
 * a low strip along the flight path and raises hills around it. Offsets added to the seed give the
 * layers of noise different patterns.
 */
#include "datagen/outside/scenery.h"

#include "datagen/paint/noise.h"

namespace datagen {
namespace {

constexpr int GROUND_SIZE = 256;
constexpr int PLANET_SIZE = 256;

struct Soil {
    float height = 0;
    float accent = 0; // how much of the second colour
};

// A bowl with a raised rim in some of the cells.
float craters(Vec2 at, int frequency, std::uint32_t seed)
{
    const NoiseCell cell = cell_noise(at, {frequency}, 1, seed);
    if (cell.trait(0) > 0.55F)
        return 0;
    // Distance in crater radii. The sum below peaks at 0.5 on the rim (1), sinks to -0.5 inside
    // 0.4 and is 0 beyond 1.5. Fading toward the cell's border lets neighbouring cells meet
    // without a step, and dividing by the frequency makes small craters shallow.
    const float radii = length(cell.offset) / mix(0.12F, 0.3F, cell.trait(1));
    const float rim = 0.5F * ease(1.5F, 1, radii) - ease(1, 0.4F, radii);
    return rim * ease(0, 0.1F, cell.border) * 1.4F / static_cast<float>(frequency);
}

Soil soil_at(Ground ground, Vec2 at, std::uint32_t seed)
{
    const float rough = 0.16F * fractal_noise(at, {8}, 5, seed);
    const float patches = ease(0.05F, 0.5F, fractal_noise(at, {4}, 4, seed + 1));
    switch (ground) {
    case Ground::CRATERED:
        return {rough + craters(at, 4, seed + 2) + craters(at, 10, seed + 3), 0.7F * patches};
    case Ground::DUNES: {
        const Vec2 blown = warped(at, {4}, 0.06F, seed + 2);
        // The whole factors 3 and 5 let the wave repeat from one edge of the picture to the other.
        // The absolute value turns it into rounded crests with sharp troughs.
        return {0.6F * rough + 0.07F * std::abs(sine(3 * blown.x + 5 * blown.y)), 0.6F * patches};
    }
    case Ground::CRACKED:
        break;
    }
    const NoiseCell plate = cell_noise(warped(at, {12}, 0.012F, seed + 2), {8}, 1, seed + 3);
    // The limits run downward, so a crack is full within 0.01 of a plate's border and gone at
    // 0.03, or at 0.08 where patches is 1.
    const float crack = ease(0.03F + 0.05F * patches, 0.01F, plate.border);
    return {rough + 0.05F * plate.trait(0) - 0.06F * crack, crack * mix(0.25F, 1.0F, patches)};
}

// Positions on a planet are in its radii, with its axis tilted.
constexpr Vec3 SUNLIGHT{-0.66F, -0.38F, 0.65F};
constexpr float AXIS_TILT = -0.045F;

Vec2 along_equator(Vec2 at)
{
    return {dot(at, heading(AXIS_TILT)), cross(heading(AXIS_TILT), at)};
}

Color planet_surface(const Scenery& scenery, Vec3 normal, float light, std::uint32_t seed)
{
    const Vec2 upright = along_equator({normal.x, normal.y});
    // Longitude and latitude in turns, each from -0.25 to 0.25 on the visible half. The clamp
    // keeps rounding from handing asin a value beyond 1, which would give NaN.
    const Vec2 map =
        Vec2{std::atan2(upright.x, normal.z), std::asin(std::clamp(upright.y, -1.0F, 1.0F))} * (1 / RADIANS_PER_TURN);
    if (scenery.planet == PlanetKind::CLOUDY) {
        const float land = fractal_noise(map, {9}, 5, seed);
        const float cloud = ease(0.1F, 0.55F, fractal_noise(warped(map, {10}, 0.03F, seed), {8, 18}, 4, seed + 1));
        const Color below = mix(scenery.planet_main(light * (0.5F + 0.2F * land)),
                                scenery.planet_second(light * (0.6F + 0.5F * land)), ease(0.04F, 0.1F, land));
        return mix(below, GREY(light), cloud);
    }
    const Vec2 stirred = warped(map, {20}, 0.006F, seed);
    const float shade = light * (0.78F + 0.3F * fractal_noise(stirred, {2, 40}, 3, seed + 1));
    return mix(scenery.planet_main(shade), scenery.planet_second(shade),
               ease(-0.15F, 0.25F, noise(stirred, {1, 19}, seed + 2)));
}

// Clear where the rings are not, or are behind the globe.
Pixel ring_pixel(const Scenery& scenery, Vec2 at, std::uint32_t seed)
{
    constexpr float FORESHORTENING = 0.26F;
    const Vec2 upright = along_equator(at);
    // Undoes the foreshortening to measure along the ring plane: 0.4 straight below the centre is
    // 0.4 / 0.26 = 1.54 radii, so the ring crosses the globe there. The same distance above is
    // hidden behind it.
    const float radii = length(Vec2{upright.x, upright.y / FORESHORTENING});
    const bool in_gap = std::abs(radii - 1.62F) < 0.03F;
    if (radii < 1.25F || radii > 1.9F || in_gap || (upright.y < 0 && length(at) < 1))
        return CLEAR;
    const bool shadowed = upright.y < 0 && upright.x > 0 && upright.x < 1.25F;
    return {scenery.planet_second((shadowed ? 0.15F : 0.72F) + 0.2F * noise({radii, 0}, {14, 1}, seed))};
}

// The ground falls away to the plain on which the exit lies, and stays low under the ship and the camera.
float headroom(Vec2 from_exit)
{
    constexpr float FLIGHT_CELLS = 7;
    // Distance to the nearest point of a line that runs 7 cells from the exit: (10, 0) gives 3,
    // (5, 2) gives 2 and (-2, 0) gives 2.
    return length(from_exit - Vec2{std::clamp(from_exit.x, 0.0F, FLIGHT_CELLS), 0});
}

} // namespace

Image paint_ground(const Scenery& scenery, std::uint32_t seed)
{
    const Grid<Soil> soil = make_grid(GROUND_SIZE, GROUND_SIZE, [&](int x, int y) {
        return soil_at(scenery.ground, point(x, y) * (1.0F / GROUND_SIZE), seed);
    });
    return make_grid(GROUND_SIZE, GROUND_SIZE, [&](int x, int y) {
        const Soil here = soil.at(x, y);
        // Wrapping at the edges keeps the shading free of a seam when the picture is tiled.
        const float slope = soil.tiled(x - 1, y - 1).height - soil.tiled(x + 1, y + 1).height;
        const float shade = 0.56F + 0.45F * here.height + 2.2F * slope + 0.06F * (white_noise(x, y, seed) - 0.5F);
        return Pixel{mix(scenery.soil(shade), scenery.accent(shade), here.accent)};
    });
}

// The game stretches the picture in height, so the globe is painted flattened by as much.
Image paint_planet(const Scenery& scenery, std::uint32_t seed)
{
    constexpr float STRETCH = 9.0F / 8;
    const bool ringed = scenery.planet == PlanetKind::RINGED;
    // With rings the globe has a radius of 66.6 pixels, so that their outer edge at 1.9 radii,
    // 126.5 pixels, still fits into the half width of 128.
    const float radius = PLANET_SIZE * (ringed ? 0.26F : 0.48F);
    return make_grid(PLANET_SIZE, PLANET_SIZE, [&](int x, int y) {
        const Vec2 offset = point(x - PLANET_SIZE / 2, y - PLANET_SIZE / 2) * (1 / radius);
        const Vec2 at{offset.x, offset.y * STRETCH};
        // What passes this test lies inside the globe, so the square root below never gets a
        // negative number.
        if (const Pixel ring = ringed ? ring_pixel(scenery, at, seed) : CLEAR; ring.alpha > 0 || length(at) >= 1)
            return ring;
        const Vec3 normal{at.x, at.y, std::sqrt(1 - dot(at, at))};
        const float light = std::pow(saturate(dot(normal, SUNLIGHT) + 0.08F), 0.7F);
        return Pixel{planet_surface(scenery, normal, light, seed)};
    });
}

// A plain in a ring of hills, which hides the edge of the map.
Grid<std::uint8_t> make_height_map(std::uint32_t seed)
{
    return make_grid(HEIGHT_MAP_SIZE, HEIGHT_MAP_SIZE, [&](int column, int row) {
        const Vec2 at = point(column, row) * (1.0F / HEIGHT_MAP_SIZE);
        const Vec2 from_exit = point(column - EXIT_GRID_POINT, row - EXIT_GRID_POINT);
        const float ridges = squared(1 - std::abs(fractal_noise(at, {7}, 2, seed)) * 1.5F);
        const float rolling = 14 * (1 + fractal_noise(at, {11}, 2, seed + 1));
        // The hills rise from 4 cells out, are full from 15 to 17 and are gone at 23. With noise
        // between -1 and 1 the height peaks at 28 + 105 = 133 and never drops below 0, so it fits
        // the byte.
        const float hills = ease(4, 15, length(from_exit)) * ease(EXIT_GRID_POINT + 1, 17, length(from_exit));
        const float height = ease(1.5F, 5, headroom(from_exit)) * (rolling + hills * (20 + 85 * ridges));
        return static_cast<std::uint8_t>(height);
    });
}

} // namespace datagen
