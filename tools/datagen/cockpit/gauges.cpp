/*
 * Computes the shield rings, energy gauges, lamps, key icons and ship plans from formulas and
 * simple shapes. Both rings go through ring_gauge, which turns a pixel into an angle and a
 * distance and asks its caller for a colour. The lamps share lamp_glass and draw a key or a word
 * over it. The energy gauges are worked out on whole pixels, while the ship is built up from
 * plates on a Surface. Nothing is kept from one call to the next, so the order of calls is free.
 */
#include "datagen/cockpit/gauges.h"

#include "datagen/lettering/lettering.h"
#include "datagen/paint/surface.h"

namespace datagen {
namespace {

constexpr int RING_SIZE = 36;
constexpr float RING_RADIUS = 15.6F;

// color_at(turns from the top, pixels off the ring's middle line). The ship shows through the hole.
Image ring_gauge(auto color_at)
{
    constexpr int SAMPLES = 4;
    const auto sample = [&](int x, int y) {
        // The grid is 144 by 144 and is shrunk to 36 by 36 at the end. Half a sample is added to
        // aim at its centre, so sample 0 lies at 0.125 - 18 = -17.875 pixels from the middle.
        const Vec2 at = (point(x, y) + Vec2{0.5F, 0.5F}) * (1.0F / SAMPLES) - point(RING_SIZE, RING_SIZE) * 0.5F;
        const float off = std::abs(length(at) - RING_RADIUS);
        // The colour fades out between 1.7 and 2.3 pixels off the middle line, but the ring stays
        // opaque up to 2.6, which gives it a dark rim. The quarter turn moves the start of the
        // count to the top.
        return off > 2.6F ? CLEAR : Pixel{color_at(fraction(turns_of(at) + 0.25F), off) * ease(2.3F, 1.7F, off)};
    };
    return shrunk(make_grid(RING_SIZE * SAMPLES, RING_SIZE * SAMPLES, sample), SAMPLES);
}

// A key on its side, 10 by 5 pixels.
Shape key_shape(Vec2 corner)
{
    const Shape bow = box({0, 0}, {4, 5}, 1) - box({1, 1.5F}, {3, 3.5F});
    return moved(bow | box({4, 2}, {10, 3}) | box({7, 2}, {8, 5}) | box({9, 2}, {10, 5}), corner);
}

Image lamp_glass(int width, int height, const Gradient& colors, bool is_lit)
{
    Image glass(width, height);
    const Shape shape = chamfered_box({}, point(width, height), 1);
    fill(glass, shape, is_lit ? colors(0.62F) : colors(0.25F) * 0.55F);
    // Shrinking the shape by a pixel leaves the first fill as a rim, so an unlit lamp still shows
    // a faint outline.
    fill(glass, grown(shape, -1), is_lit ? colors(0.36F) : BLACK);
    return glass;
}

} // namespace

// Ten segments go out one by one, and the last few turn to warning colours.
Image shield_ring(float strength)
{
    constexpr int SEGMENTS = 10;
    // The limits lie between tenths, where rounding cannot tip them: 0.5 is still blue, 0.4 and
    // 0.3 are orange, 0.2 is red.
    const Gradient& colors = strength > 0.45F ? BLUE_LIGHT : (strength > 0.25F ? FIRE : RED_LIGHT);
    return ring_gauge([&](float turns, float off) {
        const float segment = turns * SEGMENTS;
        // Cuts 0.08 of a segment from both its ends, which makes the black gaps.
        if (std::abs(fraction(segment) - 0.5F) > 0.42F)
            return BLACK;
        // Compares the middle of the segment, so a strength of 0.3 lights segments 0 to 2 (2.5 <
        // 3) and not 3 (3.5). The segments furthest round from the top go out first.
        return floor_int(segment) + 0.5F < strength * SEGMENTS ? colors(0.76F - 0.2F * off) : STEEL(0.14F);
    });
}

Image invulnerable_ring(float time)
{
    constexpr int COMETS = 3;
    return ring_gauge([=](float turns, float off) {
        // Over one loop the pattern moves by exactly one comet, a third of a turn, so the end
        // joins the start. Squaring keeps the tail dim and the head bright.
        return YELLOW_LIGHT(0.3F + 0.75F * squared(fraction(COMETS * turns - time)) - 0.08F * off);
    });
}

// Slanted cells, from yellow at the outer end to red at the inner, which is the last to go out.
Image energy_bar(Hand side)
{
    constexpr int WIDTH = 65;
    return make_grid(WIDTH, 8, [=](int column, int y) {
        const int x = side == Hand::LEFT ? column : WIDTH - 1 - column;
        // Lines of equal value slope, which slants the cells: each row down, a cell starts one
        // pixel further out.
        const int along = x + y - 8;
        // Each cell is four pixels and a gap. The last coloured value is 53, in cell 10, so there
        // are eleven cells.
        if (along < 0 || along % 5 == 4 || along > 54)
            return CLEAR;
        const int cell = along / 5;
        return Pixel{FIRE(0.8F - 0.04F * cell + (y == 0 ? 0.12F : -0.015F * y))};
    });
}

// Dark at the foot, where the game writes the figure over it.
Image energy_column()
{
    constexpr int WIDTH = 16;
    constexpr int FIGURE_TOP = 33;
    return make_grid(WIDTH, 41, [](int x, int y) {
        const bool is_edge = x == 0 || x == WIDTH - 1;
        if (y >= FIGURE_TOP)
            return Pixel{FIRE(is_edge ? 0.3F : 0.04F)};
        // Two bright rows and a black one, repeated; row 32 is black and so parts the column from
        // the figure.
        return Pixel{y % 3 == 2 ? BLACK : FIRE(0.84F - 0.014F * y - (is_edge ? 0.12F : 0))};
    });
}

Image ship_plan(int size, Color paint)
{
    // Drawn for 26 pixels.
    const auto part = [scale = size / 26.0F](std::vector<Vec2> left_half) {
        // Goes backwards through the points so that the outline runs on round the ship: the wing's
        // {11, 8} comes back last as {15, 8}. The count is taken before the list grows.
        for (std::size_t i = left_half.size(); i-- > 0;)
            left_half.push_back({26 - left_half[i].x, left_half[i].y});
        return scaled(polygon(std::move(left_half)), scale);
    };
    Surface ship(size, size, {.finish = {}, .alpha = 0}, Edges::CLAMP);
    // Guns, wings, hull, canopy, engine: each part covers what it overlaps of those before it.
    ship.plate(part({{5, 6}, {7, 6}, {7, 16}, {12, 16}, {12, 17}, {5, 17}}), {STEEL(0.6F), 0.5F}, 0.5F, 0.5F);
    ship.plate(part({{11, 8}, {2, 16}, {3, 20}, {10, 18}}), {paint, 0.5F}, 1, 1);
    ship.plate(part({{12.3F, 1}, {10, 8}, {9.5F, 21}}), {STEEL(0.8F), 0.6F}, 2.5F, 2.5F);
    ship.coat(part({{12.4F, 7}, {11.5F, 10}, {12, 13}}), luminous(ICE(0.2F)));
    ship.lamp(part({{10.5F, 21}, {12, 25}}), FIRE, 1.2F, 0);
    return ship.lit();
}

Image key_icon(const Gradient& colors)
{
    Image icon(12, 7, CLEAR);
    // The 10 by 5 key and its outline of one pixel fill the 12 by 7 icon exactly.
    fill(icon, grown(key_shape({1, 1}), 1), BLACK);
    fill(icon, key_shape({1, 1}), colors(0.58F));
    return icon;
}

Image key_lamp(int width, int height, const Gradient& colors, bool is_lit)
{
    Image lamp = lamp_glass(width, height, colors, is_lit);
    fill(lamp, key_shape(point((width - 10) / 2, (height - 5) / 2)), is_lit ? colors(0.95F) : STEEL(0.16F));
    return lamp;
}

Image homing_lamp(bool is_lit)
{
    constexpr LetterStyle STYLE{.height = 7, .width = 5, .pen = 1, .rounding = 1.5F, .gap = 1};
    Image lamp = lamp_glass(30, 13, RED_LIGHT, is_lit);
    // Four letters and three gaps take 4 * 5 + 3 = 23 of the 30 pixels, and 3 pixels are left
    // above and below.
    fill(lamp, centred_lettering("LOCK", {15, 3}, STYLE), is_lit ? WHITE : RED_LIGHT(0.12F));
    return lamp;
}

} // namespace datagen
