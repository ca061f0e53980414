/*
 * Paints a door's face or a wall once and derives the frames from that one picture. Sliding doors
 * are cut into leaves, whose pixels are shifted further in each frame; framed ones then get a
 * still frame drawn over them, while hidden ones use the given wall as it is. Blastable walls are
 * instead damaged afresh for each frame, from a whole surface. Shapes are placed in pixels around
 * a middle of (32, 32), but paint callbacks receive positions from 0 to 1.
 */
#include "datagen/art/doors.h"

#include "datagen/art/rock.h"
#include "datagen/catalogue/textures.h"

namespace datagen {
namespace {

constexpr Finish FRAME_STEEL = metal(STEEL, 0.34F);
constexpr Finish LEAF_STEEL = metal(STEEL, 0.6F);
constexpr Finish INSET_STEEL = metal(STEEL, 0.46F);
constexpr Color WARNING_PAINT = BRASS(0.8F);

// A moving piece: the area of the door's face that it carries, and how far it goes.
struct Leaf {
    Shape area;
    // In pixels, for the fully open door.
    Vec2 travel;
};

// Two leaves on either side of a seam that crosses the tile; `travel` is the second one's.
std::vector<Leaf> leaves_parting_at(const std::vector<Vec2>& seam, Vec2 travel)
{
    std::vector<Leaf> leaves;
    for (const float side : {-1.0F, 1.0F}) {
        std::vector<Vec2> corners = seam;
        // Three times the travel puts the far corners well outside the tile, 99 pixels from the
        // seam for a travel of 33. Going from the seam's back to its front keeps the outline from
        // crossing itself.
        corners.push_back(seam.back() + travel * (3 * side));
        corners.push_back(seam.front() + travel * (3 * side));
        leaves.push_back({polygon(corners), travel * side});
    }
    return leaves;
}

Image moved_leaves(const Image& face, const std::vector<Leaf>& leaves, float opened)
{
    // Works backwards: for each pixel of the result it looks up the place on the closed face that
    // a leaf would have brought here. The first leaf that owns that place wins, and a pixel that
    // no leaf reaches stays clear.
    return make_grid(face.width, face.height, [&](int x, int y) {
        for (const Leaf& leaf : leaves) {
            // Rounding to whole pixels copies the face without blending. A travel of 33 half
            // opened gives 17 one way and 16 the other.
            const int from_x = x - floor_int(leaf.travel.x * opened + 0.5F);
            const int from_y = y - floor_int(leaf.travel.y * opened + 0.5F);
            const float inside = -leaf.area.distance(point(from_x, from_y) + Vec2{0.5F, 0.5F});
            // The small tolerance lets pixels right on a seam belong to a leaf, so no clear
            // hairline shows in a closed door. Those within 0.8 of an edge are darkened, more
            // strongly once the door moves.
            if (inside >= -0.01F)
                return Pixel{face.clamped(from_x, from_y).color * (inside > 0.8F ? 1 : opened > 0 ? 0.5F : 0.7F)};
        }
        return CLEAR;
    });
}

// The time of a frame as a share of the way, so that the last frame reaches 1.
float progress(float time)
{
    // With 5 frames, for example, the times 0, 0.2 ... 0.8 would become 0, 0.25 ... 1.
    return time * DOOR_FRAMES / (DOOR_FRAMES - 1);
}

Animation opening(const Image& face, const std::vector<Leaf>& leaves)
{
    return animate(DOOR_FRAMES, [&](float time) { return moved_leaves(face, leaves, progress(time)); });
}

Shape doorway(float corner_cut)
{
    // The frame's hole, its sunken lip and the shadow on the leaves all come from this shape, so
    // they must be given the same corner cut.
    return chamfered_box({4, 4}, {60, 60}, corner_cut);
}

Image door_frame(float corner_cut, const Gradient& lights)
{
    Surface surface = wall_surface(FRAME_STEEL);
    surface.emboss(grown(doorway(corner_cut), 1.5F), -1.5F, 1.5F);
    surface.weather(UMBER(0.2F), 0.5F, 1);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 out = heading((corner + 0.5F) / 4);
        const Vec2 along = heading((corner + 1.5F) / 4) * (corner_cut * 0.33F);
        // The cut corner's edge lies about 39.6 - 0.7 * corner_cut from the centre, so the lamp
        // sits some 3.6 pixels outside it whatever the cut. For a cut of 8 that is 37.6 against
        // 33.9.
        const Vec2 middle = TILE_CENTRE + out * (43.2F - corner_cut * 0.7F);
        surface.lamp(stroke({middle - along, middle + along}, 2.4F), lights, 1.3F, 3);
    }
    // Comes last, so that the opening is clear whatever was painted there before, and the leaves
    // show through it.
    surface.cut(doorway(corner_cut));
    return surface.lit();
}

Animation framed_door(Surface face, const std::vector<Leaf>& leaves, float corner_cut, const Gradient& lights)
{
    // The bevels are made before the face is lit and shifted, so that they travel along with the
    // leaves.
    for (const Leaf& leaf : leaves)
        face.emboss(leaf.area, 1.2F, 1.5F);
    face.weather(UMBER(0.28F), 0.4F, 2);
    Animation frames = opening(face.lit(), leaves);
    const Image frame = door_frame(corner_cut, lights);
    const Shape shadow = outline(doorway(corner_cut), 3);
    for (Image& image : frames) {
        // A negative glow darkens. It is laid on after the leaves have moved and before the frame
        // is drawn, so the shadow stays at the doorway and leaves the frame's own colours alone.
        glow(image, shadow, WHITE * -0.16F, 2);
        draw(image, frame, 0, 0);
    }
    return frames;
}

Surface leaf_surface(const Finish& finish)
{
    return wall_surface(finish, 0, Edges::CLAMP);
}

Shape blast_hole()
{
    constexpr int POINTS = 22;
    std::vector<Vec2> rim;
    for (int i = 0; i < POINTS; ++i) {
        const Vec2 out = heading(static_cast<float>(i) / POINTS);
        // The factor that carries a circle's rim out to a square: 1 along the axes, 1.41 at the
        // diagonals. Mixed in by 0.6, it gives a hole between the two shapes.
        const float to_square = 1 / std::max(std::abs(out.x), std::abs(out.y));
        rim.push_back(TILE_CENTRE + out * (mix(1.0F, to_square, 0.6F) * (23 + 7 * white_noise(i, 0, 3))));
    }
    return polygon(rim);
}

// Cracks and soot spread from the middle, stage by stage; the last frame is the hole.
Animation crumbling(const Surface& whole)
{
    return animate(DOOR_FRAMES, [&](float time) {
        const float reach = 0.2F + 0.5F * time; // even the whole wall shows a flaw, which invites a shot
        // Each frame starts from the whole wall, so damage depends on the time alone and does not
        // add up.
        Surface surface = whole;
        surface.paint([&](Vec2 at, Texel& texel) {
            // Full harm near the middle, none beyond `reach`: 0.2 of the tile at first, up to
            // nearly 0.7 at the end.
            const float harm = ease(reach, 0.3F * reach, length(at - Vec2{0.5F, 0.5F}));
            if (harm <= 0)
                return;
            // Cells and seed do not depend on the time, so the cracks widen in place instead of
            // jumping between frames.
            const NoiseCell shard = cell_noise(warped(at, {9}, 0.015F, 4), {5, 6}, 1, 5);
            const float crack = harm * ease(0.06F + 0.1F * time, 0, shard.border);
            texel.height -= 1.5F * crack + 3 * time * harm * shard.trait(0);
            texel.finish.color *= (1 - 0.7F * crack) * (1 - 0.55F * time * harm);
            texel.finish.light = FIRE(0.45F) * (crack * ease(0.3F, 0.9F, time * harm));
        });
        if (progress(time) > 0.99F) {
            surface.emboss(grown(blast_hole(), 2), -3, 2);
            surface.cut(blast_hole());
        }
        return surface.lit();
    });
}

} // namespace

