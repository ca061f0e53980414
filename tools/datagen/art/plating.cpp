/*
 * Builds tiling surfaces from a Plating style by stacking shapes. A pattern starts from a base,
 * usually the dark backing, lays plates, lamps, grooves and bolts over it in order, and ends with
 * worn, which weathers the whole. A height given to plate is a level of its own, not an addition
 * to what lies beneath, so a later plate can be a raised cover or a sunken field. Shapes are
 * measured in units of which 64 make up the tile, and what crosses one edge comes back at the
 * opposite one; paint callbacks get fractions of the tile instead.
 */
#include "datagen/art/plating.h"

#include "datagen/art/fittings.h"
#include "datagen/paint/noise.h"

#include <array>

namespace datagen {
namespace {

// Taken off each side of a panel, so two neighbours leave a gap of 1 through which the backing
// shows.
constexpr float SEAM = 0.5F;

// The shade moves the lookup along the metal's gradient: with a tone of 0.5, a shade of -0.2 takes
// the colour at 0.3.
Finish sheet(const Plating& style, float shade = 0)
{
    return metal(style.metal, style.tone + shade);
}

Finish painted(const Plating& style)
{
    return {style.paint, 0.25F};
}

// The dark frame that shows between the plates.
Surface backing(const Plating& style)
{
    return wall_surface(sheet(style, -0.2F));
}

// Has to be the last step, since parts added after it would have no stains or wear. The surface is
// taken by value, so callers move theirs in and return the result.
Surface worn(Surface surface, const Plating& style)
{
    surface.weather(style.stain, style.wear, style.seed);
    return surface;
}

// Takes the nominal cell, so that neighbours can share a coordinate: cells that meet at x = 40
// become panels that end at 39.5 and start at 40.5.
void add_panel(Surface& surface, Vec2 low, Vec2 high, const Finish& finish)
{
    surface.plate(box(low + Vec2{SEAM, SEAM}, high - Vec2{SEAM, SEAM}, 1), finish, 1.2F);
}

} // namespace

Surface riveted_plates(const Plating& style)
{
    struct Plate {
        Vec2 low;
        Vec2 high;
    };
    // The rows are staggered and wrap around: in the second, -12 to 18 and 18 to 52 add up to 64,
    // so the first plate's left part appears at the tile's right edge. A changed plate must keep
    // its row's sum at 64.
    constexpr auto PLATES = std::to_array<Plate>({{{0, 0}, {40, 22}},
                                                  {{40, 0}, {64, 22}},
                                                  {{-12, 22}, {18, 46}},
                                                  {{18, 22}, {52, 46}},
                                                  {{6, 46}, {34, 64}},
                                                  {{34, 46}, {70, 64}}});
    Random random(style.seed);
    Surface surface = backing(style);
    for (const auto& [low, high] : PLATES) {
        // Shades are drawn in the order of the table, so the same seed gives the same wall, and a
        // plate inserted early changes the shades of those after it.
        add_panel(surface, low, high, sheet(style, random_between(random, -0.06F, 0.06F)));
        add_corner_bolts(surface, low, high, 3.5F);
    }
    // A pressed-in field at the middle of the fourth plate; the slots and the painted mark below
    // sit on the second and first.
    surface.emboss(box({25, 28}, {45, 40}, 2), -0.7F);
    for (const float x : {47.0F, 51.0F, 55.0F})
        surface.plate(box({x, 7}, {x + 2, 15}, 1), RECESS, 0.4F);
    surface.coat(box({8, 9}, {22, 12}), painted(style));
    return worn(std::move(surface), style);
}

Surface bulkhead(const Plating& style)
{
    Surface surface = backing(style);
    for (const float x : {0.0F, 32.0F}) {
        add_panel(surface, {x, 0}, {x + 32, 42}, sheet(style, x == 0 ? 0.02F : -0.02F));
        // Height 0 lies below the panel's 1.2, which makes this a sunken field rather than a
        // raised one.
        surface.plate(chamfered_box({x + 6, 6}, {x + 26, 36}, 4), sheet(style, -0.07F), 0);
        add_corner_bolts(surface, {x, 0}, {x + 32, 42}, 3.5F);
        // Half a panel out of step with the row above. The second one runs from 48 to 80 and so
        // wraps round to 0 to 16.
        add_panel(surface, {x + 16, 50}, {x + 48, 64}, sheet(style, -0.05F));
        add_louvre(surface, {x + 23, 52}, {x + 41, 62}, sheet(style));
    }
    // Fills the space between the upper panels, which end at 42, and the lower ones, which start
    // at 50.
    surface.plate(band(42, 50), sheet(style, 0.06F), 2);
    surface.coat(band(44, 48), painted(style));
    surface.lamp(box({13, 10}, {19, 12}), style.lights, 1.2F, 3);
    return worn(std::move(surface), style);
}

Surface corrugated_sheet(const Plating& style)
{
    Surface surface = backing(style);
    surface.paint([&](Vec2 at, Texel& texel) {
        texel.finish = sheet(style, at.x < 0.5F ? 0.02F : -0.03F);
        // Eight whole waves fit the tile, so the ribs meet at its edges. The clamp cuts off the
        // sine beyond 0.625 either way, which gives flat crests and troughs with sloping sides
        // between.
        texel.height = 0.7F * std::clamp(1.6F * sine(8 * at.x), -1.0F, 1.0F);
    });
    // Centred on the tile's edge: half of the band lies at the top and the other half at the
    // bottom, where they join up with the next tile.
    surface.plate(band(-4, 4), sheet(style, -0.06F), 2);
    surface.plate(band(36, 42), painted(style), 1.8F);
    for (float x = 2; x < TILE; x += 8)
        add_bolt(surface, {x + 0.5F, 0.5F});
    for (float x = 6; x < TILE; x += 16)
        add_bolt(surface, {x, 39});
    return worn(std::move(surface), style);
}

Surface padded_panels(const Plating& style)
{
    Surface surface = backing(style);
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{32, 0}, Vec2{0, 32}, Vec2{32, 32}}) {
        // Equal coordinates pick the quarters at (0, 0) and (32, 32), the others are the remaining
        // two, so light and dark alternate like a chessboard. Other patterns here use the same
        // test.
        const float shade = corner.x == corner.y ? 0.03F : -0.03F;
        surface.plate(chamfered_box(corner + Vec2{SEAM, SEAM}, corner + Vec2{32 - SEAM, 32 - SEAM}, 6),
                      sheet(style, shade), 1.8F, 2.5F);
        surface.emboss(outline(chamfered_box(corner + Vec2{6.5F, 6.5F}, corner + Vec2{25.5F, 25.5F}, 3), 1.2F), -0.5F,
                       0.6F);
    }
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{32, 32}}) {
        surface.lamp(regular_polygon(corner, 3.5F, 4, 0), style.lights, 2.5F, 5);
        // The second disc falls at (64, 32), which wraps to (0, 32). Lamps and discs so take turns
        // at the points where four pads meet.
        surface.plate(disc(corner + Vec2{32, 0}, 2.5F), painted(style), 1.6F, 2);
    }
    return worn(std::move(surface), style);
}

