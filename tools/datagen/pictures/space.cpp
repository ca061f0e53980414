/*
 * Paints space pixel by pixel from noise: stars, clouds and suns add light to what is there, while
 * a planet covers it. For a planet, each pixel on the globe becomes a surface normal, which is
 * mapped to a flat plane where ground, craters, belts and lava are looked up. Callers therefore
 * add things from far to near, and a seed fixes the pattern of each.
 */
#include "datagen/pictures/space.h"

#include "datagen/paint/noise.h"

#include <array>

namespace datagen {
namespace {

void add_light(Image& image, auto light_at)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.at(x, y).color += light_at(point(x, y));
}

// A bowl with a raised rim in most cells.
float crater_height(Vec2 at, int frequency, std::uint32_t seed)
{
    const NoiseCell cell = cell_noise(at, {frequency}, 1, seed);
    const float out = length(cell.offset) / mix(0.06F, 0.34F, squared(cell.trait(0)));
    // `out` is the distance in crater radii. Up to 0.4 the floor lies at 0.35 - 1 = -0.65, at 1
    // the rim stands at 0.35, and by 1.5 the ground is level again.
    const float profile = 0.35F * ease(1.5F, 1, out) - ease(1, 0.4F, out);
    // Wider craters are also deeper. The border term brings the height to 0 at the edge of the
    // cell, where a neighbouring crater would otherwise meet it in a step.
    return profile * cell.trait(0) * ease(0, 0.1F, cell.border) / frequency;
}

float ground_height(const Planet& planet, Vec2 at)
{
    const float hills = 0.012F * (1 - planet.bands) * fractal_noise(at, {9}, 5, planet.seed);
    if (planet.craters <= 0)
        return hills;
    return hills + 0.08F * planet.craters * (crater_height(at, 8, planet.seed) + crater_height(at, 22, planet.seed));
}

Color lava_light(const Planet& planet, Vec2 at)
{
    const Vec2 crooked = warped(at, {24}, 0.009F, planet.seed);
    const float heat = planet.lava * ease(-0.25F, 0.45F, noise(at, {5}, planet.seed + 3));
    const float wide = cell_noise(crooked, {12}, 1, planet.seed + 4).border;
    const float fine = cell_noise(crooked, {38}, 1, planet.seed + 5).border;
    // Fine cracks show only near wide ones, and `heat` counts twice for them, so they die out
    // first in cooler regions. With lava at 1, the middle of a crack reaches at most 0.6 + 0.22 +
    // 0.3 = 1.12.
    const float rift = heat * (0.6F * ease(0.04F, 0, wide) + 0.22F * ease(0.25F, 0, wide) +
                               0.3F * heat * ease(0.07F, 0, fine) * ease(0.4F, 0, wide));
    return FIRE(rift) * ease(0, 0.2F, rift);
}

Color surface_color(const Planet& planet, Vec3 normal)
{
    // The stereographic map keeps round things round on the globe.
    const Vec2 at = Vec2{normal.x, normal.y} * (0.5F / (1 + normal.z));
    // About one pixel at the middle of the globe: there the map shrinks the normal to a quarter,
    // and a pixel is 1 / radius of it. A coarser step would flatten small craters, a finer one
    // would make them harsh.
    const float step = 0.25F / planet.radius;
    const float height = ground_height(planet, at);
    const Vec3 slope{height - ground_height(planet, at + Vec2{step, 0}),
                     height - ground_height(planet, at + Vec2{0, step}), 0};
    const float land = fractal_noise(at, {4}, 4, planet.seed + 1);
    const float belt = fractal_noise({0.04F * at.x, 0.5F * normal.y + 0.015F * land}, {9}, 3, planet.seed + 2);

    const Vec3 to_sun = unit(planet.to_sun);
    // Uses the smooth globe instead of the bumpy ground, so a slope deep in the night cannot catch
    // the sun.
    const float day = ease(-0.12F, 0.2F, dot(normal, to_sun));
    const float light = day * saturate(0.12F + dot(unit(normal + slope * (1 / step)), to_sun));
    Color color = planet.ground(0.66F + 0.42F * mix(land, belt, planet.bands)) * (0.05F + 1.1F * light);
    // Added after the daylight and not scaled by it, so rifts glow on the night side too. They
    // fade towards the limb, where the map is seen at a slant.
    if (planet.lava > 0)
        color += lava_light(planet, at) * ease(0.1F, 0.45F, normal.z);
    return color;
}

} // namespace