Animation sliding_door()
{
    const std::vector<Vec2> seam = {{28, -4}, {28, 26}, {36, 34}, {36, 68}};
    Surface face = leaf_surface(LEAF_STEEL);
    add_stripes(face, stroke(seam, 10), WARNING_PAINT);
    face.plate(chamfered_box({8, 13}, {20, 34}, 2), INSET_STEEL, -1);
    face.plate(chamfered_box({44, 30}, {56, 51}, 2), INSET_STEEL, -1);
    add_louvre(face, {10, 39}, {27, 53}, LEAF_STEEL);
    add_louvre(face, {37, 10}, {54, 24}, LEAF_STEEL);
    // The seam runs between x = 28 and 36, so a travel of 33 takes the left leaf's edge to 3 and
    // the right one's to 61, both just behind the frame, whose opening runs from 4 to 60.
    return framed_door(face, leaves_parting_at(seam, {33, 0}), 8, WHITE_LIGHT);
}

Animation jaw_door()
{
    const std::vector<Vec2> seam = {{-4, 28}, {12, 28}, {17, 36}, {25, 36}, {29, 28},
                                    {35, 28}, {39, 36}, {47, 36}, {52, 28}, {68, 28}};
    Surface face = leaf_surface(metal(UMBER, 0.62F));
    for (float x = 11; x < 50; x += 9) {
        face.plate(box({x, 8}, {x + 6, 20}, 1.5F), metal(UMBER, 0.45F), -1);
        face.plate(box({x, 44}, {x + 6, 56}, 1.5F), metal(UMBER, 0.45F), -1);
    }
    face.plate(stroke(seam, 9), {WARNING_PAINT}, 1);
    return framed_door(face, leaves_parting_at(seam, {0, 33}), 8, WHITE_LIGHT);
}

