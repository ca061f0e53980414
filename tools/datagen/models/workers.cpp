/*
 * Robots are put together here from a body and the moving limbs attached to it, which have their
 * own pivots, motions and muzzles. A limb is drawn about its own origin, and its pivot says where
 * on the parent that origin sits, so its solid and pivot have to be changed together. Parts made
 * in pairs are drawn for the right side, at positive x, and mirrored for the left. Many parts
 * reach a little way into their neighbours, which hides their ends and leaves no gaps.
 */
#include "datagen/models/robots.h"

#include "datagen/models/hardware.h"

namespace datagen::models {
namespace {

// Lies flat, about the origin.
Solid circular_saw(int radius)
{
    // The tooth starts 4 inside the radius, because the disc's flat sides lie nearer the axis than
    // its corners: at a radius of 18 they are 16.6 out and the root is at 14. It leans 5 sideways,
    // so all the teeth slant the same way round.
    const Solid tooth = tube(CHROME, 3, {{0, radius - 4, 0, 5}, {5, radius + 5, 0, 0}}).stretched(100, 100, 35);
    // The last ring is repeated without a skin to bring the front cap back to WHEEL; otherwise the
    // rim's CHROME would cover it too.
    return (lathe(WHEEL, 8, {{-1, radius}, {1, radius, CHROME}, {1, radius}}) + spokes(tooth, 8)).upright();
}

Solid pincer(int length)
{
    // Just the right jaw is drawn, and it stays clear of x = 0. With a length of 22 the jaws are
    // 14 apart at z = 11 and their points 4 apart at z = 22.
    return paired(tube(CHROME, 4, {{1, 0, 0, 3}, {7, 0, length / 2, 3}, {2, 0, length, 0}}));
}

} // namespace

// A round beetle with one wide eye.
Limb mite()
{
    const Solid shell = lathe(YELLOW, 8, {{-28, 13, IRON}, {-14, 27}, {6, 29}, {10, 27, IRON}, {22, 18}});
    const Solid feeler =
        tube(IRON, 3, {{9, 20, 6, 2}, {17, 36, 14, 1}}) + block(AMBER_LAMP.strip, 2, 2, 2).at(17, 36, 14);
    const Solid leg = tube(IRON, 4, {{0, 0, 0, 5}, {14, -2, 4, 4, YELLOW}, {12, -24, 12, 0, CHROME}});
    // Both legs of a side belong to one limb and so swing together about a single pivot;
    // turned(35) sweeps the rear one backward.
    return Limb{shell + eye(AMBER_LAMP, 12).at(0, 1, 22) + paired(feeler) + thruster(10).at(0, 0, -27)}
        .with({axle(IRON, 6, 7) + barrel(24, 3), {0, -24, 10}, GUN_ARM, {{0, 0, 25}}})
        .with_pair({leg.at(0, 0, 7) + leg.turned(35).at(0, 0, -9), {23, -8, -2}, FLAP});
}

// A cab with two circular saws at arm's length.
Limb grinder()
{
    const Solid cab = hull(CRIMSON, {{-30, 13, 12, 2, VENT}, {-20, 21, 19}, {6, 22, 20}, {20, 16, 12, 2}});
    const Solid jaw = beam(HAZARD, {{4, 17, 6, -16}, {25, 14, 4, -13}});
    // Pitched 20 degrees beyond upright, so the stack leans backward. The repeated ring puts BORE
    // on its open end alone.
    const Solid stack = lathe(IRON, 6, {{0, 4}, {20, 4, RIBS}, {20, 4, BORE}}).pitched(-110).at(11, 14, -14);
    // The forearm hangs from the arm, not from the cab, and so follows its movements. Its pivot is
    // the last knot of the arm's tube, (16, -6, 14); move one and the other has to follow.
    const Limb forearm{.solid = axle(IRON, 6, 6) + beam(CRIMSON, {{0, 5, 5}, {22, 3, 4}}).turned(-20) +
                                circular_saw(18).pitched(-42).banked(70).at(-11, 0, 25),
                       .pivot = {16, -6, 14},
                       .motion = CLAW,
                       .muzzles = {{-9, 0, 30}}};
    const Limb arm{.solid = axle(CRIMSON, 6, 11) + tube(RIBS, 4, {{0, 0, 0, 6}, {16, -6, 14, 5}}),
                   .pivot = {25, 2, -4},
                   .motion = {.rest = {15, 0, 0}, .fire = {-10, 0, 0}, .recoil = {5, -20, 0}, .flinch = {0, 25, 0}},
                   .limbs = {forearm}};
    return Limb{cab + jaw + paired(eye(AMBER_LAMP, 5).at(7, 4, 20) + stack) + thruster(9).at(0, 0, -30)}.with_pair(arm);
}

// A saucer with a camera on a mast.
Limb surveyor()
{
    const Solid saucer =
        lathe(IVORY, 10, {{-12, 9, IRON}, {-4, 28, TEAL}, {0, 28, CYAN_LAMP.strip}, {10, 11}}).upright();
    const Solid camera = hull(TEAL, {{-12, 7, 6}, {-6, 10, 9}, {12, 10, 9}}) + eye(CYAN_LAMP, 7).at(0, 0, 13);
    // The fin stands at x = 21, on the outer edge of the wing, which runs from x = 20 to 22.
    const Solid vane = wing(TEAL, 2, {{0, 12}, {0, -12}, {20, -20}, {22, 0}}) +
                       fin(IVORY, 1, {{-20, -16}, {4, -3}, {4, 3}, {-20, 22}}).at(21, 0, 0);
    return Limb{.solid = saucer + emitter(CYAN_LAMP, 30, 3).at(0, -12, 2) + paired(thruster(6).at(10, -2, -24)),
                .muzzles = {{0, -12, 33}}}
        .with({tube(RIBS, 4, {{0, 0, 0, 4}, {0, 14, 2, 3}}) + camera.at(0, 20, 4), {0, 8, 0}, HEAD})
        .with_pair({vane, {23, -2, -2}, FLAP});
}

// A rotary gun slung between two drums of rivets.
Limb riveter()
{
    const Solid chest = hull(COBALT, {{-26, 12, 12, 4, VENT}, {-14, 19, 18, 2}, {8, 19, 18, 2}, {18, 13, 12, 2}});
    const Solid drum = lathe(GOLD, 8, {{0, 12}, {4, 17, IRON}, {14, 17}, {18, 11, IRON}}).turned(90).at(18, -2, -6);
    // The belt begins inside the drum, whose middle is at x = 27, and ends about 8 from the gun's
    // axis, within the gun's radius of 11 to 12. Moving the drum or the gun's pivot exposes an
    // end.
    const Solid belt = tube(RIBS, 4, {{27, -14, 2, 4}, {20, -25, 8, 4}, {6, -22, 8, 4}});
    // The barrel is raised by 6 before it is repeated, so the five stand 72 degrees apart on a
    // circle. They reach 6 + 3 = 9 from the axis, which lets the collar of radius 10 at z = 32
    // enclose them.
    const Solid barrels = spokes(lathe(CHROME, 4, {{10, 3}, {44, 3}, {44, 3, BORE}}).at(0, 6, 0), 5);
    const Solid gun = lathe(COBALT, 8, {{-12, 8}, {-6, 12}, {12, 11}}) + barrels + lathe(IRON, 8, {{32, 10}, {37, 10}});
    const Solid head =
        hull(CHROME, {{-10, 8, 5}, {-4, 12, 7}, {13, 11, 5, -1}}) + visor(AMBER_LAMP, 8, 2).at(0, -1, 13);
    return Limb{chest + paired(drum + belt) + block(VENT, 9, 5, 1).at(0, 5, 18) + thruster(9).at(0, 4, -26)}
        .with({gun, {0, -17, 6}, RAPID_GUN, {{0, 0, 45}}})
        .with({head, {0, 24, 6}, HEAD});
}

// A masked figure with gas bottles on its back, a torch and a clamp.
Limb welder()
{
    // Drawn lying down and then stood up, so z is the height here and half_height the depth from
    // front to back.
    const Solid torso =
        hull(TEAL, {{-34, 6, 6, 0, EXHAUST}, {-18, 11, 10, 0, RIBS}, {2, 21, 15}, {14, 18, 13}}).upright();
    const Solid bottle = lathe(CRIMSON, 6, {{-24, 6}, {-20, 9}, {20, 9}, {27, 4}, {33, 3, CHROME}}).upright();
    const Solid mask =
        hull(IRON, {{-9, 9, 9}, {4, 12, 14}, {12, 9, 12, -1, TEAL}}) + visor(CYAN_LAMP, 7, 3).at(0, 3, 12);
    const Solid arm = axle(TEAL, 7, 10) + tube(RIBS, 4, {{2, 0, 0, 5}, {7, -18, 0, 5}}) +
                      hull(TEAL, {{-10, 5, 5}, {-4, 8, 8}, {14, 6, 6}}).at(7, -19, 2);
    const Limb torch{arm + emitter(CYAN_LAMP, 30, 5).at(7, -19, 14), {26, 6, 0}, GUN_ARM, {{7, -19, 45}}};
    // Drawn as a right arm with the torch's pivot; mirrored() below moves it to the left shoulder,
    // without which the two arms would coincide. Banked by 90, the pincer opens up and down.
    const Limb clamp{arm + pincer(22).banked(90).at(7, -19, 15), {26, 6, 0}, CLAW};
    return Limb{torso + paired(bottle.at(10, 4, -20)) + block(VENT, 9, 5, 2).at(0, 0, 14)}
        .with(torch)
        .with(clamp.mirrored())
        .with({mask.at(0, 10, 2), {0, 15, 3}, HEAD});
}

// An unarmed official in a hard hat, with a beacon on top and hands for door switches.
Limb foreman()
{
    const Solid trunk =
        lathe(IVORY, 8, {{-36, 7, EXHAUST}, {-26, 12, IRON}, {-12, 20}, {-4, 21, HAZARD}, {8, 14}}).upright();
    const Solid hat = lathe(YELLOW, 8, {{14, 24}, {17, 18}, {27, 14}, {31, 6}, {39, 5, AMBER_LAMP.strip}}).upright();
    const Solid face = lathe(IRON, 8, {{0, 12}, {14, 16}}).upright() + paired(eye(GREEN_LAMP, 4).at(6, 8, 14));
    // The upper arm drops to an elbow at y = -13 and the forearm runs forward from there. The
    // pincer sits on the last knot, (11, -9, 18), and has to move with it.
    const Solid arm = axle(YELLOW, 4, 7) + tube(RIBS, 4, {{0, 0, 0, 4}, {11, -13, 3, 3}, {11, -9, 18, 4, IVORY}}) +
                      pincer(14).at(11, -9, 18);
    return Limb{.solid = trunk + visor(GREEN_LAMP, 5, 2).at(0, -16, 16), .muzzles = {{0, -16, 20}}}
        .with({face + hat, {0, 7, 0}, HEAD})
        .with_pair({arm, {21, -2, 0}, CLAW});
}

// An ant that drags a belly full of bombs.
Limb sapper()
{
    const Solid head =
        hull(OXIDE, {{10, 8, 7}, {20, 15, 11}, {34, 9, 6, -2}}) + paired(eye(AMBER_LAMP, 4).turned(15).at(7, 2, 33));
    const Solid thorax = lathe(IRON, 6, {{-10, 8}, {0, 13, RIBS}, {12, 8, RIBS}});
    const Solid bomb = lathe(IRON, 6, {{0, 8}, {6, 8, CRIMSON}, {10, 4, CRIMSON}, {10, 4, RED_LAMP.lens}}).upright();
    // The bombs' bases are at 18, just under the belly's flat sides. Only the bombs are banked by
    // 45, which sets them on the diagonals and keeps them clear of the top and the underside.
    const Solid belly = lathe(OXIDE, 8, {{-42, 10, BORE}, {-32, 20, HAZARD}, {-12, 22}, {0, 9}}) +
                        spokes(bomb.at(0, 18, -21), 4).banked(45);
    const Solid leg = tube(IRON, 4, {{0, 0, 0, 3}, {18, 10, 4, 4, OXIDE}, {27, -22, 10, 0, CHROME}});
    return Limb{.solid = head + thorax + pincer(16).stretched(150, 100, 100).at(0, -6, 31), .muzzles = {{0, -5, 40}}}
        .with({belly.pitched(14), {0, 2, -6}, {.rest = {-14, 0, 0}, .recoil = {-20, 0, 0}, .flinch = {15, 15, 0}}})
        .with_pair({leg.turned(-20) + leg.turned(25), {9, -3, 2}, FLAP});
}

// A flying furnace that spits through its grate.
Limb smelter()
{
    const Solid oven = hull(OXIDE, {{-28, 17, 17, 0, VENT}, {-18, 27, 27}, {12, 27, 27}, {22, 22, 21, 0, IRON}});
    // The repeated section gives FURNACE to the front cap alone. The muzzle below is at the same
    // height, -7, and 4 in front of this grate.
    const Solid mouth = beam(IRON, {{18, 19, 13, -7}, {26, 16, 10, -7}, {26, 16, 10, -7, FURNACE}});
    // The tilt comes before the chimney is placed and paired, so it leans about its own foot, and
    // the two lean away from each other.
    const Solid chimney =
        lathe(IRON, 6, {{0, 7}, {18, 6, RIBS}, {24, 9}, {24, 9, AMBER_LAMP.lens}}).upright().banked(-10);
    // Drawn forward from z = 0, so the jaw hinges at its rear edge. Its teeth point up, toward the
    // mouth.
    const Solid jaw = beam(OXIDE, {{0, 20, 4}, {16, 17, 3, 0, HAZARD}}) +
                      paired(spike(CHROME, 11, 3).upright().at(13, 2, 13) + spike(CHROME, 7, 3).upright().at(5, 2, 13));
    const Solid crucible =
        lathe(IRON, 6, {{-16, 7}, {-8, 12, OXIDE}, {12, 13, OXIDE}, {14, 11}, {14, 11, FLAME}}).upright();
    return Limb{.solid =
                    oven + mouth + paired(chimney.at(14, 23, -8) + visor(AMBER_LAMP, 5, 2).banked(18).at(10, 12, 23)),
                .muzzles = {{0, -7, 30}}}
        .with(
            {jaw, {0, -21, 20}, {.rest = {-40, 0, 0}, .fire = {16, 0, 0}, .recoil = {28, 0, 0}, .flinch = {-25, 0, 0}}})
        .with_pair({crucible.at(11, 0, 0) + axle(CHROME, 5, 5), {27, -4, -3}, GUN_ARM});
}

} // namespace datagen::models