Surface pipe_run(const Plating& style)
{
    struct Pipe {
        float x;
        float radius;
        float collar_y;
        bool is_painted;
    };
    // The collars of neighbouring pipes sit at different heights on the wall, as some would
    // overlap side by side: those at x = 20 and 27 reach 24 and 24, and the first reaches 16,
    // where the second begins.
    constexpr auto PIPES = std::to_array<Pipe>(
        {{9, 6, 22, false}, {20, 3, 50, true}, {27, 2, 30, false}, {47, 4.5F, 56, true}, {58, 3, 28, false}});
    Surface surface = backing(style);
    for (float y = 0; y < TILE; y += 8)
        surface.plate(band(y + 1, y + 7), sheet(style, -0.14F), 0.6F);
    surface.plate(box({32, 20}, {41, 44}, 1), sheet(style), 2.5F);
    for (const float y : {25.0F, 31.0F, 37.0F})
        surface.lamp(box({35, y}, {38, y + 2}), style.lights, 1, 2);
    for (const auto& [x, radius, collar_y, is_painted] : PIPES) {
        // The radius serves as height and as width of the rounded edge, so the pipe gets a round
        // profile. The pipe at 9 with radius 6 covers 3 to 15, and its collar 2 to 16 at height 7.
        surface.plate(column(x - radius, x + radius), is_painted ? painted(style) : sheet(style, 0.05F), radius,
                      radius);
        surface.plate(box({x - radius - 1, collar_y - 2}, {x + radius + 1, collar_y + 2}, 1), sheet(style, 0.1F),
                      radius + 1, 1.5F);
    }
    // Laid after the pipes and at 6.5, just above the thickest one's 6, so the strap crosses over
    // them.
    surface.plate(band(4, 10), sheet(style, -0.02F), 6.5F, 0.6F);
    for (float x = 8; x < TILE; x += 16)
        add_bolt(surface, {x, 7});
    return worn(std::move(surface), style);
}

