/*
 * Makes the shared parts out of a few basic solids, with the proportions worked out from the sizes
 * passed in. Where the last two knots have the same place and size, the second adds no length and
 * only brings another skin for the end.
 */
#include "datagen/models/hardware.h"

namespace datagen::models {

// The knots are percentages of the radius, which the stretch turns into real size: for radius 10
// the lens is 10 wide and lies 4 ahead of the origin.
Solid eye(Lamp lamp, int radius)
{
    return lathe(IRON, 8, {{-60, 140}, {40, 125}, {40, 100}, {40, 100, lamp.lens}}).stretched(radius, radius, radius);
}

Solid visor(Lamp lamp, int width, int height)
{
    return beam(IRON, {{-3, width + 2, height + 2}, {2, width, height}, {2, width, height, 0, lamp.strip}});
}

Solid barrel(int length, int radius)
{
    // A barrel of length 22 and radius 3 widens to 4 at 16. The third is rounded up, so even the
    // thinnest barrel gets a visible brake. The length must exceed two radii to keep the knots in
    // order.
    const int brake = length - 2 * radius;
    const int wide = radius + (radius + 2) / 3;
    return lathe(CHROME, 6,
                 {{0, radius}, {brake, radius}, {brake, wide, IRON}, {length, wide, IRON}, {length, wide, BORE}});
}

Solid emitter(Lamp lamp, int length, int radius)
{
    // Length 22 and radius 4 give ribs up to 10, a coil 6 wide at 14 and a lens at 22. Anything
    // shorter than three radii would put the second knot behind the first.
    const int wide = radius + (radius + 1) / 2;
    return lathe(IRON, 6,
                 {{0, radius},
                  {length - 3 * radius, radius, RIBS},
                  {length - 2 * radius, wide, lamp.strip},
                  {length, radius, CHROME},
                  {length, radius, lamp.lens}});
}

Solid thruster(int radius)
{
    return lathe(IRON, 6, {{-120, 90, EXHAUST}, {-60, 110, CHROME}, {30, 80}}).stretched(radius, radius, radius);
}

Solid rocket_pod(Skin skin, int side, int length)
{
    const int lip = length - side / 2;
    return hull(skin, {{-length, side - 2, side - 2, 0, VENT},
                       {lip, side, side},
                       {length, side, side, 0, HAZARD},
                       {length, side, side, 0, WARHEADS}});
}

Solid missile(Skin body, Skin nose, int half_length, int radius)
{
    const int tail = -half_length;
    const int span = 2 * radius;
    // Two crossed vanes make four fins. The stretch halves their thickness only.
    const Solid vane = beam(nose, {{tail, 1, span}, {tail + radius, 1, span}, {tail + 3 * radius, 1, radius / 2}});
    return lathe(body, 6, {{tail, radius, BORE}, {half_length - 3 * radius, radius}, {half_length, 0, nose}}) +
           vane.stretched(50, 100, 100).banked(45) + vane.stretched(50, 100, 100).banked(-45);
}

Solid axle(Skin skin, int half_width, int radius)
{
    return lathe(skin, 8, {{-half_width, radius}, {half_width, radius}}).turned(90);
}

Solid spike(Skin skin, int length, int radius)
{
    return lathe(skin, 4, {{0, radius}, {length, 0}});
}

Solid blade(Skin skin, const std::vector<Knot>& path)
{
    // The flattening acts on y, so a path must keep y at zero or its curve is squashed too.
    return tube(skin, 4, path).stretched(100, 35, 100);
}

} // namespace datagen::models