Image star_field(int width, int height, std::uint32_t seed)
{
    constexpr int PIXELS_PER_STAR = 260;
    constexpr auto TINTS = std::to_array<Color>({WHITE, WHITE, ICE(0.85F), ICE(0.7F), SANDSTONE(1)});
    Image sky(width, height);
    Random random(seed);
    for (int star = 0; star < width * height / PIXELS_PER_STAR; ++star) {
        const int x = random.below(width);
        const int y = random.below(height);
        // The fifth power keeps most stars faint: a draw of 0.5 gives 0.03, and it takes about
        // 0.97 to pass the 0.85 for a glow. At 640x480 that is some 38 of 1181 stars. Adding or
        // moving a draw changes all the stars after it.
        const float brightness = std::pow(random_between(random, 0, 1), 5.0F);
        const Color tint = random.pick(TINTS);
        sky.at(x, y).color += tint * (0.12F + 0.7F * brightness);
        if (brightness > 0.85F)
            glow(sky, disc(point(x, y) + Vec2{0.5F, 0.5F}, 0), tint * 0.8F, 1.4F + width / 480.0F);
    }
    return sky;
}

void add_nebula(Image& sky, const Gradient& colors, float strength, std::uint32_t seed)
{
    add_light(sky, [&](Vec2 pixel) {
        // The factors 0.8 and 0.6 stand in the ratio 4:3, so clouds keep their shape on such a
        // screen whatever its pixel count.
        const Vec2 at = warped({0.8F * pixel.x / sky.width, 0.6F * pixel.y / sky.height}, {5}, 0.03F, seed);
        const float density = strength * squared(saturate(0.45F + 0.8F * fractal_noise(at, {3}, 5, seed)));
        return colors(0.5F * density) * ease(0, 0.2F, density);
    });
}

void add_sun(Image& sky, Vec2 centre, float radius, const Gradient& colors)
{
    add_light(sky, [&](Vec2 pixel) {
        const Vec2 away = (pixel - centre) * (1 / radius);
        const float halo = 1.5F / (1 + 0.8F * length(away));
        const float streak = 0.7F / ((1 + squared(5 * away.y)) * (1 + squared(away.x / 9)));
        return colors(halo + streak) * squared(saturate(halo + streak));
    });
}

void draw_planet(Image& sky, const Planet& planet)
{
    constexpr float AIR_DEPTH = 0.07F;
    for (int y = 0; y < sky.height; ++y) {
        for (int x = 0; x < sky.width; ++x) {
            const Vec2 away = (point(x, y) - planet.centre) * (1 / planet.radius);
            const Vec2 at{away.x, away.y * planet.pixel_aspect};
            const float out = length(at);
            if (out > 1 + AIR_DEPTH)
                continue;
            const Vec3 normal = unit({at.x, at.y, std::sqrt(saturate(1 - out * out))});
            Color& color = sky.at(x, y).color;
            // Softens the edge over one pixel: half covered at the radius itself, fully covered
            // half a pixel inside it.
            if (const float coverage = saturate((1 - out) * planet.radius + 0.5F); coverage > 0)
                color = mix(color, surface_color(planet, normal), coverage);
            // The air is brightest at the limb. It thins to nothing 0.07 radii outside and 0.14
            // radii inside, and the fourth power below makes that fall steep.
            const float air = out > 1 ? 1 - (out - 1) / AIR_DEPTH : saturate(1 - (1 - out) / (2 * AIR_DEPTH));
            color += planet.atmosphere * (squared(squared(air)) * ease(-0.3F, 0.8F, dot(normal, unit(planet.to_sun))));
        }
    }
}

} // namespace datagen