Surface vent_bank(const Plating& style)
{
    Surface surface = backing(style);
    for (const float x : {0.0F, 32.0F}) {
        add_panel(surface, {x, 0}, {x + 32, 44}, sheet(style));
        add_louvre(surface, {x + 6, 7}, {x + 26, 37}, sheet(style, 0.04F));
        add_corner_bolts(surface, {x, 0}, {x + 32, 44}, 3.5F);
    }
    surface.plate(band(46, 55), painted(style), 4, 4.5F);
    surface.plate(band(57, 62), sheet(style, 0.05F), 2.5F, 2.5F);
    for (const float x : {13.0F, 45.0F}) {
        // At 4.6 these clamps clear both ducts, whose heights are 4 and 2.5, and they must come
        // after them to cover them.
        surface.plate(box({x, 45}, {x + 6, 63}, 1), sheet(style, 0.04F), 4.6F);
        surface.lamp(box({x + 2, 52}, {x + 4, 56}), style.lights, 1, 2);
    }
    return worn(std::move(surface), style);
}

Surface switchgear(const Plating& style)
{
    Surface surface = backing(style);
    add_panel(surface, {0, 0}, {38, 38}, sheet(style));
    add_corner_bolts(surface, {0, 0}, {38, 38}, 4);
    surface.plate(disc({19, 19}, 13), RECESS, -1);
    surface.plate(ring({19, 19}, 13, 3), painted(style), 2.4F, 1.5F);
    surface.lamp(ring({19, 19}, 7.5F, 2.5F), style.lights, 1.8F, 4);
    // Joined into one shape before plating, so that the bars and the hub share a single rounded
    // edge with no lines where they cross.
    surface.plate(box({7, 17.5F}, {31, 20.5F}) | box({17.5F, 7}, {20.5F, 31}) | disc({19, 19}, 4.5F),
                  sheet(style, 0.06F), 1.8F, 1.5F);
    for (const float x : {41.0F, 49.0F, 57.0F})
        surface.plate(column(x, x + 5), sheet(style, x == 49 ? -0.04F : 0.05F), 2.5F, 2.5F);
    // Covers the middle of the three conduits, which are only 2.5 high and seem to run in at the
    // top and out below.
    surface.plate(box({39, 26}, {64, 54}, 2), sheet(style, -0.03F), 3.5F);
    for (int lamp = 0; lamp < 6; ++lamp) {
        // Integer division picks the row and the remainder the column: lamp 3 is in row 1, column
        // 1, at (53, 38). The socket reaches 1 unit beyond the lamp on each side.
        const Vec2 corner = point(44 + lamp % 2 * 9, 31 + lamp / 2 * 7);
        surface.plate(box(corner - Vec2{1, 1}, corner + Vec2{7, 4}), RECESS, 3);
        surface.lamp(box(corner, corner + Vec2{6, 3}), style.lights, 2, 0, lamp % 3 == 1 ? 0.3F : 0.9F);
    }
    add_panel(surface, {0, 38}, {38, 64}, sheet(style, -0.04F));
    add_louvre(surface, {5, 42}, {33, 60}, sheet(style, 0.03F));
    return worn(std::move(surface), style);
}

