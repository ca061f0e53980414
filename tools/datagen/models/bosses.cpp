/*
 * Draws two boss robots as trees of limbs. A limb's corners, its muzzles and the pivots of the
 * limbs on it are all measured from its own pivot, so a muzzle must be moved by hand whenever the
 * part it belongs to moves. The code describes the right side, and with_pair adds the left as a
 * mirror image. Sizes matter only relative to each other, since the scale is applied when a model
 * is finished.
 */
#include "datagen/models/robots.h"

#include "datagen/models/hardware.h"

namespace datagen::models {

// One huge eye between armoured lids, in a toothed ring that carries four rocket batteries.
Limb overseer()
{
    const Solid globe =
        lathe(
            IRON, 10,
            {{-46, 12, EXHAUST}, {-38, 24, RIBS}, {-18, 36, CHROME}, {6, 36, CHROME}, {14, 31}, {26, 20, BOSS_CORE}}) +
        eye(AMBER_LAMP, 14).at(0, 0, 26) + beam(IRON, {{31, 2, 11}, {33, 1, 8}});
    const Solid ring =
        hoop(CRIMSON, 12, {{-18, 50, IRON}, {-4, 54}, {4, 47}, {0, 42, RED_LAMP.strip}, {-18, 42, IRON}}) +
        spokes(tube(IVORY, 4, {{0, 48, -8, 8}, {0, 66, -2, 5}, {0, 76, 16, 0}}), 4) +
        spokes(block(RIBS, 5, 8, 6).at(0, 38, -10), 4);
    const Solid lid = beam(CRIMSON, {{-4, 24, 4, 35}, {18, 25, 4, 31}, {34, 17, 3, 19}, {38, 12, 1, 15, HAZARD}});
    const Motion blink{.rest = {20, 0, 0}, .fire = {-8, 0, 0}, .recoil = {-12, 0, 0}, .flinch = {22, 0, 0}};
    // The lower lid is the upper one banked by half a turn, so its pitches need the opposite sign
    // for the two to close and part together. Both pivot at the origin, the middle of the globe.
    const Motion lower_blink{.rest = {-20, 0, 0}, .fire = {8, 0, 0}, .recoil = {12, 0, 0}, .flinch = {-22, 0, 0}};

    Limb shape{globe + ring};
    // Two passes of a pair make four batteries. The pod's front lies at 14 + 22 = 36, so the
    // muzzle at 37 is just clear of it.
    for (const int side : {1, -1}) {
        const Solid battery =
            tube(RIBS, 4, {{0, 0, 0, 8}, {14, 10 * side, 4, 7}}) + rocket_pod(CRIMSON, 13, 22).at(16, 12 * side, 14);
        shape.with_pair({battery,
                         {36, 30 * side, -8},
                         {.rest = {0, 14, 0}, .recoil = {-2 * side, 0, 0}, .flinch = {-8 * side, 8, 0}},
                         {{16, 12 * side, 37}}});
    }
    return shape.with({lid, {}, blink}).with({lid.banked(180), {}, lower_blink});
}

// A crowned giant with a burning heart, a fan of blades for a mantle and a launcher for each hand.
Limb tallyman()
{
    const Solid torso = hull(PURPLE, {{-66, 3, 3, -8, VIOLET_LAMP.strip},
                                      {-44, 13, 11, -3, GOLD},
                                      {-22, 17, 14, 0, RIBS},
                                      {6, 32, 22},
                                      {24, 34, 20},
                                      {32, 16, 12, 0, GOLD}})
                            .upright();
    // The core is sunk two units behind the rim, at 24 against 26, and the rim stands out from a
    // chest 22 deep.
    const Solid heart = lathe(GOLD, 8, {{14, 21}, {26, 18}, {24, 14, IRON}, {24, 14, BOSS_CORE}}).at(0, 6, 0);
    const Solid tasset = shield(GOLD, 3, {{0, 0}, {16, 6}, {24, -18}, {12, -40}}).turned(30).at(10, -20, 14);

    const Solid prong = tube(GOLD, 3, {{0, 18, 10, 4}, {0, 38, 15, 0}});
    const Solid head = hull(IRON, {{-11, 9, 10, 10}, {4, 13, 13, 9}, {15, 9, 10, 7, IVORY}}) + carousel(prong, 7) +
                       paired(visor(RED_LAMP, 3, 1).banked(20).at(5, 10, 15)) + block(VENT, 5, 3, 1).at(0, 1, 15);

    const Solid launcher =
        lathe(PURPLE, 6,
              {{-16, 8}, {-8, 14}, {18, 14}, {22, 11, GREEN_LAMP.strip}, {34, 13, GOLD}, {34, 13, GREEN_LAMP.lens}}) +
        spokes(tube(CHROME, 3, {{0, 11, 26, 4}, {0, 16, 38, 3}, {0, 9, 52, 0}}), 3);
    const Solid pauldron = hull(GOLD, {{-18, 9, 6}, {-10, 16, 12}, {10, 16, 12}, {18, 9, 6}}).banked(-18).at(10, 5, 0) +
                           tube(IVORY, 4, {{14, 12, 0, 6}, {26, 22, 0, 4}, {28, 38, 0, 0}});
    // The launcher is a limb on the arm, so it follows the shoulder and also bends by itself. Its
    // muzzle at 44 lies ahead of the lens at 34 but between the claws, which reach 52.
    const Limb arm{.solid = pauldron + tube(RIBS, 4, {{10, 0, 0, 8}, {20, -30, 0, 7}}),
                   .pivot = {32, 20, 0},
                   .motion = {.rest = {10, 0, 0}, .recoil = {6, 0, 0}, .flinch = {0, 0, 10}},
                   .limbs = {{launcher, {20, -34, 4}, GUN_ARM, {{0, 0, 44}}}}};

    const Solid feather = shield(CHROME, 2, {{0, -5}, {50, -13}, {80, 0}, {50, 13}, {0, 5}}) +
                          block(VIOLET_LAMP.strip, 16, 2, 3).at(52, 0, 0);
    const Solid mantle = feather.banked(58) + feather.banked(24) + feather.banked(-8) + feather.banked(-48);
    return Limb{torso + heart + paired(tasset)}
        .with_pair(arm)
        .with({head, {0, 31, 5}, HEAD})
        .with_pair({mantle.turned(-8), {8, 8, -20}, FLAP});
}

} // namespace datagen::models