Animation iris_door()
{
    constexpr int BLADES = 8;
    Surface face = leaf_surface(LEAF_STEEL);
    face.paint([](Vec2 at, Texel& texel) {
        const Vec2 from_centre = at - Vec2{0.5F, 0.5F};
        // The shade climbs across a blade and drops back at the next, which makes the blades seem
        // to overlap. The steps fall on multiples of 1 / BLADES, where the wedges below are cut
        // too.
        texel.finish = metal(STEEL, 0.4F + 0.3F * fraction(turns_of(from_centre) * BLADES));
    });
    face.coat(ring(TILE_CENTRE, 9, 4), {WARNING_PAINT});
    face.emboss(ring(TILE_CENTRE, 20, 1.6F), -0.6F, 0.8F);
    std::vector<Leaf> blades;
    for (int i = 0; i < BLADES; ++i) {
        const auto out = [i](float blade) { return heading((i + blade) / BLADES); };
        // Sliding square to its own middle line, a blade stays in touch with both its neighbours. The wedges
        // overlap a little, since their moves are rounded to whole pixels.
        const Shape wedge = polygon({TILE_CENTRE, TILE_CENTRE + out(0) * 90, TILE_CENTRE + out(1) * 90});
        // BLADES / 4 steps are a quarter turn, hence the sideways slide. The float divisor keeps
        // this right for counts that 4 does not divide.
        blades.push_back({grown(wedge, 0.9F), out(0.5F + BLADES / 4.0F) * 30});
    }
    return framed_door(face, blades, 16, WHITE_LIGHT);
}