Surface tread_plate(const Plating& style)
{
    Surface surface = backing(style);
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{32, 0}, Vec2{0, 32}, Vec2{32, 32}}) {
        add_panel(surface, corner, corner + Vec2{32, 32}, sheet(style, corner.x == corner.y ? -0.03F : -0.07F));
        for (int row = 0; row < 5; ++row) {
            for (int place = 0; place < 5; ++place) {
                const Vec2 centre = corner + point(4 + 6 * place, 4 + 6 * row);
                // Flipping the sign of y turns the stud onto the other diagonal, so neighbours in
                // a row or column stand crosswise.
                const Vec2 half{1.3F, (row + place) % 2 == 0 ? 1.3F : -1.3F};
                surface.plate(stroke({centre - half, centre + half}, 1.8F), sheet(style, 0.04F), 1.9F, 0.9F);
            }
        }
    }
    return worn(std::move(surface), style);
}

Surface deck_grating(const Plating& style)
{
    Surface surface = wall_surface(sheet(style, -0.03F), 1.2F);
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{32, 0}, Vec2{0, 32}, Vec2{32, 32}}) {
        surface.emboss(outline(box(corner, corner + Vec2{32, 32}), 1), -0.5F, 0.5F);
        for (int hole = 0; hole < 18; ++hole) {
            // Six slots across and three down: hole 7 gives (9, 13). They fill 5 to 27 both ways,
            // so swapping the coordinates in two of the quarters turns the slots without changing
            // the margins.
            const Vec2 along = point(5 + hole % 6 * 4, 5 + hole / 6 * 8);
            const bool crosswise = corner.x != corner.y;
            const Vec2 low = corner + (crosswise ? Vec2{along.y, along.x} : along);
            surface.plate(box(low, low + (crosswise ? Vec2{6, 2} : Vec2{2, 6})), RECESS, 0.2F, 0.5F);
        }
        surface.plate(regular_polygon(corner, 3.5F, 4, 0), painted(style), 1.8F);
    }
    return worn(std::move(surface), style);
}

Surface honeycomb_deck(const Plating& style)
{
    Surface surface = backing(style);
    surface.paint([&](Vec2 at, Texel& texel) {
        // With 0 for the third argument, where the rock uses 0.9 or 1, the cells form a regular
        // pattern instead of a scattered one.
        const NoiseCell cell = cell_noise(at, {4, 4}, 0, style.seed);
        const float face = ease(0.015F, 0.08F, cell.border);
        texel.finish = sheet(style, 0.1F * cell.trait(0) - 0.24F + 0.15F * face);
        // Low in the joints and level on the face, with a dimple of 0.5 at the cell's centre. The
        // limits are given in reverse, so ease grows as the distance shrinks.
        texel.height = face - 0.5F * ease(0.12F, 0.06F, length(cell.offset));
        // Some cells get a thin painted ring where the distance to the border is about 0.22. Only
        // the colour is mixed, so the metal's gloss stays.
        if (cell.trait(1) < 0.2F)
            texel.finish.color =
                mix(texel.finish.color, style.paint, ease(0.08F, 0.04F, std::abs(cell.border - 0.22F)));
    });
    return worn(std::move(surface), style);
}

