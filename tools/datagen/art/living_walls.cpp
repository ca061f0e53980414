/*
 * Makes looping wall textures in three ways. Lava and the boss core compute every pixel anew from
 * noise through tile_image(), the fuel field draws its streaks into an empty image, and most of
 * the others build a still surface once and let vary() add lights or blades to a copy for each
 * frame. Time runs from 0 towards 1 over the loop, so whatever depends on it must look the same at
 * 1 as at 0.
 */
#include "datagen/art/living_walls.h"

#include "datagen/art/fittings.h"
#include "datagen/art/fixtures.h"
#include "datagen/paint/noise.h"

namespace datagen {
namespace {

constexpr Finish DARK_STEEL = metal(STEEL, 0.3F);
// A constant of the same name in fixtures.cpp has a tone of 0.52; the two are separate, so a
// change here does not reach the grates.
constexpr Finish BARE_STEEL = metal(STEEL, 0.5F);

// 1 as the phase passes a whole number, then dying away.
float pulse(float phase)
{
    // Half way through it is down to 0.25, and just before the next whole number it is nearly 0. A
    // phase that rounding leaves a hair below a whole number would thus be dark instead of bright,
    // which is why callers add 0.01: the peak is then 0.98 and stable.
    return squared(1 - fraction(phase));
}

// A texture from pixel_at(position in tiles).
Image tile_image(auto pixel_at)
{
    return make_grid(WALL_TEXTURE_SIZE, WALL_TEXTURE_SIZE, [&](int x, int y) -> Pixel {
        // Half a pixel is added to sample the middle of each pixel, so positions lie between 0 and
        // 1 without touching either.
        return pixel_at((point(x, y) + Vec2{0.5F, 0.5F}) * (1 / TILE));
    });
}

// Each frame is the same machinery, with its lights and whatever else moves added.
Animation vary(const Surface& machinery, int frames, auto add_moving_pieces)
{
    return animate(frames, [&](float time) {
        // A fresh copy for each frame, as otherwise the lights of earlier frames would pile up.
        Surface surface = machinery;
        add_moving_pieces(surface, time);
        return surface.lit();
    });
}

} // namespace

Animation flowing_lava()
{
    return animate(20, [](float time) {
        return tile_image([&](Vec2 at) {
            // Every point circles on the spot, out of step with its neighbours.
            const Vec2 drifted = at + heading(time + 0.6F * noise(at, {2}, 1)) * 0.022F;
            const NoiseCell crust = cell_noise(warped(drifted, {5}, 0.04F, 2), {4, 4}, 1, 3);
            // At the border of a cell this is 0 and the lava glows at about 0.7; further in it
            // rises to 1 and takes off 0.55, which leaves dark crust. The trait varies the width
            // of the glowing seam from cell to cell.
            const float cooled = ease(0, 0.2F + 0.4F * crust.trait(0), crust.border);
            const float churn = fractal_noise(drifted, {8}, 3, 4);
            const float throb = sine(time + 0.5F * noise(at, {3}, 5));
            return Pixel{FIRE(0.7F - 0.55F * cooled + 0.13F * churn + 0.06F * throb)};
        });
    });
}

Animation fuel_wall()
{
    Surface cells = wall_surface(metal(BRASS, 0.2F));
    for (const float x : {0.0F, 32.0F}) {
        cells.plate(chamfered_box({x + 4, 1}, {x + 28, 63}, 4), metal(BRASS, 0.6F), 2, 1.5F);
        cells.plate(box({x + 9, 19}, {x + 23, 59}, 2), RECESS, 0.5F);
        cells.plate(column(x - 2, x + 2), BARE_STEEL, 2, 2);
        cells.coat(placed(lightning_symbol(), {x + 16, 10.5F}, 7), RECESS);
    }
    cells.weather(BRASS(0.25F), 0.4F, 6);
    return vary(cells, 6, [](Surface& surface, float time) {
        for (const float x : {0.0F, 32.0F}) {
            for (int cell = 0; cell < 6; ++cell) {
                const float y = 52.0F - 6 * cell;
                surface.lamp(box({x + 11, y}, {x + 21, y + 4}, 1), YELLOW_LIGHT, 2, 4,
                             0.45F + 0.55F * pulse(time - cell / 6.0F + x / TILE + 0.01F));
            }
        }
    });
}

Animation fuel_field()
{
    constexpr int MOTES = 44;
    return animate(16, [](float time) {
        Image field(WALL_TEXTURE_SIZE, WALL_TEXTURE_SIZE, CLEAR);
        for (int mote = 0; mote < MOTES; ++mote) {
            // Multiplying before the whole-number division spreads the motes over the full width.
            const int x = 1 + mote * (WALL_TEXTURE_SIZE - 2) / MOTES;
            // The head rises by exactly one tile in a loop, so wrap() brings it back to where it
            // began. It can be negative on the way, for instance with noise of 0.25 at time 0.5.
            const int head = floor_int((white_noise(mote, 0, 7) - time) * TILE);
            const int tail = 4 + floor_int(11 * white_noise(mote, 1, 7));
            for (int behind = 0; behind < tail; ++behind)
                field.at(x, wrap(head + behind, WALL_TEXTURE_SIZE)) = {YELLOW_LIGHT(0.95F - 0.65F * behind / tail)};
        }
        return field;
    });
}

Animation robot_maker_wall()
{
    Surface emitter = wall_surface(RECESS);
    emitter.plate(centred_box(31.5F, 1), DARK_STEEL, 2);
    emitter.plate(regular_polygon(TILE_CENTRE, 30, 8, 1 / 16.0F), {AMETHYST(0.12F), 0.2F}, 0, 1.5F);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 out = heading((corner + 0.5F) / 4);
        emitter.plate(stroke({TILE_CENTRE + out * 39, TILE_CENTRE + out * 28}, 6), BARE_STEEL, 4, 3);
    }
    return vary(emitter, 8, [](Surface& surface, float time) {
        for (int wave = 0; wave < 3; ++wave) {
            // Each ring shrinks by a third of the way in a loop and ends where the next one
            // started: wave 0 goes from 1 to 2/3, which is wave 1 at time 0. The last vanishes
            // under the central lamp, which is therefore added after the rings.
            const float out = 1 - (wave + time) / 3;
            surface.lamp(outline(regular_polygon(TILE_CENTRE, 2 + 25 * out, 8, 1 / 16.0F), 2.4F), VIOLET_LIGHT, 1.4F, 5,
                         1.15F - 0.8F * out);
        }
        surface.lamp(disc(TILE_CENTRE, 4), VIOLET_LIGHT, 3, 6);
    });
}

