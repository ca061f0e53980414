/*
 * Lays out the seven letters of the game's name as polygons on a grid 100 units high, and builds
 * them and an emblem as raised plates on a steel surface. Relief and lamps go onto the surface
 * first, then draw_logo paints its chrome, and lighting comes last because it turns the surface
 * into a plain image.
 */
#include "datagen/pictures/logo.h"

#include "datagen/paint/noise.h"
#include "datagen/paint/surface.h"

namespace datagen {
namespace {

constexpr float LETTER_HEIGHT = 100;
constexpr float LETTER_GAP = 11;
// Counts from 0 into logo_letters; it must move with its letter if that list changes, or the ember
// lands in another one.
constexpr std::size_t LETTER_A = 5;

// clang-format off
std::vector<Shape> logo_letters()
{
    return {
        polygon({{0, 0}, {24, 0}, {24, 39}, {38, 39}, {69, 0}, {99, 0}, {59, 50}, {99, 100}, {69, 100}, {38, 61},
                 {24, 61}, {24, 100}, {0, 100}}),
        polygon({{20, 0}, {86, 0}, {86, 22}, {30, 22}, {24, 28}, {24, 39}, {74, 39}, {74, 61}, {24, 61}, {24, 78},
                 {86, 78}, {86, 100}, {0, 100}, {0, 20}}),
        polygon({{0, 0}, {24, 0}, {24, 72}, {30, 78}, {78, 78}, {78, 100}, {20, 100}, {0, 80}}),
        polygon({{0, 0}, {70, 0}, {94, 24}, {94, 76}, {70, 100}, {0, 100}}) -
            polygon({{24, 22}, {60, 22}, {70, 32}, {70, 68}, {60, 78}, {24, 78}}),
        polygon({{0, 0}, {74, 0}, {92, 18}, {92, 50}, {74, 66}, {96, 100}, {67, 100}, {47, 68}, {24, 68}, {24, 100},
                 {0, 100}}) -
            polygon({{24, 22}, {62, 22}, {68, 28}, {68, 41}, {62, 47}, {24, 47}}),
        polygon({{42, 0}, {70, 0}, {112, 100}, {86, 100}, {56, 28}, {26, 100}, {0, 100}}),
        polygon({{0, 0}, {24, 0}, {70, 61}, {70, 0}, {94, 0}, {94, 100}, {70, 100}, {24, 39}, {24, 100}, {0, 100}}),
    };
}
// clang-format on

// Polished metal that mirrors a cold sky above its horizon and fire below.
Color chrome(float down)
{
    constexpr float HORIZON = 0.56F;
    const Color sky = ICE(mix(1.0F, 0.55F, down / HORIZON));
    const Color ground = mix(STEEL(0.2F), FIRE(0.62F), ease(HORIZON, 1.05F, down));
    return mix(sky, ground, ease(HORIZON - 0.03F, HORIZON + 0.03F, down));
}

} // namespace

void draw_logo(Image& picture, int top, float letter_height)
{
    const float scale = letter_height / LETTER_HEIGHT;
    const int margin = static_cast<int>(12 * scale);
    const std::vector<Shape> letters = logo_letters();
    // Starts one gap short, because the loop adds a gap after the last letter too. Seven widths
    // make 659 units and six gaps 66, so 725 in all, or 522 pixels at a letter height of 72.
    float width = -LETTER_GAP;
    for (const Shape& shape : letters)
        width += shape.high.x + LETTER_GAP;

    const int height = static_cast<int>(letter_height) + 2 * margin;
    Surface steel(picture.width, height, {.finish = {}, .alpha = 0}, Edges::CLAMP);
    Vec2 corner{(picture.width - width * scale) / 2, static_cast<float>(margin)};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Shape shape = moved(scaled(letters[i], scale), corner);
        steel.coat(grown(shape, 3.5F * scale), {BLACK, 0});
        steel.plate(shape, {WHITE, 0.9F}, 3.5F * scale, 5 * scale);
        // The shadow goes straight onto the picture, so it lies under the letters, which are drawn
        // at the end. The corner already includes the margin, hence `top - margin`.
        fill(picture, moved(grown(shape, 4 * scale), {3 * scale, top - margin + 6 * scale}), BLACK, 0.5F);
        if (i == LETTER_A) {
            const Shape ember = polygon({{56, 58}, {73, 100}, {39, 100}});
            steel.lamp(moved(scaled(ember, scale), corner), FIRE, 9 * scale, 10 * scale);
        }
        corner.x += (letters[i].high.x + LETTER_GAP) * scale;
    }
    steel.paint([&](Vec2 at, Texel& texel) {
        const float down = (at.y * height - margin) / letter_height + 0.03F * noise({at.x, 0}, {14}, 1);
        // Red serves as brightness here: the chrome colours the white plates, while the black coat
        // around them multiplies to black and stays an outline.
        texel.finish.color = chrome(down) * (texel.finish.color.r * (1 + 0.07F * noise(at, {9, 60}, 2)));
    });
    draw(picture, steel.lit(), 0, top - margin);
}

Image emblem(int size)
{
    const float radius = size / 2.0F;
    const Vec2 centre{radius, radius};
    // Sizes are shares of the radius, so a 32-pixel icon and a 168-pixel badge have the same
    // proportions.
    const auto octagon = [&](float share) { return regular_polygon(centre, share * radius, 8, 1.0F / 16); };
    Surface badge(size, size, {.finish = {}, .alpha = 0}, Edges::CLAMP);
    badge.plate(octagon(1.06F), {ICE(0.7F), 0.8F}, 0.08F * radius, 0.1F * radius);
    badge.plate(octagon(0.82F), {STEEL(0.04F), 0}, 0, 0.04F * radius);
    badge.plate(octagon(0.66F) - octagon(0.54F), {ICE(0.3F), 0.5F}, 0.03F * radius, 0.04F * radius);
    badge.lamp(regular_polygon(centre, 0.46F * radius, 3, 0.25F), FIRE, 0.2F * radius, 0.45F * radius);
    return badge.lit();
}

} // namespace datagen
