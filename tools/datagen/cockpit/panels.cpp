/*
 * Paints three full-screen panels as layers on a Surface, in coordinates of 320 by 200. Each
 * starts as bare_hull, gets its consoles, wells, vents, lamps and any window, and ends in
 * finished, which shades and lights it. A later layer covers an earlier one, so consoles come
 * before the wells sunk into them, and wells before the lamps inside. Many shapes run past the
 * edge of the screen, which keeps their bevelled borders out of sight.
 */
#include "datagen/cockpit/panels.h"

#include "datagen/paint/noise.h"
#include "datagen/paint/surface.h"

namespace datagen {
namespace {

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int STATUS_BAR_TOP = 147;

constexpr Finish HULL{STEEL(0.17F), 0.3F};
constexpr Finish CONSOLE{STEEL(0.29F), 0.4F};
constexpr Finish TRIM{STEEL(0.5F), 0.7F};
constexpr Finish SHADOW{STEEL(0.03F), 0};
constexpr Finish PAINT{FIRE(0.48F) * 0.85F, 0.3F};
constexpr Finish WELL{BLACK, 0};

Surface bare_hull()
{
    return {SCREEN_WIDTH, SCREEN_HEIGHT, {HULL}, Edges::CLAMP};
}

Shape with_mirror_image(const Shape& left)
{
    const auto mirrored = [](Vec2 at) { return Vec2{SCREEN_WIDTH - at.x, at.y}; };
    // Mirroring swaps left and right, so the new low corner is made from the old high x: a box
    // from 22 to 42 becomes one from 278 to 298. The lambda holds its own copy of the shape, since
    // callers pass temporaries.
    return left | Shape{mirrored({left.high.x, left.low.y}), mirrored({left.low.x, left.high.y}),
                        [=](Vec2 at) { return left.distance(mirrored(at)); }};
}

void add_well(Surface& panel, const Shape& shape)
{
    // The rim lies outside the given shape, so the black area keeps exactly the size that was
    // asked for, and the whole well takes 2 pixels more on every side.
    panel.plate(grown(shape, 2), TRIM, 3.2F, 1.4F);
    panel.plate(shape, WELL, 2, 0.5F);
}

void add_console(Surface& panel, const Shape& shape)
{
    // Shows as a dark seam, one pixel wide, around the console.
    panel.coat(grown(shape, 1), SHADOW);
    panel.plate(shape, CONSOLE, 2, 2);
}

void add_vent(Surface& panel, Vec2 low, Vec2 high)
{
    // Slots of 2 pixels with 1 of metal between. A height of 3n + 2 ends on a whole slot, as 141
    // to 164 does with its last at 162; a height of 3n + 1 would overrun by a pixel.
    for (float y = low.y; y < high.y; y += 3)
        panel.plate(box({low.x, y}, {high.x, y + 2}), SHADOW, 0, 1);
}

void add_bolt(Surface& panel, Vec2 centre)
{
    panel.plate(with_mirror_image(disc(centre, 1.5F)), TRIM, 3.5F, 1.5F);
}

void add_warning_stripes(Surface& panel, const Shape& area)
{
    // A distance that is negative inside a stripe: where x + y is 4 it gives 6 * (0 - 0.25) =
    // -1.5, and where it is 8, +1.5. The pattern repeats every 8 along x, which is about 5.7
    // pixels across the stripes, so the factor 6 brings the result close to true pixels.
    const auto stripes = [](Vec2 at) { return 6 * (std::abs(fraction((at.x + at.y) / 8) - 0.5F) - 0.25F); };
    panel.coat(area, SHADOW);
    panel.coat(area & Shape{area.low, area.high, stripes}, PAINT);
}

// A seal and a raised frame around an opening.
void add_window(Surface& panel, const Shape& opening)
{
    panel.coat(grown(opening, 5.5F), SHADOW);
    panel.plate(grown(opening, 4.5F), {STEEL(0.38F), 0.7F}, 3, 2);
    panel.plate(grown(opening, 1), SHADOW, 0, 1);
    // The layers above cover the opening as well, so it is cut last.
    panel.cut(opening);
}

// Light falls in from above, so the metal darkens toward the pilot's knees.
Image finished(Surface& panel)
{
    panel.paint([](Vec2 at, Texel& texel) {
        // Multiplying leaves black as it is, so the wells stay black for the gauges. At the very
        // bottom the metal keeps 0.6 of its colour, and blue 0.6 * 1.15 = 0.69.
        const float brushed = 1 + 0.07F * noise(at, {12, 150}, 1);
        const float depth = ease(0.6F, 1, at.y);
        texel.finish.color *= brushed * (1 - 0.4F * depth);
        texel.finish.color.b *= 1 + 0.15F * depth; // or the palette would offer plain grey
    });
    return panel.lit();
}

void add_side_consoles(Surface& panel)
{
    add_console(panel, with_mirror_image(polygon({{-4, 106}, {19, 127}, {45, 127}, {56, 138}, {56, 204}, {-4, 204}})));
    add_warning_stripes(panel, with_mirror_image(box({0, 191}, {40, 197})));
    panel.lamp(with_mirror_image(box({22, 131}, {42, 133})), CYAN_LIGHT, 1, 4, 0.7F);
    add_vent(panel, {7, 141}, {35, 164});
    // The right side has its own numbers, because its vent and well are wider than those on the
    // left.
    add_vent(panel, {278, 141}, {313, 164});
    add_bolt(panel, {5.5F, 122.5F});
    add_well(panel, chamfered_box({6, 170}, {38, 185}, 1));
    add_well(panel, chamfered_box({279, 170}, {313, 185}, 1));
    // Four lamps, from 282 to 310, inside the well from 279 to 313. They have to follow the well,
    // which would cover them.
    for (float lamp = 0; lamp < 4; ++lamp)
        panel.lamp(box({282 + 8 * lamp, 174}, {286 + 8 * lamp, 181}), BLUE_LIGHT, 2, 0, 0.45F + 0.1F * lamp);
}

void add_main_console(Surface& panel)
{
    // The broad base, the desk above it and the middle column overlap, and the column has to come
    // last to stand in front of both.
    add_console(panel, polygon({{62, 145}, {264, 145}, {271, 152}, {271, 204}, {41, 204}, {41, 152}, {48, 145}}));
    add_console(panel, polygon({{72, 127}, {253, 127}, {266, 140}, {266, 143}, {59, 143}, {59, 140}}));
    add_console(panel, polygon({{146, 124}, {182, 124}, {192, 146}, {192, 204}, {136, 204}, {136, 146}}));
    // These shapes are not centred on the screen: the energy wells mirror each other about x =
    // 162.5 and the shield's well lies about 164. with_mirror_image, which turns about 160, would
    // misplace them.
    add_well(panel, polygon({{75, 130}, {136, 130}, {133, 140}, {66, 140}}));    // energy, left
    add_well(panel, polygon({{189, 130}, {250, 130}, {259, 140}, {192, 140}}));  // energy, right
    add_well(panel, chamfered_box({151, 130}, {177, 140}, 2));                   // energy in figures
    add_well(panel, chamfered_box({143, 144}, {185, 195}, 6));                   // shield
    add_well(panel, chamfered_box({62, 150}, {121, 195}, 2));                    // primary weapon
    add_well(panel, chamfered_box({202, 150}, {265, 195}, 2));                   // secondary weapon
    panel.plate(polygon({{44, 150}, {60, 150}, {58, 183}, {42, 183}}), WELL, 1); // keys
    for (const float left : {128.0F, 195.0F})
        panel.lamp(box({left, 155}, {left + 2, 190}), CYAN_LIGHT, 1, 3, 0.6F);
}

} // namespace

Image cockpit_panel()
{
    Surface panel = bare_hull();
    // The opening starts above the screen, so no frame crosses the top of the view. The window
    // comes before the consoles because the desk, from y = 127, lies over the lower part of its
    // frame.
    add_window(panel, polygon({{4, -20},
                               {316, -20},
                               {316, 98},
                               {297, 117},
                               {270, 117},
                               {263, 124},
                               {57, 124},
                               {50, 117},
                               {23, 117},
                               {4, 98}}));
    add_side_consoles(panel);
    // Follows the side consoles, which reach in to x = 56, and covers them from 41 on.
    add_main_console(panel);
    return finished(panel);
}

// The game fits the view to the box around the opening.
Image rear_window_panel()
{
    Surface panel = bare_hull();
    add_console(panel, with_mirror_image(polygon({{-4, -4}, {40, -4}, {40, 4}, {8, 36}, {-4, 36}})));
    add_console(panel, with_mirror_image(polygon({{-4, 146}, {8, 146}, {42, 180}, {84, 180}, {96, 204}, {-4, 204}})));
    add_console(panel, polygon({{92, 180}, {228, 180}, {216, 204}, {104, 204}}));
    add_vent(panel, {118, 186}, {202, 197});
    add_warning_stripes(panel, with_mirror_image(box({30, 188}, {82, 195})));
    panel.lamp(with_mirror_image(box({4, 62}, {7, 120}, 1)), FIRE, 1.5F, 6, 0.7F);
    panel.lamp(box({120, 2}, {200, 4}), CYAN_LIGHT, 1, 4, 0.7F);
    for (const Vec2 at : {Vec2{8.5F, 8.5F}, Vec2{8.5F, 166.5F}, Vec2{8.5F, 191.5F}})
        add_bolt(panel, at);
    // The box around this opening is 288 by 160 pixels; the panel hides its four corners.
    add_window(panel, chamfered_box({16, 12}, {304, 172}, 28));
    return finished(panel);
}

// Painted in the screen's coordinates, and then cut out.
Image status_bar_panel()
{
    Surface panel = bare_hull();
    // Starts one row below the cut, so that the seam around the console becomes the top row of the
    // bar.
    add_console(panel, box({-4, STATUS_BAR_TOP + 1}, {324, 204}));
    add_well(panel, box({10, 152}, {31, 199}));                // keys
    add_well(panel, box({34, 153}, {91, 198}));                // primary weapon
    add_well(panel, box({96, 153}, {116, 198}));               // energy
    // Runs past the bottom of the screen, so the lower rim and corners are cut away.
    add_well(panel, chamfered_box({121, 153}, {161, 206}, 4)); // shield
    add_well(panel, box({168, 153}, {225, 198}));              // secondary weapon
    add_well(panel, chamfered_box({233, 154}, {305, 174}, 2)); // score
    add_well(panel, chamfered_box({233, 181}, {305, 197}, 2)); // ships left
    panel.lamp(with_mirror_image(box({3, 157}, {5, 193})), CYAN_LIGHT, 1, 3, 0.6F);
    Image bar(SCREEN_WIDTH, SCREEN_HEIGHT - STATUS_BAR_TOP);
    // Row 147 lands on row 0 of the bar, which is 53 rows high. Cutting after finished keeps the
    // shading that these rows have on a full screen.
    draw(bar, finished(panel), 0, -STATUS_BAR_TOP);
    return bar;
}

} // namespace datagen
