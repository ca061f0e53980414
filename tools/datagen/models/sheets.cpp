/*
 * Paints the sheets that skins refer to and registers them as object bitmaps. A paint sheet holds
 * the same set of panels in one colour scheme, the details sheet holds machine parts, and the
 * lamps sheet holds glowing patches computed pixel by pixel. Cells and panels are drawn as
 * surfaces, lit, and copied to the place of their patch, which is where map_skin looks for them.
 * add_model_textures() then collects the entries by sheet number, together with the liveries and
 * one texture borrowed from a wall effect.
 */
#include "datagen/models/sheets.h"

#include "datagen/art/fittings.h"
#include "datagen/catalogue/clips.h"
#include "datagen/models/liveries.h"
#include "datagen/paint/noise.h"
#include "engine/graphics/bitmap.h"

namespace datagen::models {
namespace {

struct Paint {
    Color color;
    Color marking;
    // Passed to weather() as its strength, and may exceed 1.
    float wear;
};

// In the order of Sheet. They are light, since the game shows a model with two thirds of its light at most.
constexpr std::array<Paint, PAINT_COUNT> PAINTS{{
    {rgb(0xfcd830), rgb(0x282828), 0.35F},
    {rgb(0xfc8404), rgb(0xe8e8e8), 0.3F},
    {rgb(0xe00804), rgb(0x202020), 0.25F},
    {rgb(0x78ac60), rgb(0xe4c450), 0.4F},
    {rgb(0x78bca8), rgb(0xe8e8e8), 0.3F},
    {rgb(0x64a4d4), rgb(0xe8e8e8), 0.3F},
    {rgb(0x9c78bc), rgb(0xcaaae6), 0.2F},
    {rgb(0xe4bc4c), rgb(0x5c3e0e), 0.25F},
    {rgb(0xc87448), rgb(0x301810), 0.6F},
    {rgb(0x605448), rgb(0x7c3820), 1.1F},
    {rgb(0xf0f0f0), rgb(0xd03008), 0.25F},
    {rgb(0xc4d2e2), rgb(0x4c5866), 0.2F},
    {rgb(0x6c7886), rgb(0x9ca8b8), 0.3F},
}};

Vec2 size_of(Patch patch)
{
    return point(patch.width, patch.height);
}

// A plate with a dark seam around it and a bright, worn edge.
Surface blank_panel(Patch patch, const Paint& paint)
{
    // The ground colour stays visible only as the seam, 0.8 pixels wide. The plate covers the
    // rest, and the coat, drawn in by another 1.3, leaves that much of the lighter rim. Markings
    // should thus keep about 2.1 pixels from the border.
    Surface panel(patch.width, patch.height, {{paint.color * 0.35F, 0}}, Edges::CLAMP);
    const Shape plate = box({0.8F, 0.8F}, size_of(patch) - Vec2{0.8F, 0.8F}, 1);
    panel.plate(plate, {mix(paint.color, WHITE, 0.3F)}, 1, 1);
    panel.coat(grown(plate, -1.3F), {paint.color});
    return panel;
}

// Places are in pixels of the panel. Callers add rivets last, so that nothing covers them.
void add_rivets(Surface& panel, const Paint& paint, std::initializer_list<Vec2> places)
{
    for (const Vec2 place : places)
        panel.plate(disc(place, 1.5F), {paint.color * 0.6F, 0.6F}, 2.2F, 1.5F);
}

Surface hatch_panel(const Paint& paint)
{
    Surface panel = blank_panel(HATCH_PANEL, paint);
    const Shape hatch = chamfered_box({13, 13}, {51, 51}, 7);
    panel.plate(outline(hatch, 1.8F), {paint.color * 0.4F, 0}, 0);
    for (const float y : {22.0F, 28.0F, 34.0F})
        panel.plate(box({22, y}, {42, y + 3}, 1), RECESS, 0);
    panel.coat(box({22, 42}, {34, 45}) | box({37, 42}, {42, 45}), {paint.marking});
    add_rivets(panel, paint, {{7, 7}, {57, 7}, {7, 57}, {57, 57}});
    return panel;
}

// Has no seam at its border, unlike the other panels: it goes on facets with more than four
// corners, whose edges can cut across the patch instead of following it.
Surface hub_panel(const Paint& paint)
{
    Surface panel(HUB_PANEL.width, HUB_PANEL.height, {{paint.color}, 1}, Edges::CLAMP);
    panel.plate(ring(TILE_CENTRE, 15, 2), {paint.color * 0.4F, 0}, 0);
    panel.plate(disc(TILE_CENTRE, 8), {paint.color * 0.75F, 0.5F}, 3, 3);
    // Six rivets a sixth of a turn apart, 21 pixels from the centre and so outside the ring.
    for (int i = 0; i < 6; ++i)
        add_rivets(panel, paint, {TILE_CENTRE + heading(i / 6.0F) * 21});
    return panel;
}

Surface slotted_panel(const Paint& paint)
{
    Surface panel = blank_panel(SLOTTED_PANEL, paint);
    for (const float x : {20.0F, 27.0F, 34.0F, 41.0F})
        panel.plate(box({x, 9}, {x + 3, 23}, 1), {paint.color * 0.2F, 0}, 0);
    add_rivets(panel, paint, {{7, 7}, {57, 7}, {7, 25}, {57, 25}});
    return panel;
}

Surface striped_panel(const Paint& paint)
{
    Surface panel = blank_panel(STRIPED_PANEL, paint);
    // Each stripe leans by its own width of 6: the first spans 26 to 32 at the top and 20 to 26 at
    // the bottom. Starting at 3 keeps it clear of the seam and rim.
    for (const float x : {20.0F, 30.0F})
        panel.coat(polygon({{x + 6, 3}, {x + 12, 3}, {x + 6, 29}, {x, 29}}), {paint.marking});
    add_rivets(panel, paint, {{7, 16}, {57, 16}});
    return panel;
}

Surface riveted_strip(const Paint& paint)
{
    Surface panel = blank_panel(RIVETED_STRIP, paint);
    // A joint about x = 48, with rivets 8 pixels to either side of it, makes the strip look like
    // two plates.
    panel.plate(box({47.3F, 0}, {48.7F, 16}), {paint.color * 0.4F, 0}, 0);
    add_rivets(panel, paint, {{8, 8}, {40, 8}, {56, 8}, {88, 8}});
    return panel;
}

Image paint_sheet(const Paint& paint)
{
    Image sheet(PAINT_SHEET.width, PAINT_SHEET.height);
    const auto place = [&](Patch patch, Surface panel) {
        // Wear comes after rivets and markings, so that it affects them too, and before lighting.
        // The last argument comes from the patch's place, so it differs between patches whose left
        // and top have different sums, and is the same on every run.
        panel.weather(paint.color * 0.45F, paint.wear, patch.left + patch.top);
        draw(sheet, panel.lit(), patch.left, patch.top);
    };
    // These seven are all the patches that panel_for can choose. A new one there has to be painted
    // here as well, or its facets show an empty part of the sheet.
    place(HATCH_PANEL, hatch_panel(paint));
    place(HUB_PANEL, hub_panel(paint));
    place(SLOTTED_PANEL, slotted_panel(paint));
    place(STRIPED_PANEL, striped_panel(paint));
    place(RIVETED_STRIP, riveted_strip(paint));
    place(PLAIN_STRIP, blank_panel(PLAIN_STRIP, paint));
    place(PLAIN_PANEL, blank_panel(PLAIN_PANEL, paint));
    return sheet;
}

Surface steel_cell(float tone)
{
    return wall_surface(metal(STEEL, tone), 2, Edges::CLAMP);
}

// Upright bars, since a patch's top runs along the long side of its facet.
Surface barred_cell(float ground_tone, float bar_tone, int bars, float bar_share)
{
    Surface cell = steel_cell(ground_tone);
    const float pitch = TILE / bars;
    for (int bar = 0; bar < bars; ++bar) {
        // Each bar sits in the middle of its pitch, so half a gap is left at both ends of the
        // cell. bar_share is the part of the pitch that the bar fills: 0.45 leaves 0.55 for the
        // gap.
        const float middle = (bar + 0.5F) * pitch;
        const float half = pitch * bar_share / 2;
        cell.plate(column(middle - half, middle + half), metal(STEEL, bar_tone), 4, half);
    }
    return cell;
}

Surface vent_cell()
{
    Surface cell = barred_cell(0.04F, 0.6F, 7, 0.45F);
    // The frame goes on after the bars and covers their ends.
    cell.plate(outline(centred_box(32), 12), metal(STEEL, 0.45F), 5);
    return cell;
}

Surface hazard_cell()
{
    Surface cell = steel_cell(0.3F);
    cell.coat(centred_box(30), {GREY(0.1F)});
    // Stripes 14 wide, one every 26, that move 16 to the left on the way down: the middle one
    // spans 26 to 40 at the top and 10 to 24 at the bottom. The outer two run off the tile, and
    // the box cuts all three to leave a steel border.
    for (const float x : {-16.0F, 10.0F, 36.0F})
        cell.coat(polygon({{x + 16, 0}, {x + 30, 0}, {x + 14, TILE}, {x, TILE}}) & centred_box(30), {rgb(0xfcd830)});
    return cell;
}

Surface bore_cell()
{
    Surface cell = steel_cell(0.7F);
    cell.plate(disc(TILE_CENTRE, 21), RECESS, -3, 3);
    return cell;
}

Surface exhaust_cell()
{
    Surface cell = steel_cell(0.3F);
    cell.lamp(disc(TILE_CENTRE, 26), BLUE_LIGHT, 18, 4);
    return cell;
}

Surface wheel_cell()
{
    Surface cell = steel_cell(0.85F);
    // The outer end of each opening is 0.07 of a turn, about 25 degrees, ahead of the inner one,
    // which gives the spokes their slant.
    for (int i = 0; i < 6; ++i)
        cell.plate(stroke({TILE_CENTRE + heading(i / 6.0F) * 15, TILE_CENTRE + heading(i / 6.0F + 0.07F) * 25}, 4),
                   RECESS, 0);
    cell.plate(disc(TILE_CENTRE, 10), {rgb(0xb81008)}, 5, 3);
    add_bolt(cell, TILE_CENTRE);
    return cell;
}

Surface glass_cell()
{
    Surface cell = steel_cell(0);
    cell.paint([](Vec2 at, Texel& texel) {
        // Brightness grows with y, and a streak is added about the line x + 0.4y = 0.6, which runs
        // from x = 0.6 at y = 0 to x = 0.2 at y = 1.
        texel.finish = {ICE(0.3F + 0.3F * at.y + 0.4F * ease(0.16F, 0, std::abs(at.x + 0.4F * at.y - 0.6F))), 0};
    });
    cell.plate(outline(centred_box(32), 6), metal(STEEL, 0.3F), 3);
    return cell;
}

Surface warheads_cell()
{
    Surface cell = steel_cell(0.4F);
    // The centres are 26 apart and the recesses have a radius of 12, which leaves 2 pixels of
    // steel between neighbours. The smaller discs have to follow, as each covers the middle of the
    // one before.
    for (const Vec2 centre : {Vec2{19, 19}, Vec2{45, 19}, Vec2{19, 45}, Vec2{45, 45}}) {
        cell.plate(disc(centre, 12), RECESS, 0);
        cell.plate(disc(centre, 9), {rgb(0xe01008), 0.7F}, 6, 8);
        cell.coat(disc(centre, 3), {WHITE});
    }
    return cell;
}

Image details_sheet()
{
    Image sheet(DETAILS_SHEET.width, DETAILS_SHEET.height);
    const auto place = [&](Skin skin, const Surface& cell) {
        draw(sheet, cell.lit(), patch_of(skin).left, patch_of(skin).top);
    };
    place(VENT, vent_cell());
    place(HAZARD, hazard_cell());
    place(RIBS, barred_cell(0.15F, 0.6F, 6, 0.75F));
    place(BORE, bore_cell());
    place(EXHAUST, exhaust_cell());
    place(WHEEL, wheel_cell());
    place(GLASS, glass_cell());
    place(WARHEADS, warheads_cell());
    return sheet;
}

Image lamps_sheet()
{
    Image sheet(LAMPS_SHEET.width, LAMPS_SHEET.height);
    // brightness(position) gets -1 to 1 each way.
    const auto place = [&](Skin skin, const Gradient& colors, auto brightness) {
        const Patch patch = patch_of(skin);
        const auto pixel = [&](int x, int y) {
            // Samples at the middle of the pixel: in a patch 32 wide, x runs from -0.97 to 0.97.
            // Both axes are scaled by the width, so y has the same range only if the patch is
            // square.
            return Pixel{colors(brightness((point(x, y) + Vec2{0.5F, 0.5F}) * (2.0F / patch.width) - Vec2{1, 1}))};
        };
        draw(sheet, make_grid(patch.width, patch.height, pixel), patch.left, patch.top);
    };
    for (const auto& [lamp, colors] : {std::pair{RED_LAMP, RED_LIGHT},
                                       {AMBER_LAMP, FIRE},
                                       {GREEN_LAMP, GREEN_LIGHT},
                                       {CYAN_LAMP, CYAN_LIGHT},
                                       {VIOLET_LAMP, VIOLET_LIGHT}}) {
        // A wide glow and a small core, whose weights add up to 1, so the centre gets the
        // brightest colour.
        place(lamp.lens, colors,
              [](Vec2 at) { return 0.55F * ease(1.15F, 0.6F, length(at)) + 0.45F * ease(0.6F, 0.1F, length(at)); });
        // Nearly even along x and rounded across y: 0.88 in the middle, 0.85 halfway to an end,
        // 0.76 halfway to a side and 0.38 at the border.
        place(lamp.strip, colors,
              [](Vec2 at) { return 0.38F + 0.5F * (1 - squared(at.y)) * (1 - squared(squared(at.x))); });
    }
    // The first factor dims with the distance from the middle, down to 0.55 at 1. The second
    // depends on x alone and cuts the glow into upright bands.
    place(FURNACE, FIRE, [](Vec2 at) { return (1 - 0.45F * length(at)) * ease(-0.7F, -0.2F, -cosine(at.x * 2.5F)); });
    place(FLAME, FIRE, [](Vec2 at) { return 0.75F + 0.25F * noise(at * 0.5F, {2, 4}, 1); });
    place(EMBERS, FIRE, [](Vec2 at) { return 0.7F * ease(0.2F, 0, cell_noise(at * 0.5F, {4}, 1, 2).border); });
    return sheet;
}

} // namespace

ModelTextures add_model_textures(GameData& data)
{
    ModelTextures textures;
    const auto entry = [&](Sheet sheet) -> int& { return textures.sheets[static_cast<int>(sheet)]; };
    const auto add = [&](const std::string& name, const Image& image, int flags = 0) {
        return add_object_bitmap(data, add_bitmap(data, name, quantize(image, 0.3F), flags));
    };
    // The paints are the first sheets, so the index into PAINTS is also the sheet's number.
    for (int paint = 0; paint < PAINT_COUNT; ++paint)
        textures.sheets[paint] = add("paint" + std::to_string(paint), paint_sheet(PAINTS[paint]));
    entry(Sheet::DETAILS) = add("details", details_sheet());
    // Without lighting, lamps and flames keep their brightness in dark places.
    entry(Sheet::LAMPS) = add("lamps", lamps_sheet(), BMF_NO_LIGHTING);
    // Adds no bitmap: the entry is the one that the boss effect changes, so the core is animated
    // along with it.
    entry(Sheet::BOSS_CORE) = data.tables.Effects[ECLIP_BOSS].changing_object_texture;

    // Sixteen entries, guns before wings for each of eight colours. The first pair becomes the
    // ship's own sheets, and the other fourteen keep their order for the run that follows them.
    const std::vector<int> liveries = add_liveries(data);
    entry(Sheet::GUN_LIVERY) = liveries[0];
    entry(Sheet::WING_LIVERY) = liveries[1];
    textures.other_liveries.assign(liveries.begin() + 2, liveries.end());
    return textures;
}

} // namespace datagen::models
