/*
 * Keeps a grid of texels finer than the picture, each with a finish, a height and a coverage, and
 * lights it at the end. The painting methods reach the texels under a shape through visit_near,
 * and each works on what earlier calls left, so their order shapes the result. lit changes
 * nothing: it copies the heights into a Relief, shades every texel from its neighbours and
 * averages the texels down to pixels.
 */
#include "datagen/paint/surface.h"

#include "datagen/paint/noise.h"

namespace datagen {
namespace {

constexpr int TEXELS_PER_PIXEL = 2;
constexpr float TEXEL_SIZE = 1.0F / TEXELS_PER_PIXEL;

// Both directions are about one unit long, so dot products with a normal act as cosines. Since y
// grows downwards, the negative x and y point to the top left.
constexpr Vec3 TO_LIGHT{-0.42F, -0.58F, 0.70F};
constexpr Vec3 BRIGHTEST_NORMAL{-0.30F, -0.42F, 0.856F};
constexpr float AMBIENT = 0.36F;

float coverage(float distance)
{
    // The distance is in pixels, so the edge blends over one texel: from 1 a quarter pixel inside
    // to 0 a quarter pixel outside.
    return saturate(0.5F - distance * TEXELS_PER_PIXEL);
}

// A quarter circle, from 0 at the edge to 1 where the bevel ends.
float rounding(float distance, float bevel)
{
    // Halfway into the bevel this gives sqrt(1 - 0.25) = 0.87, so the edge rises steeply and then
    // levels off.
    return std::sqrt(1 - squared(1 - saturate(-distance / bevel)));
}

void cover(Texel& texel, const Finish& finish, float share)
{
    // Must be worked out before texel.alpha changes. The share has to be above 0, or a fully
    // transparent texel would give 0 / 0.
    const float own = share / mix(texel.alpha, 1.0F, share);
    texel.finish = {mix(texel.finish.color, finish.color, own), mix(texel.finish.gloss, finish.gloss, own),
                    mix(texel.finish.light, finish.light, own)};
    texel.alpha = mix(texel.alpha, 1.0F, share);
}

// The heights with a margin around them, so that lighting can look at neighbours freely.
class Relief {
public:
    Relief(const Grid<Texel>& texels, Edges edges)
        : heights_(make_grid(texels.width + 2 * MARGIN, texels.height + 2 * MARGIN,
                             [&](int x, int y) {
                                 return edges == Edges::TILE ? texels.tiled(x - MARGIN, y - MARGIN).height
                                                             : texels.clamped(x - MARGIN, y - MARGIN).height;
                             })),
          surroundings_(blurred(heights_, MARGIN, Edges::CLAMP))
    {
    }

    Vec3 normal(int x, int y) const
    {
        // Slopes are taken over two texels, hence the depth of 2 * TEXEL_SIZE. Level ground gives
        // (0, 0, 1); ground rising half a pixel per texel to the right leans 45 degrees to the
        // left.
        return unit({height(x - 1, y) - height(x + 1, y), height(x, y - 1) - height(x, y + 1), 2 * TEXEL_SIZE});
    }

    // Hollows get less of all light, and crests a little more.
    float openness(int x, int y) const
    {
        // A texel 1 pixel below its surroundings gets 0.7 of the light. The lower limit keeps deep
        // holes from going black.
        return std::clamp(1 + 0.3F * (height(x, y) - surroundings_.at(x + MARGIN, y + MARGIN)), 0.35F, 1.1F);
    }

    float shadow(int x, int y) const
    {
        float overhang = 0;
        for (int step = 2; step <= MARGIN; step += 2)
            overhang = std::max(overhang, height(x - step * 3 / 4, y - step) - height(x, y) - step * TEXEL_SIZE * 0.7F);
        return saturate(overhang);
    }

private:
    // Must be no less than the farthest step in shadow and the 1 texel that normal looks aside, or
    // height would read outside the grid.
    static constexpr int MARGIN = 6;

    float height(int x, int y) const { return heights_.at(x + MARGIN, y + MARGIN); }

