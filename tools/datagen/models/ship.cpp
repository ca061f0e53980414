/*
 * Draws the player's ship from a fuselage and one side's nacelle and wing, which are mirrored for
 * the other side. ship() joins all of it into a single limb with the muzzles, while
 * ship_in_pieces() makes limbs of the same parts. Both use the same coordinates, so one placement
 * fits both.
 */
#include "datagen/models/ship.h"

#include "datagen/models/hardware.h"

namespace datagen::models {
namespace {

Solid fuselage()
{
    return hull(IVORY, {{-28, 6, 4, 1, VENT},
                        {-18, 10, 7, 1},
                        {2, 9, 7},
                        {20, 7, 5, -2},
                        {30, 5, 3, -3, GUN_LIVERY},
                        {42, 2, 1, -5}}) +
           hull(GLASS, {{-8, 3, 2, 7, IVORY}, {2, 5, 5, 7, GUN_LIVERY}, {12, 5, 4, 6}, {24, 2, 1, 2}}) +
           beam(IRON, {{-16, 4, 2, -7}, {10, 4, 3, -8}, {16, 3, 2, -8, VENT}}) + barrel(14, 1).at(0, -8, 15);
}

// Only the two broad faces of a plate have room for the livery's markings.
Solid in_livery(Solid plate)
{
    // Fins and wings here have outlines of five points, so their broad faces have five corners. An
    // outline of four points or fewer would get no livery at all.
    for (Facet& facet : plate.facets) {
        if (facet.corners.size() > 4)
            facet.skin = WING_LIVERY;
    }
    return plate;
}

Solid nacelle()
{
    const Solid tail = in_livery(fin(IVORY, 1, {{-26, 0}, {-6, 0}, {-15, 12}, {-26, 20}, {-33, 20}})).banked(-22);
    return (lathe(IVORY, 8, {{-28, 6, IRON}, {-20, 7, IRON}, {-4, 7, GUN_LIVERY}, {4, 5}, {4, 5, VENT}}) +
            thruster(6).at(0, 0, -27) + tail.at(0, 4, 0))
        .at(13, 2, 0);
}

// Swept forward, and drooping to the outer gun.
Solid armed_wing()
{
    const Solid plane = in_livery(wing(IVORY, 2, {{0, -26}, {15, -22}, {28, -6}, {28, 13}, {0, 7}})).banked(-17);
    const Solid pod = hull(IVORY, {{-10, 2, 2}, {-4, 3, 3}, {10, 3, 3, 0, GUN_LIVERY}, {13, 2, 2, 0, IRON}});
    const Solid gun = pod + lathe(IRON, 4, {{12, 2}, {25, 2, RIBS}, {25, 2, BORE}});
    return plane.at(9, -1, 0) + gun.at(19, -7, 1) + gun.at(33, -10, 0) + block(AMBER_LAMP.strip, 1, 1, 3).at(36, -9, 2);
}

// The shared hardware is chromed, but the game leaves the ship only four textures beside its liveries.
Solid without_chrome(Solid solid)
{
    for (Facet& facet : solid.facets) {
        if (facet.skin == CHROME)
            facet.skin = IRON;
    }
    return solid;
}

} // namespace

Limb ship()
{
    // The order of the muzzles gives the guns their numbers: three pairs, then two on the centre
    // line. They have to move with the barrels: the inner one ends at z = 1 + 25 = 26, and its
    // muzzle lies just ahead at 27.
    return {.solid = without_chrome(fuselage() + paired(nacelle() + armed_wing())),
            .muzzles = {{19, -7, 27},
                        {-19, -7, 27},
                        {33, -10, 26},
                        {-33, -10, 26},
                        {12, -12, 8},
                        {-12, -12, 8},
                        {0, -8, 29},
                        {0, -14, 0}}};
}

// Pivots stay at the origin, since the parts are already drawn in their places on the ship.
Limb ship_in_pieces()
{
    return Limb{without_chrome(fuselage())}
        .with_pair({without_chrome(nacelle())})
        .with_pair({without_chrome(armed_wing())});
}

} // namespace datagen::models