Animation reactor_wall(const Gradient& colors)
{
    Surface conduits = wall_surface(metal(STEEL, 0.14F));
    for (const float x : {0.0F, 32.0F}) {
        for (const float y : {0.0F, 32.0F}) {
            conduits.plate(chamfered_box({x - 10, y + 0.5F}, {x + 10, y + 31.5F}, 3), metal(STEEL, 0.42F), 2, 1.5F);
            add_louvre(conduits, {x - 5, y + 7}, {x + 5, y + 25}, DARK_STEEL);
        }
    }
    conduits.weather(UMBER(0.2F), 0.4F, 8);
    return vary(conduits, 8, [&](Surface& surface, float time) {
        // The lamps, 8 wide, stand in the gaps of 12 that the conduits leave between 10 and 22 and
        // between 42 and 54.
        for (const float x : {16.0F, 48.0F}) {
            for (float y = 0; y < TILE; y += 8)
                surface.lamp(box({x - 4, y + 1}, {x + 4, y + 7}, 1.5F), colors, 3, 6,
                             0.45F + 0.55F * pulse(time + (y + x) / TILE + 0.01F));
        }
    });
}

Animation exit_tunnel_wall()
{
    Surface lane = wall_surface(metal(STEEL, 0.12F));
    for (float y = 0; y < TILE; y += 16) {
        lane.plate(box({-17, y + 0.5F}, {17, y + 15.5F}, 1), metal(STEEL, 0.46F), 2);
        add_corner_bolts(lane, {-11, y}, {11, y + 16}, 4);
    }
    // The stripes follow the inner edges of the plates, and 47 to 52 mirrors 12 to 17 about x =
    // 32. This leaves the middle free for the arrows.
    add_stripes(lane, column(12, 17), BRASS(0.78F));
    add_stripes(lane, column(47, 52), BRASS(0.78F));
    lane.weather(UMBER(0.2F), 0.5F, 9);
    return vary(lane, 4, [](Surface& surface, float time) {
        for (float y = 0; y < TILE; y += 16)
            surface.lamp(stroke({{23, y + 12}, {32, y + 4}, {41, y + 12}}, 4), GREEN_LIGHT, 2.2F, 5,
                         0.3F + 0.7F * pulse(time + y / TILE + 0.01F));
    });
}

Animation boss_core()
{
    return animate(8, [](float time) {
        return tile_image([&](Vec2 at) {
            const NoiseCell cell = cell_noise(at, {4, 4}, 0, 10);
            // A crest stays where time minus distance is constant, so the beat spreads outwards
            // from the middle of the tile.
            const float beat = 0.5F + 0.5F * sine(time - length(at - Vec2{0.5F, 0.5F}));
            return Pixel{RED_LIGHT(ease(0.02F, 0.14F, cell.border) * (0.3F + cell.border * (0.4F + beat)))};
        });
    });
}

Animation turning_fan()
{
    constexpr int BLADES = 5;
    Surface duct = clear_surface();
    duct.coat(centred_box(25, 5), RECESS);
    duct.plate(centred_box(24, 4), metal(STEEL, 0.42F), 4);
    duct.plate(disc(TILE_CENTRE, 21), RECESS, 0);
    add_corner_bolts(duct, {8, 8}, {56, 56}, 5);
    duct.weather(UMBER(0.25F), 0.6F, 11);
    return vary(duct, 5, [](Surface& surface, float time) {
        for (int blade = 0; blade < BLADES; ++blade) {
            const auto at = [&](float turns, float radius) {
                // In one loop the fan makes only a fifth of a turn, which brings each blade to the
                // place of the next. A full turn would need five times as many frames for the same
                // steps.
                return TILE_CENTRE + heading((blade + time) / BLADES + turns) * radius;
            };
            surface.plate(polygon({at(0, 3), at(0, 19), at(0.06F, 19.5F), at(0.11F, 18), at(0.17F, 4)}), BARE_STEEL,
                          2.5F, 3);
        }
        // Comes last to cover the roots of the blades, which begin at radius 3 and 4.
        surface.plate(disc(TILE_CENTRE, 5), metal(BRASS, 0.6F), 5, 4);
    });
}

Animation flashing_beacon()
{
    // Brightness falls from 1 to 0.4 at half time and never below 0.2, so the lamp does not go out
    // entirely.
    return animate(6, [](float time) { return round_lamp(RED_LIGHT, 0.2F + 0.8F * pulse(time)); });
}

} // namespace datagen