    // Must stay declared before surroundings_, which is computed from it during construction.
    Grid<float> heights_;
    Grid<float> surroundings_;
};

} // namespace

Surface::Surface(int width, int height, const Texel& ground, Edges edges)
    : texels_(width * TEXELS_PER_PIXEL, height * TEXELS_PER_PIXEL, ground), edges_(edges)
{
}

// Calls visit(texel, distance to the shape's edge) for the texels within `reach` of the shape.
void Surface::visit_near(const Shape& shape, float reach, auto visit)
{
    const Vec2 low = (shape.low - Vec2{reach, reach}) * TEXELS_PER_PIXEL;
    const Vec2 high = (shape.high + Vec2{reach, reach}) * TEXELS_PER_PIXEL;
    // Gives a half-open range. When tiling it may start below 0 or pass the size, and wrap brings
    // it back: on 64 texels, a shape from -10 to 100 is visited from -10 up to 54, each column
    // once.
    const auto span = [this](float from, float to, int size) {
        // A shape longer than the tile must not come round onto itself.
        return edges_ == Edges::TILE ? std::pair{floor_int(from), std::min(floor_int(to) + 1, floor_int(from) + size)}
                                     : std::pair{std::max(floor_int(from), 0), std::min(floor_int(to) + 1, size)};
    };
    const auto [left, right] = span(low.x, high.x, texels_.width);
    const auto [top, bottom] = span(low.y, high.y, texels_.height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float distance = shape.distance(Vec2{x + 0.5F, y + 0.5F} * TEXEL_SIZE);
            // The strict comparison also keeps texels with a coverage of exactly 0 away from
            // cover.
            if (distance < reach)
                visit(texels_.at(wrap(x, texels_.width), wrap(y, texels_.height)), distance);
        }
    }
}

void Surface::plate(const Shape& shape, const Finish& finish, float height, float bevel)
{
    visit_near(shape, TEXEL_SIZE / 2, [&](Texel& texel, float distance) {
        cover(texel, finish, coverage(distance));
        // The height is blended from what was there, so the rim meets the ground: half a pixel
        // into a bevel of 1, a plate of height 4 on ground 0 stands at 3.46.
        texel.height = mix(texel.height, height, rounding(distance, bevel));
    });
}

void Surface::emboss(const Shape& shape, float rise, float bevel)
{
    // Adds to the height, so relief already there shows through, and leaves finish and coverage
    // alone.
    visit_near(shape, 0, [&](Texel& texel, float distance) { texel.height += rise * rounding(distance, bevel); });
}

void Surface::coat(const Shape& shape, const Finish& finish)
{
    visit_near(shape, TEXEL_SIZE / 2, [&](Texel& texel, float distance) { cover(texel, finish, coverage(distance)); });
}

void Surface::cut(const Shape& shape)
{
    // Only coverage goes; the height stays and still affects the lighting of neighbouring texels.
    visit_near(shape, TEXEL_SIZE / 2, [](Texel& texel, float distance) { texel.alpha *= 1 - coverage(distance); });
}

void Surface::lamp(const Shape& shape, const Gradient& colors, float depth, float reach, float brightness)
{
    // The minimum reach keeps the falloff below from dividing by 0 when a lamp has no halo.
    visit_near(shape, std::max(reach, TEXEL_SIZE), [&](Texel& texel, float distance) {
        if (distance > 0)
            texel.finish.light +=
                colors(0.45F * brightness) * (0.55F * squared(1 - distance / std::max(reach, TEXEL_SIZE)));
        else
            cover(texel, luminous(colors(mix(0.45F, 1.0F, saturate(-distance / depth)) * brightness)), 1);
    });
}

void Surface::weather(Color stain, float amount, std::uint32_t seed)
{
    paint([&](Vec2 at, Texel& texel) {
        const float blotch = fractal_noise(at, {3}, 2, seed);
        const float streak = noise(at, {22, 2}, seed + 1);
        const float grain = noise(at, {37}, seed + 2);
        const float dirt = ease(0.05F, 1.0F, 0.75F * blotch + 0.4F * streak + 0.3F * grain) * amount;
        Finish& finish = texel.finish;
        // The stain is clamped because amount may exceed 1. The slight variation in brightness
        // applies even when amount is 0.
        finish.color = mix(finish.color, stain, saturate(dirt)) * (1 + 0.05F * grain - 0.08F * blotch);
        finish.gloss *= 1 - saturate(dirt);
    });
}

Image Surface::lit() const
{
    const Relief relief(texels_, edges_);
    const auto shade = [&](int x, int y) {
        const Texel& texel = texels_.at(x, y);
        if (texel.alpha <= 0)
            return CLEAR;
        const Vec3 normal = relief.normal(x, y);
        const float sun = 1 - 0.7F * relief.shadow(x, y);
        // Scaled so that level, open ground shows its own colour.
        const float diffuse = AMBIENT + (1 - AMBIENT) * sun * saturate(dot(normal, TO_LIGHT)) / TO_LIGHT.z;
        const float highlight = squared(ease(0.8F, 1, dot(normal, BRIGHTEST_NORMAL))) * sun * texel.finish.gloss;
        const Color reflected =
            texel.finish.color * (diffuse * relief.openness(x, y)) + mix(texel.finish.color, WHITE, 0.4F) * highlight;
        // Emitted light is added after shading, so neither shadows nor hollows dim it.
        return Pixel{reflected + texel.finish.light, texel.alpha};
    };
    return shrunk(make_grid(texels_.width, texels_.height, shade), TEXELS_PER_PIXEL);
}

} // namespace datagen
