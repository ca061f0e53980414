/*
 * Builds the hunter robots from solids and moving limbs. Parts are first shaped and turned about
 * the origin and only then shifted into place, since a turn after the shift would swing them
 * around the origin instead. Where four limbs surround a body, a loop over side makes the upper
 * and lower ones and with_pair mirrors each to the left.
 */
#include "datagen/models/robots.h"

#include "datagen/models/hardware.h"

namespace datagen::models {

// A drill bit in a ring of knives, which snap shut.
Limb shredder()
{
    const Solid body = lathe(CRIMSON, 8, {{-34, 9, IRON}, {-20, 18}, {-2, 20}, {4, 16, RED_LAMP.strip}, {8, 14, IRON}});
    const Solid drill = lathe(CHROME, 6, {{8, 14}, {18, 9, RIBS}, {18, 11}, {40, 0}});
    // The knife is drawn to the right and then banked by 45 degrees either way, which takes its
    // tip from 13, 0 to about 9, 9 or 9, -9. The muzzle at 10, 10 therefore lies close to the
    // blade, a little short of its tip at 56.
    const Solid knife =
        blade(CHROME, {{0, 0, 0, 6, CRIMSON}, {18, 0, 10, 9, CRIMSON}, {24, 0, 30, 7}, {13, 0, 56, 0}}) +
        blade(CRIMSON, {{14, 0, 8, 6}, {26, 0, -16, 0}});
    Limb shape{body + drill + thruster(10).at(0, 0, -34)};
    for (const int side : {1, -1}) {
        // Equal pitch and turn swing a knife along its diagonal. Side reverses the pitch alone:
        // opened(20) is -20, 20 for an upper knife and 20, 20 for a lower one, so all four open
        // and shut alike.
        const auto opened = [side](int angle) { return Bend{-side * angle, angle, 0}; };
        shape.with_pair({knife.banked(45 * side),
                         {12, 12 * side, -10},
                         {opened(-10), opened(5), opened(-22), opened(20)},
                         {{10, 10 * side, 50}}});
    }
    return shape;
}

// A wasp that carries its sting curled forward.
Limb stinger()
{
    const Solid head =
        hull(YELLOW, {{8, 7, 6}, {16, 13, 10}, {27, 7, 5, -2}}) + paired(eye(RED_LAMP, 6).turned(22).at(8, 3, 26));
    const Solid thorax = lathe(YELLOW, 6, {{-14, 6}, {-6, 14}, {4, 14}, {10, 7}});
    // The tail runs down and back, then curls forward again, so the sting points ahead from under
    // the body. The emitter ends at 9 + 20 = 29, just behind the muzzle.
    const Solid tail =
        tube(YELLOW, 6,
             {{0, 0, 0, 5}, {0, -10, -10, 12}, {0, -20, -10, 14, IRON}, {0, -29, -2, 12}, {0, -32, 9, 7, IRON}}) +
        emitter(AMBER_LAMP, 20, 2).at(0, -32, 9);
    const Solid wings = wing(GLASS, 1, {{0, 3}, {0, -3}, {26, -14}, {42, -8}, {30, 6}}).pitched(35);
    // Each side's large wing and its copy at three quarters of the size are one limb, so four
    // wings beat with only two joints.
    return Limb{head + thorax}
        .with({tail, {0, -2, -10}, RAPID_GUN, {{0, -32, 30}}})
        .with_pair({wings.banked(32) + wings.stretched(75, 75, 75).banked(-4), {8, 9, -2}, FLAP});
}

// A ray that glides in unseen.
Limb phantom()
{
    const Solid body = hull(PURPLE, {{-26, 5, 4}, {-8, 15, 15}, {12, 16, 14}, {28, 10, 6, -2}});
    const Solid horn = tube(CHROME, 4, {{11, -2, 20, 5}, {15, -4, 34, 3}, {10, -5, 46, 0}});
    const Solid tip = wing(CHROME, 2, {{0, 8}, {0, -16}, {24, -22}, {20, -4}}).banked(-50).pitched(24).at(26, 9, 0);
    // Banked by 18 degrees, the sail's outer edge at 29 comes to about 28, 9, which is where the
    // tip is attached. The gun is part of the sail, so its muzzle rises and falls with it.
    const Solid sail = wing(PURPLE, 4, {{0, 22}, {0, -20}, {29, -16}, {29, 9}}).pitched(24).banked(18) + tip +
                       tube(CYAN_LAMP.strip, 3, {{4, -8, 20, 1}, {28, 5, 9, 2}}) +
                       emitter(CYAN_LAMP, 22, 2).at(14, -6, 4);
    const Solid tail = tube(IRON, 4, {{0, 0, 0, 5}, {0, 5, -14, 3, RIBS}, {0, 18, -22, 2}}) +
                       fin(CYAN_LAMP.strip, 1, {{-22, 14}, {-18, 22}, {-26, 32}, {-28, 20}});
    return Limb{body + paired(horn + visor(CYAN_LAMP, 3, 1).banked(20).at(6, 3, 27))}
        .with_pair({sail, {11, 0, 0}, {.rest = {0, 0, -18}, .recoil = {0, 0, 2}, .flinch = {0, 0, 25}}, {{14, -6, 27}}})
        .with({tail, {0, 0, -22}, HEAD});
}

// A radar dish with a missile at the end of each of four vanes.
Limb seeker()
{
    const Solid body = lathe(IVORY, 8, {{-34, 8, IRON}, {-20, 15}, {0, 15}, {10, 8, RIBS}});
    // The last knot goes back from 13 to 6, which hollows the dish instead of closing it flat.
    const Solid dish = lathe(IVORY, 10, {{0, 7}, {12, 23}, {13, 21, CRIMSON}, {6, 7, CHROME}}) +
                       eye(RED_LAMP, 6).at(0, 0, 10) + spike(IRON, 18, 1).at(0, 0, 10);
    const Solid vane =
        wing(IVORY, 2, {{0, 12}, {0, -16}, {30, -12}, {30, 2}}) + missile(IRON, CRIMSON, 24, 5).at(33, 0, 6);
    Limb shape{body + thruster(9).at(0, 0, -34)};
    for (const int side : {1, -1}) {
        const Motion spreading{.rest = {0, 0, -20 * side}, .recoil = {0, 8, 0}, .flinch = {0, 0, 18 * side}};
        // The missile sits 33 out on a vane banked by 35 degrees, which puts it at about 27, 19;
        // its nose is at 6 + 24 = 30. The bank in the motion changes sign with side, so that upper
        // and lower vanes fold and spread symmetrically.
        shape.with_pair({vane.banked(35 * side), {10, 7 * side, -10}, spreading, {{27, 19 * side, 30}}});
    }
    return shape.with({dish, {0, 0, 10}, HEAD});
}

// A hooded skull with a trailing spine and long talons.
Limb wraith()
{
    // The last knot steps back from 16 to 10 and forms the hollow in which the skull sits.
    const Solid hood =
        hull(PURPLE, {{-26, 1, 1, 14}, {-10, 12, 14, 4}, {8, 16, 18}, {16, 13, 16}, {10, 10, 13, 0, IRON}});
    const Solid skull = beam(IVORY, {{8, 10, 10, 1}, {16, 9, 7, 3}, {22, 1, 5, 0}}) +
                        paired(visor(VIOLET_LAMP, 3, 1).banked(25).turned(40).at(6, 4, 19)) +
                        paired(spike(IVORY, 11, 2).pitched(80).at(4, -4, 16));
    const Solid spine = tube(PURPLE, 6, {{0, 12, -2, 17}, {0, -8, -4, 13, RIBS}, {0, -26, -12, 7}, {0, -38, -32, 0}});
    const Solid talon = tube(CHROME, 3, {{0, 0, 0, 3}, {0, 5, 14, 3}, {0, -5, 32, 0}});
    // The hand's pivot is the end of the arm's tube, 18, -14, 6, so the wrist holds together in
    // every pose. Both joints move by CLAW, and the hand's bend comes on top of the arm's.
    const Limb hand{.solid = tube(PURPLE, 4, {{0, 0, 0, 4}, {-3, 4, 16, 6}}) +
                             (talon + talon.turned(22) + talon.turned(-22)).banked(-25).at(-3, 4, 15),
                    .pivot = {18, -14, 6},
                    .motion = CLAW,
                    .muzzles = {{-3, 2, 34}}};
    const Limb arm{.solid = tube(RIBS, 4, {{0, 0, 0, 5}, {18, -14, 6, 3}}) +
                            tube(PURPLE, 4, {{-2, -2, 0, 9}, {12, 10, -4, 6}, {18, 30, -10, 0, VIOLET_LAMP.strip}}),
                   .pivot = {14, 6, 0},
                   .motion = CLAW,
                   .limbs = {hand}};
    return Limb{spine + (hood + skull).at(0, 24, 4)}.with_pair(arm);
}

// A nest of lit cells behind petals of armour.
Limb hive()
{
    const Solid cell = lathe(GOLD, 6, {{10, 10}, {31, 9}, {29, 7, IRON}, {29, 7, AMBER_LAMP.lens}});
    const Solid nest = lathe(GOLD, 8, {{-40, 10, EXHAUST}, {-28, 26, IRON}, {-8, 33}, {12, 30, RIBS}, {20, 20, IRON}}) +
                       cell.at(0, 0, 5) + spokes(cell.pitched(-14).at(0, 10, 0), 6);
    const Solid petal = wing(YELLOW, 3, {{-16, 0}, {16, 0}, {20, 20}, {0, 46}, {-20, 20}}).pitched(-18) +
                        tube(IRON, 3, {{0, 5, 8, 5}, {0, 24, -6, 0}});
    // The muzzles stand before every second one of the six outer cells. A tilted cell is about 17
    // from the axis at its front, hence 0, 17 and, a third of a turn to either side, 15, -9 and
    // -15, -9. They belong to the nest, so the petals move without them.
    Limb shape{.solid = nest, .muzzles = {{0, 17, 34}, {15, -9, 34}, {-15, -9, 34}}};
    for (const int side : {1, -1}) {
        const auto opened = [side](int angle) { return Bend{-side * angle, angle, 0}; };
        // A petal's outer face is drawn upward. The bank of -45 or -135 degrees turns that face to
        // the upper or lower right corner.
        shape.with_pair(
            {petal.banked(side * 45 - 90), {22, 22 * side, -12}, {opened(-18), opened(6), opened(12), opened(-22)}});
    }
    return shape;
}

// Two scythes on a narrow black hull, with a gun at the root of each.
Limb bailiff()
{
    const Solid body = hull(IRON, {{-36, 5, 7}, {-18, 13, 18, 2}, {6, 12, 16}, {22, 8, 10, -3, CRIMSON}});
    const Solid face = hull(IVORY, {{18, 9, 11, -2}, {30, 8, 8, -3}, {40, 2, 2, -12}}) +
                       paired(visor(VIOLET_LAMP, 2, 1).banked(25).turned(25).at(5, 0, 32));
    const Solid crest = blade(CRIMSON, {{0, 0, 10, 7}, {20, 0, -6, 9}, {32, 0, -36, 0}}).banked(90).at(0, 10, 0);
    // The cutting blade is shaped and turned at the origin, then moved to 32, 26, -8, the end of
    // the shaft. Both shifts must stay equal or the blade comes loose.
    const Solid scythe =
        tube(IRON, 4, {{0, 0, 0, 7}, {20, 18, -8, 5, RIBS}, {32, 26, -8, 7, CRIMSON}}) +
        blade(CHROME, {{-8, 0, -12, 0}, {0, 0, 0, 9, CRIMSON}, {22, 0, 18, 11}, {46, 0, 24, 8}, {70, 0, 14, 0}})
            .turned(-12)
            .banked(-88)
            .turned(40)
            .at(32, 26, -8);
    const Limb gun{axle(CRIMSON, 5, 7) + emitter(VIOLET_LAMP, 34, 3), {17, -11, 2}, RAPID_GUN, {{0, 0, 35}}};
    // Half a turn alone would reverse x as well as y. Mirroring first cancels the change in x, so
    // the second crest is a true reflection below the hull, at 70 percent of the height.
    return Limb{body + face + crest + crest.mirrored().banked(180).stretched(100, 70, 100) + thruster(8).at(0, 0, -36)}
        .with_pair(gun)
        .with_pair({scythe, {10, 6, -4}, FLAP});
}

} // namespace datagen::models