Animation keyed_door(const KeyStyle& key)
{
    const Finish paint{key.colors(0.33F), 0.25F};
    Surface face = leaf_surface(metal(STEEL, 0.5F));
    for (const float y : {11.0F, 46.0F})
        face.plate(band(y, y + 7), paint, 0.8F);
    face.plate(band(27, 37), FRAME_STEEL, 1.5F);
    for (const float x : {8.0F, 13.0F, 51.0F, 56.0F})
        add_bolt(face, {x, 32});
    // Fewer sides fill less of their circle, so the triangle and the square get larger radii.
    const float radius = key.sides == 3 ? 13 : key.sides == 4 ? 12 : 10;
    const Shape emblem =
        regular_polygon(TILE_CENTRE + Vec2{0, key.sides == 3 ? 2.0F : 0}, radius, key.sides, key.first_corner_turns);
    // Laid from the largest to the smallest, since a later plate covers what lies beneath it.
    face.plate(grown(emblem, 7), LEAF_STEEL, 3, 1.5F);
    face.plate(grown(emblem, 4), RECESS, 2);
    face.lamp(outline(emblem, 4), key.colors, 2.8F, 5);
    return framed_door(face, leaves_parting_at({{32, -4}, {32, 68}}, {29, 0}), 11, key.colors);
}

Animation exit_door(const Gradient& lights)
{
    const std::vector<Vec2> seam = {{-4, 44}, {20, 44}, {26, 38}, {38, 38}, {44, 44}, {68, 44}};
    Surface face = leaf_surface(metal(STEEL, 0.55F));
    add_stripes(face, stroke(seam, 11), WARNING_PAINT);
    face.plate(chamfered_box({10, 9}, {54, 31}, 3), FRAME_STEEL, 1.5F);
    face.plate(chamfered_box({12, 11}, {52, 29}, 2), luminous(lights(0.08F)), 0.8F);
    face.lamp(placed(exit_lettering(), {32, 20}, 16), lights, 1, 3);
    add_louvre(face, {22, 50}, {42, 60}, LEAF_STEEL);
    std::vector<Leaf> leaves = leaves_parting_at(seam, {0, 41});
    // The seam lies low, between y = 38 and 44. The upper leaf needs 41 to get up to 3, but 23
    // takes the lower one to 61. The second leaf is the one on the side of positive travel.
    leaves.back().travel = {0, 23};
    return framed_door(face, leaves, 11, lights);
}

Animation hidden_rock_door(const Image& wall)
{
    // There is no frame here to hide the ends of the leaves: strips about 3 pixels wide stay at
    // the sides of the open passage.
    return opening(wall,
                   leaves_parting_at({{32, -4}, {29, 9}, {35, 19}, {30, 30}, {34, 41}, {29, 53}, {33, 68}}, {32, 0}));
}

Animation hidden_panel_door(const Image& wall)
{
    return opening(wall, leaves_parting_at({{-4, 28}, {26, 28}, {34, 36}, {68, 36}}, {0, 33}));
}

Animation blastable_plate()
{
    Surface surface = wall_surface(FRAME_STEEL);
    add_stripes(surface, centred_box(32), FIRE(0.48F));
    surface.plate(centred_box(26, 2), metal(UMBER, 0.6F), 1.5F);
    // The second end is mirrored in y, so the two bars cross: one runs from 11 to 53, the other
    // from 53 to 11.
    for (const float y : {11.0F, 53.0F})
        surface.plate(stroke({{11, y}, {53, TILE - y}}, 7), metal(UMBER, 0.72F), 2.6F);
    add_corner_bolts(surface, {6, 6}, {58, 58}, 6);
    surface.weather(RUST(0.45F), 0.9F, 6);
    return crumbling(surface);
}

Animation blastable_blocks()
{
    Surface surface = masonry({SANDSTONE, 0.66F, 0.03F, 7}, 3, 6);
    const Shape border = centred_box(32) - centred_box(28);
    surface.plate(border, FRAME_STEEL, 3);
    add_stripes(surface, border, FIRE(0.48F));
    return crumbling(surface);
}

} // namespace datagen
