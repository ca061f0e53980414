/*
 * Blends shapes and images onto pixels that hold an unweighted colour and a coverage, then reduces
 * the picture to palette indices. visit_near hands each pixel the shape's distance from its
 * centre; fill turns that into coverage, glow into added light. fill and draw both blend through
 * cover, so later calls lie on top of earlier ones. quantize has to come last, since palette
 * indices cannot be blended.
 */
#include "datagen/paint/image.h"

#include "datagen/palette.h"

#include <array>

namespace datagen {
namespace {

void cover(Pixel& below, Color color, float alpha)
{
    // Without this, painting nothing on a clear pixel would divide 0 by 0 below.
    if (alpha <= 0)
        return;
    below.alpha = mix(below.alpha, 1.0F, alpha);
    // Uses the alpha just updated, so the order matters. Paint of 0.5 over coverage 0.5 gives 0.75
    // and a weight of 2/3; over a clear pixel the weight is 1, so the black stored there does not
    // show.
    below.color = mix(below.color, color, alpha / below.alpha);
}

// Calls visit(pixel, distance to the shape's edge) for the pixels that may lie within `reach` of the shape.
void visit_near(Image& image, const Shape& shape, float reach, auto visit)
{
    const int right = std::min(floor_int(shape.high.x + reach), image.width - 1);
    const int bottom = std::min(floor_int(shape.high.y + reach), image.height - 1);
    for (int y = std::max(floor_int(shape.low.y - reach), 0); y <= bottom; ++y)
        for (int x = std::max(floor_int(shape.low.x - reach), 0); x <= right; ++x)
            visit(image.at(x, y), shape.distance(point(x, y) + Vec2{0.5F, 0.5F}));
}

// From here on a colour is a vector in palette units.
Vec3 entry(int index)
{
    const PaletteColor color = game_palette()[index];
    return {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
}

std::uint8_t nearest_entry(Vec3 color)
{
    return nearest_index(floor_int(color.x + 0.5F), floor_int(color.y + 0.5F), floor_int(color.z + 0.5F));
}

// Ordered dithering between the nearest entry and the one beyond the wanted colour. Unlike error diffusion it
// tiles, and the still areas of an animation stay still.
std::uint8_t dithered_index(Color color, float threshold, float dither)
{
    // Compared with a score that counts differences between channels extra. A gap of 9 in all
    // three channels scores 243, below the limit of 256, and is dithered; a gap of 9 in green
    // alone scores 405 and is not.
    constexpr float WIDEST_DITHERED_GAP = 16;
    const Vec3 wanted = Vec3{saturate(color.r), saturate(color.g), saturate(color.b)} * PALETTE_MAX_VALUE;
    const std::uint8_t first = nearest_entry(wanted);
    const Vec3 error = wanted - entry(first);
    // Going twice the error overshoots the wanted colour, to look for an entry on its far side.
    // nearest_index clamps whatever leaves the range.
    const std::uint8_t second = nearest_entry(wanted + error * 2);
    const Vec3 gap = entry(second) - entry(first);
    // Two colours far apart, above all in hue, would show as a pattern instead of blending.
    if (dot(gap, gap) + 2 * (squared(gap.x - gap.y) + squared(gap.y - gap.z)) > squared(WIDEST_DITHERED_GAP))
        return first;
    // With a dither of 1, a colour a quarter of the way to second passes the threshold at 4 pixels
    // in 16. If both entries are the same, 0 > 0 fails and first is kept.
    return dot(error, gap) * dither > threshold * dot(gap, gap) ? second : first;
}

} // namespace

Animation animate(int frames, const std::function<Image(float)>& frame_at)
{
    Animation animation;
    for (int frame = 0; frame < frames; ++frame)
        animation.push_back(frame_at(static_cast<float>(frame) / frames));
    return animation;
}

Image shrunk(const Image& image, int factor)
{
    // Rows and columns left over when the size is no multiple of factor are dropped.
    return make_grid(image.width / factor, image.height / factor, [&](int x, int y) {
        Pixel sum = CLEAR;
        for (int row = y * factor; row < (y + 1) * factor; ++row) {
            for (int column = x * factor; column < (x + 1) * factor; ++column) {
                const Pixel& pixel = image.at(column, row);
                // Weighted by alpha, so that clear pixels do not darken an edge: one white pixel
                // among three clear ones becomes white with alpha 0.25.
                sum.color += pixel.color * pixel.alpha;
                sum.alpha += pixel.alpha;
            }
        }
        return sum.alpha > 0 ? Pixel{sum.color * (1 / sum.alpha), sum.alpha / (factor * factor)} : CLEAR;
    });
}

void draw(Image& target, const Image& source, int left, int top)
{
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            if (target.contains(left + x, top + y))
                cover(target.at(left + x, top + y), source.at(x, y).color, source.at(x, y).alpha);
}

void fill(Image& image, const Shape& shape, Color color, float opacity)
{
    // Coverage falls from 1 half a pixel inside the edge to 0 half a pixel outside, so a reach of
    // 1 misses nothing.
    visit_near(image, shape, 1,
               [&](Pixel& pixel, float distance) { cover(pixel, color, saturate(0.5F - distance) * opacity); });
}

void glow(Image& image, const Shape& shape, Color light, float reach)
{
    visit_near(image, shape, reach,
               [&](Pixel& pixel, float distance) { pixel.color += light * squared(saturate(1 - distance / reach)); });
}

IndexedImage quantize(const Image& image, float dither)
{
    constexpr std::array<std::array<int, 4>, 4> ORDER = {
        {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};
    return make_grid(image.width, image.height, [&](int x, int y) {
        const Pixel& pixel = image.at(x, y);
        return pixel.alpha < 0.5F ? std::uint8_t{TRANSPARENT_COLOR}
                                  : dithered_index(pixel.color, (ORDER[y % 4][x % 4] + 0.5F) / 16, dither);
    });
}

} // namespace datagen
