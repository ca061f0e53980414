/*
 * Checks the painting code by what comes out of it, from noise and lit surfaces to palette indices
 * and rendered figures. Textures are laid side by side in the game, so the first two tests demand
 * that patterns and plates continue across the edges of a tile. The others cover the step to
 * palette entries and the hiding of far pieces by near ones.
 */
#include "datagen/paint/figure.h"
#include "datagen/paint/noise.h"
#include "datagen/palette.h"

#include <gtest/gtest.h>

namespace datagen {
namespace {

TEST(Noise, RepeatsFromTileToTile)
{
    for (const Vec2 at : {Vec2{0.01F, 0.99F}, Vec2{0.37F, 0.02F}, Vec2{0.98F, 0.6F}}) {
        // Steps of whole tiles must change nothing. The negative one also takes the coordinates
        // below zero.
        for (const Vec2 tiles : {Vec2{1, 0}, Vec2{-1, -1}}) {
            EXPECT_NEAR(fractal_noise(at + tiles, {3, 5}, 3, 1), fractal_noise(at, {3, 5}, 3, 1), 1e-3);
            EXPECT_EQ(cell_noise(at + tiles, {3, 4}, 1, 1).id, cell_noise(at, {3, 4}, 1, 1).id);
            EXPECT_NEAR(cell_noise(at + tiles, {3, 4}, 1, 1).border, cell_noise(at, {3, 4}, 1, 1).border, 1e-3);
        }
    }
}

TEST(Surface, APlateAcrossTheCornerOfATileLooksAsItDoesInTheMiddle)
{
    const auto with_plate_at = [](Vec2 centre) {
        Surface surface(16, 16, {{GREY(0.3F)}});
        surface.plate(disc(centre, 5), {BRASS(0.7F)}, 3, 2);
        return surface.lit();
    };
    // The plate on the corner is split over all four corners of the tile. Shifting the view by 8
    // joins it again: pixel (0, 0) of the middle image is compared with (-8, -8), which wraps to
    // (8, 8).
    const Image corner = with_plate_at({0, 0});
    const Image middle = with_plate_at({8, 8});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_NEAR(corner.tiled(x - 8, y - 8).color.r, middle.at(x, y).color.r, 1e-3) << x << ", " << y;
    EXPECT_GT(middle.at(5, 5).color.r, middle.at(10, 10).color.r) << "the light comes from the top left";
}

TEST(Quantize, DithersOnlyWhatLiesBetweenTwoEntries)
{
    // Averages 16 pixels on the palette's scale of 0 to 63. A mean near 40.5 can come only from a
    // mix of entries.
    const auto mean_grey = [](float grey, float dither) {
        float sum = 0;
        for (const std::uint8_t index : quantize(Image(4, 4, {WHITE * (grey / 63)}), dither).cells)
            sum += game_palette()[index].g;
        return sum / 16;
    };
    EXPECT_EQ(mean_grey(40, 1), 40);
    EXPECT_EQ(mean_grey(40.5F, 0), 40);
    EXPECT_NEAR(mean_grey(40.5F, 1), 40.5F, 0.15F);
    // Alpha 0.4 becomes transparent and 0.6 stays solid; a solid colour brighter than white must
    // still avoid the reserved indices.
    EXPECT_EQ(quantize(Image(1, 1, {WHITE, 0.4F})).at(0, 0), TRANSPARENT_COLOR);
    EXPECT_LT(quantize(Image(1, 1, {WHITE * 2, 0.6F})).at(0, 0), SUPER_TRANSPARENT_COLOR);
}

TEST(Photograph, ShowsTheNearerPieceWhicheverCameFirst)
{
    const Figure near = ball({0, 0, 1}, 0.4F, luminous({1, 0, 0}));
    const Figure far = block({-1, -1, -1}, {1, 1, 0}, luminous({0, 1, 0}));
    for (const Figure& both : {near + far, far + near}) {
        const Image image = photograph(both, 16, 16, 6);
        // The middle pixel shows the red ball alone, (3, 3) the green block beside it, and (0, 0)
        // misses both.
        EXPECT_EQ(image.at(8, 8).color.g, 0);
        EXPECT_EQ(image.at(3, 3).color.r, 0);
        EXPECT_EQ(image.at(3, 3).alpha, 1);
        EXPECT_EQ(image.at(0, 0).alpha, 0);
    }
}

} // namespace
} // namespace datagen
