/*
 * Draws monitors as a steel casing with a display set into it. Each animated one hands monitor() a
 * function that gives the brightness of a single screen pixel at a given time; monitor() lights
 * the casing once, then computes the display for each frame and draws it over a copy. The wrecked
 * monitor is a still image that uses the casing alone.
 */
#include "datagen/art/monitors.h"

#include "datagen/art/fittings.h"
#include "datagen/paint/noise.h"

namespace datagen {
namespace {

constexpr int SCREEN_LEFT = 14;
constexpr int SCREEN_TOP = 15;
constexpr int SCREEN_WIDTH = 36;
constexpr int SCREEN_HEIGHT = 26;
// Measured from the screen's own corner, as are the x and y given to the displays, and not from
// that of the texture: (18, 13).
constexpr Vec2 SCREEN_CENTRE = point(SCREEN_WIDTH, SCREEN_HEIGHT) * 0.5F;

Shape glass()
{
    return box(point(SCREEN_LEFT, SCREEN_TOP), point(SCREEN_LEFT + SCREEN_WIDTH, SCREEN_TOP + SCREEN_HEIGHT));
}

Surface casing()
{
    Surface surface = clear_surface();
    surface.coat(chamfered_box({8, 9}, {56, 54}, 4), RECESS);
    surface.plate(chamfered_box({9, 10}, {55, 53}, 3.5F), metal(STEEL, 0.32F), 2, 1.5F);
    surface.plate(grown(glass(), 1.5F), RECESS, 0.5F, 1.5F);
    for (float x = 14; x < 36; x += 6)
        surface.plate(box({x, 46}, {x + 4, 49}), metal(STEEL, 0.52F), 2.8F);
    surface.plate(disc({47, 47.5F}, 2.6F), metal(BRASS, 0.55F), 3.5F, 2);
    return surface;
}

// The display is brightness_at(x, y, time), 0 to 1 along the gradient.
Animation monitor(const Gradient& colors, int frames, auto brightness_at)
{
    Surface powered = casing();
    // Added here and not in casing(), so the wrecked monitor has no power light.
    powered.lamp(box({39, 46}, {42, 49}, 1), colors, 1.5F, 2);
    const Image blank = powered.lit();
    return animate(frames, [&](float time) {
        const auto screen_pixel = [&](int x, int y) {
            // A faint glow, strongest in the middle, with every other row brighter. It is added to
            // every display, so a negative brightness serves to darken it. The sum can leave the
            // range of 0 to 1, and this counts on the gradient accepting that.
            const float tube = 0.12F - 0.005F * length(point(x, y) - SCREEN_CENTRE) + (y % 2 == 0 ? 0.03F : 0);
            return Pixel{colors(tube + brightness_at(x, y, time))};
        };
        Image frame = blank;
        draw(frame, make_grid(SCREEN_WIDTH, SCREEN_HEIGHT, screen_pixel), SCREEN_LEFT, SCREEN_TOP);
        return frame;
    });
}

} // namespace

Animation radar_monitor()
{
    return monitor(GREEN_LIGHT, 12, [](int x, int y, float time) {
        const Vec2 from_centre = point(x, y) + Vec2{0.5F, 0.5F} - SCREEN_CENTRE;
        const float radius = length(from_centre);
        if (radius > 12.5F)
            return std::abs(from_centre.x) > 14 && x % 35 != 0 && y % 3 == 1 ? 0.25F : -0.05F;
        // 1 where the beam is now, falling to 0 just ahead of it. A quarter turn behind the beam
        // it is 0.75: the sweep, which takes the fourth power, is down to 0.32 of its strength,
        // while a contact still has 0.75.
        const float afterglow = 1 - fraction(time - turns_of(from_centre));
        // The nested distances are 0 at radius 6 and at radius 12, which gives two rings from one
        // term.
        const float rings = 0.25F * saturate(1 - std::abs(std::abs(radius - 9) - 3));
        const bool is_contact = white_noise(x / 2, y / 2, 1) < 0.05F;
        return rings + 0.5F * squared(squared(afterglow)) + (is_contact ? 0.7F * afterglow : 0);
    });
}

Animation wave_monitor()
{
    return monitor(CYAN_LIGHT, 10, [](int x, int y, float time) {
        // Both waves move by whole periods in a loop, one and two, so the trace closes on itself.
        // Together they swing 9 at most about 13 and stay on the screen.
        const float trace = SCREEN_CENTRE.y + 6 * sine(x / 24.0F + time) + 3 * sine(x / 11.0F - 2 * time);
        const float grid = x % 6 == 3 || y % 6 == 1 ? 0.08F : 0;
        return grid + 0.8F * squared(saturate(1 - std::abs(y - trace) / 3));
    });
}

Animation log_monitor()
{
    constexpr int LINES = 10;
    return monitor(FIRE, LINES, [](int x, int y, float time) {
        // Each line takes 3 rows and moves up by one line a frame. Adding 0.5 rounds to the
        // nearest line, since time * LINES may come out just below a whole number.
        const int line = (y / 3 + floor_int(time * LINES + 0.5F)) % LINES;
        const bool is_ink =
            y % 3 == 1 && x >= 2 && x < 12 + 22 * white_noise(line, 0, 2) && white_noise(x, line, 3) > 0.22F;
        return is_ink ? (x < 7 ? 0.7F : 0.48F) : -0.08F;
    });
}

Animation bar_monitor()
{
    return monitor(BLUE_LIGHT, 10, [](int x, int y, float time) {
        const int bar = (x - 1) / 5;
        const float top = 12 + 9 * sine(time * (1 + bar % 2) + white_noise(bar, 0, 4));
        // Bars are 4 wide with a gap of 1. Column 0 needs its own test, because (0 - 1) / 5 is 0
        // and would count it as part of the first bar.
        if (x == 0 || (x - 1) % 5 == 4 || y < top || y >= SCREEN_HEIGHT - 1)
            return 0.0F;
        return y < top + 2 ? 0.85F : (y % 2 == 0 ? 0.5F : 0.3F);
    });
}

Animation failing_monitor()
{
    // Snow, which collapses to a line and goes out.
    return monitor(WHITE_LIGHT, 6, [](int x, int y, float time) {
        // The lit half-height is 21 at the start, more than the whole screen, and 6 at half time,
        // which leaves 12 rows.
        const bool is_lit = std::abs(y + 0.5F - SCREEN_CENTRE.y) < 1 + 20 * squared(1 - time);
        return is_lit ? white_noise(x, y, static_cast<std::uint32_t>(time * 100)) : -1;
    });
}

Image wrecked_monitor()
{
    constexpr Vec2 IMPACT{30, 27};
    constexpr int SHARDS = 14;
    Surface surface = casing();
    surface.coat(glass(), {STEEL(0.2F), 0.5F});
    std::vector<Vec2> hole;
    for (int i = 0; i < SHARDS; ++i) {
        const Vec2 out = heading(static_cast<float>(i) / SHARDS);
        // Inner and outer corners alternate, which makes a jagged star; SHARDS must be even, or
        // two inner corners would meet where the outline closes.
        hole.push_back(IMPACT + out * (i % 2 == 0 ? 5.5F : 9 + 5 * white_noise(i, 0, 5)));
        if (i % 2 != 0)
            surface.coat(stroke({hole.back(), IMPACT + out * 24}, 0.7F) & glass(), {STEEL(0.6F), 0});
    }
    surface.plate(polygon(hole), {BLACK, 0}, -1, 0.5F);
    // The cable hangs from the hole down over the lower rim of the screen, so it must come after
    // both.
    surface.plate(stroke({{27, 25}, {31, 31}, {29, 38}, {31, 45}}, 1.4F), {RUST(0.6F)}, 2.5F);
    surface.weather(BLACK, 1.2F, 6);
    return surface.lit();
}

} // namespace datagen
