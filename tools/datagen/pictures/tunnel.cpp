/*
 * Draws the gallery by following one line of sight per sample, without any 3D model. sight_of
 * finds the wall that a line is heading for, seen decides whether a rib or the rock stops it, and
 * rib_face or the rock texture gives a brightness that lit turns into colour. Depths and widths
 * are in units of the distance from axis to wall, and everything fades to black before the ribs
 * run out.
 */
#include "datagen/pictures/tunnel.h"

#include "datagen/paint/noise.h"
#include "datagen/paint/surface.h"

#include <array>

namespace datagen {
namespace {

// The gallery is an octagon whose walls lie one unit from its axis. Steel ribs stand in it at even distances.
constexpr int RIB_COUNT = 7;
constexpr float FIRST_RIB = 1.02F;
constexpr float RIB_SPACING = 0.72F;
constexpr float RIB_DEPTH = 0.11F;
constexpr float RIB_OPENING = 0.87F;
// The tangent of 22.5 degrees: half the side of an octagon whose walls lie one unit from the axis.
constexpr float HALF_SIDE = 0.414F;
constexpr int TEXTURE_SIZE = 192;

// Where a line of sight meets the gallery.
struct Sight {
    int side = 0;     // 0 is the right wall, then clockwise
    float spread = 0; // how fast it nears that wall, for each unit of depth
    float across = 0; // from -1 to 1 over the wall
};

Sight sight_of(Vec2 direction)
{
    constexpr float D = std::numbers::sqrt2_v<float> / 2;
    constexpr auto NORMALS =
        std::to_array<Vec2>({{1, 0}, {D, D}, {0, 1}, {-D, D}, {-1, 0}, {-D, -D}, {0, -1}, {D, -D}});
    const auto facing = std::ranges::max_element(NORMALS, {}, [&](Vec2 normal) { return dot(normal, direction); });
    // The floor keeps a line straight down the axis from dividing by zero; it then meets the wall
    // at a depth of 1000, long since black.
    const float spread = std::max(dot(*facing, direction), 1e-3F);
    // A line meets its wall at depth 1 / spread. For {0.5, 0.1} that is depth 2 on the right wall,
    // 0.2 below its middle, so `across` is 0.2 / 0.414, or 0.48.
    return {static_cast<int>(facing - NORMALS.begin()), spread, cross(*facing, direction) / (spread * HALF_SIDE)};
}

Image rock_texture()
{
    Surface rock(TEXTURE_SIZE, TEXTURE_SIZE, {});
    rock.paint([](Vec2 at, Texel& texel) {
        const NoiseCell block = cell_noise(warped(at, {7}, 0.025F, 1), {6}, 1, 2);
        const float grain = fractal_noise(at, {12}, 4, 3);
        const Vec2 tilt{block.trait(0) - 0.5F, block.trait(1) - 0.5F};
        texel.height = ease(0, 0.12F, block.border) * (3 + 16 * dot(tilt, block.offset)) + 3.5F * grain;
        texel.finish = {GREY(0.62F + 0.2F * block.trait(2) + 0.15F * grain), 0.25F};
    });
    return rock.lit();
}

// The lamps are on the four slanting sides of every rib.
bool has_lamp(const Sight& sight)
{
    return sight.side % 2 == 1;
}

// `brightness` is how much light the material gives back.
Color lit(float brightness, const Sight& sight, float depth)
{
    const float along = (fraction((depth - FIRST_RIB) / RIB_SPACING + 0.5F) - 0.5F) * RIB_SPACING;
    // Distance to the nearest lamp along the walls. A side without one measures to the middle of
    // its neighbour, and both formulas give one half side at the shared corner, so the light has
    // no seam.
    const float aside = HALF_SIDE * (has_lamp(sight) ? sight.across : 2 - std::abs(sight.across));
    const float lamplight = 1 / squared(1 + 7 * squared(along) + 5 * squared(aside));
    const float cold = brightness * 0.4F;
    const float warm = brightness * lamplight;
    return mix(ICE(cold - 0.06F) * ease(0, 0.16F, cold), SANDSTONE(1.05F * warm), ease(0.04F, 0.5F, lamplight));
}

// `out` runs from the rib's inner edge, at 0, to the rock.
Color rib_face(const Sight& sight, float out, float depth)
{
    const float across = std::abs(sight.across);
    const float off_centre = std::abs(out - 0.5F);
    if (has_lamp(sight) && across < 0.5F && off_centre < 0.22F)
        return FIRE(1.1F - 2.4F * off_centre - 0.4F * ease(0.4F, 0.5F, across));
    float brightness = out < 0.1F ? 1.25F : (out > 0.9F ? 0.3F : 0.7F);
    if (across > 0.985F || (across < 0.56F && off_centre < 0.3F))
        brightness = 0.25F;
    if (!has_lamp(sight) && across < 0.52F && off_centre < 0.2F)
        brightness = fraction(5 * sight.across + out) < 0.5F ? 1.0F : 0.2F;
    // The factor 3 keeps bolts round: half a side is 0.414 wide but the rib's face only 0.13 high.
    // Bolts come last and so override the joints and stripes.
    if (const float bolt = length(Vec2{(across - 0.78F) * 3, out - 0.5F}); bolt < 0.17F)
        brightness = bolt < 0.11F ? 1.3F : 0.25F;
    return lit(brightness, sight, depth);
}

Color seen(const Sight& sight, const Image& rock)
{
    const auto faded = [](Color color, float depth) { return color * squared(ease(4.4F, 0.2F, depth)); };
    const float to_opening = RIB_OPENING / sight.spread;
    const float to_wall = 1 / sight.spread;
    for (int rib = 0; rib < RIB_COUNT; ++rib) {
        const float front = FIRST_RIB + rib * RIB_SPACING;
        if (front >= to_opening && front <= to_wall)
            return faded(rib_face(sight, (front - to_opening) / (to_wall - to_opening), front), front);
        if (to_opening > front && to_opening < front + RIB_DEPTH)
            return faded(lit(std::abs(sight.across) > 0.985F ? 0.15F : 0.42F, sight, to_opening), to_opening);
    }
    // Eight sides of 0.75 make exactly six textures, so the rock joins up where the last wall
    // meets the first.
    const float around = (sight.side + 0.5F * sight.across) * 0.75F;
    const Pixel& texel = rock.tiled(floor_int(around * TEXTURE_SIZE), floor_int(to_wall * 0.7F * TEXTURE_SIZE));
    return faded(lit(texel.color.g * 1.15F, sight, to_wall), to_wall);
}

} // namespace

Image tunnel_view(int width, int height)
{
    constexpr int SAMPLES = 2;
    const Image rock = rock_texture();
    const Vec2 bank = heading(0.014F);
    const auto sample = [&](int x, int y) {
        // Puts the axis at the middle of the picture and the left and right borders at -1 and 1,
        // whatever the size.
        const Vec2 at = (point(x, y) * (1.0F / SAMPLES) - point(width, height) * 0.5F) * (2.0F / width);
        const Vec2 direction{dot(at, bank), 1.22F * cross(bank, at)};
        return Pixel{seen(sight_of(direction), rock)};
    };
    return shrunk(make_grid(width * SAMPLES, height * SAMPLES, sample), SAMPLES);
}

} // namespace datagen
