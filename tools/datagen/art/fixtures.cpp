/*
 * Draws each fixture as one still image: a surface is built up from back to front, weathered in
 * some cases, and turned into pixels by lit() at the end. Overlays mostly start from mounted(),
 * which puts a housing on a clear surface, and the grates end in framed_grate(), which gives them
 * the same frame. Pieces that must cover others, such as the bars before a lamp, are therefore
 * added after them.
 */
#include "datagen/art/fixtures.h"

#include "datagen/art/fittings.h"
#include "datagen/paint/noise.h"

namespace datagen {
namespace {

// Lamps are drawn at full brightness however dark the wall is, so their housings are dark.
constexpr Finish HOUSING = metal(STEEL, 0.27F);
constexpr Finish BARE_STEEL = metal(STEEL, 0.52F);

Surface mounted(const Shape& shape, const Finish& finish)
{
    // The dark coat is one pixel larger all round than the plate that follows, so a thin rim of it
    // stays visible and sets the fixture off from the wall.
    Surface surface = clear_surface();
    surface.coat(grown(shape, 1), RECESS);
    surface.plate(shape, finish, 1.5F, 1.5F);
    return surface;
}

Image framed_grate(Surface surface, std::uint32_t seed)
{
    // The frame is centred on the tile's edge, not placed inside it: the strips from -3 to 3 are
    // shared by neighbouring tiles, and the polygon about the origin covers the corner where four
    // tiles meet. Bolts 2.5 pixels from the edges still land on it.
    surface.plate(band(-3, 3), BARE_STEEL, 3.5F);
    surface.plate(column(-3, 3), BARE_STEEL, 3.5F);
    surface.plate(regular_polygon({}, 10, 4, 0), BARE_STEEL, 4.5F);
    add_corner_bolts(surface, {}, {TILE, TILE}, 2.5F);
    surface.weather(RUST(0.4F), 0.8F, seed);
    return surface.lit();
}

} // namespace

Image panel_lamp()
{
    Surface surface = mounted(chamfered_box({11, 11}, {53, 53}, 4), HOUSING);
    for (const float x : {15.0F, 33.0F})
        for (const float y : {15.0F, 33.0F})
            surface.lamp(box({x, y}, {x + 16, y + 16}, 2), WHITE_LIGHT, 3.5F, 4);
    return surface.lit();
}

Image tube_lamp()
{
    Surface surface = mounted(box({5, 19}, {59, 45}, 3), HOUSING);
    surface.plate(box({8, 22}, {56, 42}, 1), metal(STEEL, 0.5F), 0.5F);
    for (const float y : {24.0F, 34.0F}) {
        surface.lamp(box({10, y}, {54, y + 6}, 2), WHITE_LIGHT, 2, 5);
        // The end caps overlap the tube, which runs from 10 to 54, by 2 pixels at either end. They
        // stand higher and come after the lamp, so they hide its ends.
        for (const float x : {8.0F, 52.0F})
            surface.plate(box({x, y}, {x + 4, y + 6}, 1), HOUSING, 2.5F);
    }
    return surface.lit();
}

Image round_lamp(const Gradient& colors, float brightness)
{
    Surface surface = mounted(regular_polygon(TILE_CENTRE, 22, 8, 1 / 16.0F), HOUSING);
    // The half step puts the bolts at 1/16, 3/16 and so on of a turn, in line with the corners of
    // the housing.
    for (int bolt = 0; bolt < 8; ++bolt)
        add_bolt(surface, TILE_CENTRE + heading((bolt + 0.5F) / 8) * 18.5F);
    surface.plate(ring(TILE_CENTRE, 15, 3), BARE_STEEL, 3, 1.5F);
    surface.lamp(disc(TILE_CENTRE, 14), colors, 8, 7, brightness);
    return surface.lit();
}

Image caged_lamp(const Gradient& colors)
{
    Surface surface = mounted(chamfered_box({8, 18}, {56, 46}, 7), HOUSING);
    surface.lamp(box({13, 23}, {51, 41}, 8), colors, 8, 7);
    // The bars are centred on 22, 32 and 42 and reach 3 pixels past the lamp above and below, so
    // that they seem to be fixed to the housing.
    for (const float x : {21.0F, 31.0F, 41.0F})
        surface.plate(box({x, 20}, {x + 2, 44}), HOUSING, 3);
    add_bolt(surface, {10.5F, 32});
    add_bolt(surface, {53.5F, 32});
    return surface.lit();
}

Image exit_sign()
{
    Surface surface = mounted(box({8, 19}, {56, 45}, 2), HOUSING);
    surface.plate(box({11, 22}, {53, 42}, 1), luminous(GREEN_LIGHT(0.1F)), 1);
    surface.lamp(placed(exit_lettering(), TILE_CENTRE, 16), GREEN_LIGHT, 1, 3);
    return surface.lit();
}

Image danger_sign()
{
    constexpr Finish INK{GREY(0.05F), 0};
    // The centre lies below the middle of the sign because a triangle reaches 21 up to its tip but
    // only 10.5 down to its base: it fills 16 to 47.5.
    const Shape triangle = regular_polygon({32, 37}, 21, 3, -0.25F);
    Surface surface = mounted(grown(triangle, 3), {YELLOW_LIGHT(0.5F), 0.2F});
    surface.coat(outline(triangle, 2), INK);
    surface.coat(placed(exclamation_symbol(), {32, 35}, 8.5F), INK);
    surface.weather(UMBER(0.4F), 0.4F, 1);
    return surface.lit();
}

Image symbol_sign(const Shape& symbol, const Gradient& colors)
{
    Surface surface = mounted(centred_box(18, 4), HOUSING);
    surface.plate(centred_box(15, 2), luminous(colors(0.06F)), 1);
    surface.lamp(placed(symbol, TILE_CENTRE, 12.5F), colors, 2.2F, 3);
    return surface.lit();
}

Image wall_vent()
{
    Surface surface = mounted(box({10, 14}, {54, 50}, 2), metal(STEEL, 0.45F));
    add_louvre(surface, {15, 19}, {49, 45}, BARE_STEEL);
    add_corner_bolts(surface, {10, 14}, {54, 50}, 3);
    surface.weather(UMBER(0.25F), 0.7F, 2);
    return surface.lit();
}

Image hazard_wall()
{
    Surface surface = wall_surface(RECESS);
    for (const float y : {0.0F, 32.0F}) {
        // Half a pixel is left free above and below each plate, so the dark base shows as a
        // one-pixel joint between rows, and also where two tiles meet.
        surface.plate(band(y + 0.5F, y + 31.5F), metal(STEEL, 0.42F), 1.2F);
        add_stripes(surface, band(y + 6, y + 26), BRASS(0.8F));
        // With this inset the bolts sit 3.5 pixels from the top and bottom of the row, clear of
        // the stripes, which take up 6 to 26.
        for (float x = 0; x < TILE; x += 16)
            add_corner_bolts(surface, {x, y}, {x + 16, y + 32}, 3.5F);
    }
    surface.weather(UMBER(0.3F), 0.6F, 3);
    return surface.lit();
}

Image barred_grate()
{
    Surface surface = clear_surface();
    for (float x = 12; x < TILE - 8; x += 10)
        surface.plate(column(x - 2, x + 2), BARE_STEEL, 2, 2);
    for (const float y : {21.0F, 43.0F})
        surface.plate(band(y - 2, y + 2), metal(STEEL, 0.42F), 3);
    return framed_grate(std::move(surface), 4);
}

Image mesh_grate()
{
    Surface surface = clear_surface();
    for (const float slope : {-1.0F, 1.0F})
        for (float x = 0; x < TILE; x += 16)
            surface.plate(stroke({{x, 2}, {x + slope * 60, 62}}, 2.6F), metal(STEEL, 0.5F + 0.06F * slope),
                          1.5F + slope / 3, 1.3F);
    return framed_grate(std::move(surface), 5);
}

Image honeycomb_grate()
{
    Surface surface = wall_surface(metal(BRASS, 0.52F));
    surface.paint([](Vec2 at, Texel& texel) {
        const float from_rib = cell_noise(at, {4, 4}, 0, 0).border;
        // The height falls from 1.5 at 0.02 to nothing at 0.14, but the hole is cut at 0.11, so
        // the rib already slopes where it ends and looks rounded.
        texel.height = 1.5F * ease(0.14F, 0.02F, from_rib);
        texel.alpha = from_rib < 0.11F ? 1 : 0;
    });
    return framed_grate(std::move(surface), 6);
}

} // namespace datagen