Surface coffers(const Plating& style)
{
    Surface surface = wall_surface(sheet(style, -0.04F), 2);
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{32, 0}, Vec2{0, 32}, Vec2{32, 32}}) {
        // The frame is the untouched base at height 2; the field is cut down to 0 inside it.
        surface.plate(chamfered_box(corner + Vec2{3, 3}, corner + Vec2{29, 29}, 3), sheet(style, -0.11F), 0, 2);
        add_bolt(surface, corner);
        if (corner.x == corner.y)
            add_louvre(surface, corner + Vec2{9, 9}, corner + Vec2{23, 23}, sheet(style, -0.05F));
        else
            surface.plate(box(corner + Vec2{9, 9}, corner + Vec2{23, 23}, 1), sheet(style, -0.07F), 0.8F);
    }
    return worn(std::move(surface), style);
}

Surface cross_beams(const Plating& style)
{
    Surface surface = backing(style);
    for (float x = 0; x < TILE; x += 16)
        surface.plate(column(x + SEAM, x + 16 - SEAM), sheet(style, -0.12F), 0.7F);
    surface.plate(column(21, 26), painted(style), 2.5F, 2.5F);
    surface.plate(column(27, 30), sheet(style), 1.8F, 1.5F);
    for (const float y : {11.0F, 43.0F}) {
        // Laid after the boards and the pipes, and higher than both, so the beams hide them where
        // they cross. The next plate lowers the middle to 3.2 and leaves a raised rim of 2 units
        // on each side.
        surface.plate(band(y, y + 10), sheet(style, -0.01F), 4);
        surface.plate(band(y + 2, y + 8), sheet(style, -0.07F), 3.2F, 0.6F);
        for (float x = 4; x < TILE; x += 8)
            add_bolt(surface, {x, y + 5});
    }
    return worn(std::move(surface), style);
}

Surface girder(const Plating& style)
{
    Surface surface = wall_surface(sheet(style, -0.17F));
    for (const float y : {0.0F, 32.0F}) {
        for (const float x : {0.0F, 32.0F})
            surface.plate(stroke({{x, y + 30}, {x + 16, y + 2}, {x + 32, y + 30}}, 5), painted(style), 2);
    }
    for (const float y : {0.0F, 32.0F}) {
        surface.plate(band(y - 5, y + 5), sheet(style), 3);
        for (float x = 0; x < TILE; x += 8)
            add_bolt(surface, {x, y});
    }
    return worn(std::move(surface), style);
}

Surface striped_ribs(const Plating& style)
{
    Surface surface = backing(style);
    // The ribs run across the tile's edge, from 43 round to 21. That leaves 22 to 42 for the
    // striped band, with a unit of backing on either side.
    for (float x = 0; x < TILE; x += 8)
        surface.plate(box({x + 1, -21}, {x + 7, 21}, 1), sheet(style, -0.03F), 1.6F, 2);
    surface.plate(band(22, 42), sheet(style, 0.05F), 2.6F);
    add_stripes(surface, band(26, 38), style.paint);
    surface.plate(band(-2, 2), sheet(style, 0.02F), 2.4F);
    return worn(std::move(surface), style);
}

Surface light_channels(const Plating& style)
{
    Surface surface = backing(style);
    for (const float x : {0.0F, 32.0F}) {
        for (const float y : {0.0F, 32.0F}) {
            // Centred on y = 0 and 32 and reaching 11 either way, the panels leave channels at 11
            // to 21 and 43 to 53. The lamps at 16 and 48 run along their middles.
            surface.plate(chamfered_box({x + SEAM, y - 11}, {x + 32 - SEAM, y + 11}, 3), sheet(style), 2, 1.5F);
            surface.emboss(box({x + 8, y - 3}, {x + 24, y + 3}, 3), -0.7F);
            add_corner_bolts(surface, {x, y - 11}, {x + 32, y + 11}, 4.5F);
        }
        for (const float y : {16.0F, 48.0F})
            surface.lamp(box({x + 4, y - 1.5F}, {x + 28, y + 1.5F}, 1), style.lights, 1.7F, 6);
    }
    return worn(std::move(surface), style);
}

} // namespace datagen
