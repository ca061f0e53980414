/*
 * Builds the guard robots, each as one root limb with moving limbs hung on it. What is added to
 * the root's solid stays rigid; what has to swing or recoil gets a limb with its own pivot and
 * motion. Muzzles belong to a limb and move with it, so where a gun is attached decides whether
 * its aim shifts with the pose.
 */
#include "datagen/models/robots.h"

#include "datagen/models/hardware.h"

namespace datagen::models {

// A wedge with a red visor and a light gun on each side.
Limb picket()
{
    const Solid wedge = hull(ORANGE, {{-28, 9, 9, 2, IRON}, {-14, 19, 17, 2}, {8, 19, 16}, {26, 13, 8, -2}});
    const Solid crest = fin(IVORY, 2, {{-24, 10}, {8, 14}, {-12, 34}, {-26, 36}});
    const Solid keel = fin(IRON, 2, {{-20, -10}, {10, -12}, {-14, -28}, {-22, -28}});
    // The barrel starts at 14 and is 22 long, so it ends at 36. The muzzle below repeats the pod's
    // shift of 13, -3 and sits at 37, one unit ahead; change these numbers together.
    const Solid pod =
        hull(ORANGE, {{-16, 4, 5, 0, VENT}, {-8, 8, 10}, {10, 8, 10}, {15, 5, 6}}) + barrel(22, 3).at(0, 0, 14);
    return Limb{wedge + crest + keel + visor(RED_LAMP, 10, 3).at(0, -1, 26) + thruster(9).at(0, 2, -28)}.with_pair(
        {axle(IRON, 7, 6) + pod.at(13, -3, 0), {21, 0, -2}, GUN_ARM, {{13, -3, 37}}});
}

// A squat toad with a box of rockets on each shoulder.
Limb lobber()
{
    const Solid body = hull(OLIVE, {{-26, 14, 9, 0, VENT}, {-14, 25, 16}, {12, 25, 15}, {28, 16, 8, -4}});
    const Solid skid = hull(IRON, {{-24, 4, 3, 3}, {-16, 7, 7}, {14, 7, 7, 0, RIBS}, {26, 4, 3, 4}}).at(22, -19, 0);
    // Pod and muzzle share the shift of 9, 17. The pod ends at 2 + 21 = 23, two units behind the
    // muzzle.
    const Solid pod = tube(IRON, 4, {{-4, -6, 0, 6}, {6, 8, 0, 6}}) + rocket_pod(OLIVE, 14, 21).at(9, 17, 2);
    return Limb{body + paired(skid + eye(AMBER_LAMP, 4).at(7, -4, 28)) + thruster(9).at(0, 0, -26)}.with_pair(
        {pod, {17, 10, -2}, {.rest = {14, 0, 0}, .recoil = {-16, 0, 0}, .flinch = {0, 12, -14}}, {{9, 17, 25}}});
}

// One long rail gun on a tripod.
Limb sentry()
{
    const Solid pedestal = lathe(IRON, 6, {{-26, 6, EXHAUST}, {-16, 15}, {-8, 15, HAZARD}, {4, 8, RIBS}}).upright();
    const Solid leg = tube(CRIMSON, 4, {{0, 0, 0, 6}, {0, 4, 20, 7}, {0, -16, 30, 4}, {0, -34, 30, 0, CHROME}});
    // With its mirror image, this leaves a gap of six units between the rails, from x = -3 to 3.
    // The lit strip fills the gap from 17 to 47, and the muzzle at 52 lies beyond it, still short
    // of the rail tips at 58.
    const Solid rail = beam(CHROME, {{10, 3, 5}, {48, 2, 4}, {58, 1, 1}}).at(6, 0, 0);
    const Solid breech = hull(CRIMSON, {{-32, 8, 8, 0, VENT}, {-20, 16, 14}, {6, 16, 14}, {18, 10, 8}});
    const Solid sight = lathe(IRON, 6, {{-12, 4}, {12, 6}}) + eye(GREEN_LAMP, 6).at(0, 0, 13);
    const Solid gun = breech + paired(rail + axle(IRON, 3, 10).at(18, 0, -6)) +
                      block(GREEN_LAMP.strip, 3, 2, 15).at(0, 0, 32) + sight.at(0, 19, 0);
    const Motion brace{.rest = {0, 0, -20}, .recoil = {0, 0, 8}, .flinch = {0, 0, 20}};
    // The rear leg is turned by 180 and is part of the root, so it stays put. The front legs stand
    // at 60 and, by mirroring, -60, which spaces all three 120 degrees apart; only these two brace
    // and give.
    return Limb{pedestal + leg.turned(180).at(0, -12, -10)}
        .with({gun, {0, 14, -4}, {.rest = {12, 0, 0}, .recoil = {-14, 0, 0}, .flinch = {0, 10, 0}}, {{0, 0, 52}}})
        .with_pair({leg.turned(60), {9, -12, 5}, brace});
}

// Peers out between two slabs of armour, which part when it fires.
Limb bulwark()
{
    const Solid body = hull(IRON, {{-32, 13, 13, 0, VENT}, {-20, 24, 24}, {4, 22, 24, 0, COBALT}, {16, 9, 20}});
    const Solid slab = shield(COBALT, 5, {{0, -38}, {22, -32}, {34, -8}, {34, 18}, {20, 36}, {0, 40}}) +
                       block(HAZARD, 3, 26, 2).at(7, 0, 5) + spike(CHROME, 14, 7).at(21, 2, 4) +
                       beam(CHROME, {{-22, 5, 8}, {-3, 7, 12}}).at(14, 0, 0);
    // The right slab turns from -14 at rest to 10 when firing, a swing of 24 degrees. Mirroring
    // reverses the sign, so the left one goes from 14 to -10 and the gap opens evenly.
    const Motion parting{.rest = {0, -14, 0}, .fire = {0, 10, 0}, .recoil = {0, 16, 0}, .flinch = {0, -16, 0}};
    // Both emitters and their muzzles are on the body, not on the slabs, so the swing of the
    // armour does not disturb the aim. Each emitter ends at 14 + 22 = 36, one short of its muzzle.
    return Limb{.solid = body + eye(RED_LAMP, 6).at(0, 15, 19) + emitter(CYAN_LAMP, 22, 4).at(0, -1, 14) +
                         emitter(CYAN_LAMP, 22, 4).at(0, -15, 14) + paired(thruster(8).at(13, 0, -28)),
                .muzzles = {{0, -1, 37}, {0, -15, 37}}}
        .with_pair({slab.turned(20), {9, 0, 25}, parting});
}

// A studded ball in a gimbal that never settles.
Limb tumbler()
{
    const Solid stud = spike(CHROME, 14, 6).upright().at(0, 21, 0);
    const Solid gimbal = hoop(ORANGE, 10, {{-6, 40}, {6, 40}, {4, 33}, {-4, 33, RED_LAMP.strip}}) +
                         spokes(spike(CHROME, 14, 6).upright().at(0, 37, 0), 10);
    const Solid core = ball(YELLOW, 24) + eye(RED_LAMP, 9).at(0, 0, 23) + spokes(stud.pitched(-35), 4) +
                       spokes(barrel(20, 2).at(13, 13, 10), 4) + axle(IRON, 34, 4);
    // The muzzles follow the four barrels, which end at 10 + 20 = 30, and are listed so that
    // opposite corners come in turn. The gimbal has no pivot of its own and so tumbles about the
    // core's centre. Its bank of 36 degrees is the step between its ten spikes.
    return Limb{.solid = core, .muzzles = {{13, 13, 31}, {-13, -13, 31}, {-13, 13, 31}, {13, -13, 31}}}.with(
        {gimbal, {}, {.rest = {70, 0, 0}, .fire = {-20, 0, 36}, .recoil = {25, 0, -36}, .flinch = {-60, 0, 0}}});
}

// A crossbow whose limbs are racks of missiles.
Limb arbalest()
{
    const Solid stock =
        hull(OLIVE, {{-44, 7, 8, 0, IRON}, {-30, 13, 14}, {0, 14, 20, -6}, {26, 12, 16, -5}, {40, 8, 8, -2}});
    const Solid tail = fin(OLIVE, 2, {{-42, 8}, {-14, 10}, {-34, 30}, {-46, 32}});
    const Solid bow = tube(OLIVE, 4, {{0, 0, 0, 10}, {24, 0, -2, 9}, {42, 0, -12, 6, HAZARD}, {52, 0, -30, 0, CHROME}});
    const Solid round = missile(IVORY, CRIMSON, 19, 4);
    // The string is added after the bow has been banked, so its ends are given where the banked
    // bow already is: the tip at 52, 0 comes to about 50, 14.
    const Solid string = tube(AMBER_LAMP.strip, 3, {{48, 14, -27, 1}, {0, 0, -48, 1}});
    const Solid loaded = bow + round.at(16, 12, 4) + round.at(32, 10, -2) + round.at(22, -12, 2);
    // The muzzles are the upper two rounds after the bank of 16 degrees: 16, 12 becomes about 12,
    // 16, and 32, 10 becomes about 28, 18. They have to be worked out again if the bank or the
    // rounds change. The third round, below the bow, has no muzzle.
    const Limb rack{.solid = loaded.banked(16) + string,
                    .pivot = {8, 0, 16},
                    .motion = {.rest = {0, 14, 0}, .recoil = {0, -2, 0}, .flinch = {0, 10, 14}},
                    .muzzles = {{12, 16, 24}, {28, 18, 18}}};
    const Solid keel = fin(OLIVE, 2, {{-20, -18}, {20, -18}, {0, -38}, {-18, -40}});
    return Limb{stock + tail + keel + eye(RED_LAMP, 5).at(0, -2, 40) + rocket_pod(IRON, 8, 13).at(0, 18, 6) +
                thruster(8).at(0, 0, -44)}
        .with_pair(rack);
}

// All shoulders, with a siege cannon for each arm.
Limb juggernaut()
{
    const Solid chest =
        hull(IRON, {{-24, 18, 18, 4, VENT}, {-12, 27, 27, 2}, {12, 27, 25, 2, CRIMSON}, {24, 17, 14, -2, CRIMSON}});
    const Solid skirt =
        hull(IRON, {{-42, 10, 8, 0, EXHAUST}, {-34, 19, 15, 0, HAZARD}, {-20, 14, 12, 0, RIBS}}).upright();
    const Solid head = hull(CHROME, {{-8, 9, 8}, {6, 11, 9}, {14, 8, 6, -1}}) + visor(RED_LAMP, 6, 2).at(0, 0, 14) +
                       paired(tube(IVORY, 4, {{9, 3, 2, 4}, {18, 9, 6, 3}, {18, 20, 12, 0}}));
    const Solid pauldron =
        hull(CRIMSON, {{-18, 10, 7}, {-10, 15, 13}, {10, 15, 13}, {18, 10, 7}}).banked(-20).at(9, 6, 0);
    const Solid cannon = lathe(
        IRON, 8,
        {{-20, 9}, {-14, 14}, {10, 14, CRIMSON}, {14, 10}, {32, 10, RIBS}, {34, 13}, {43, 12, CHROME}, {43, 12, BORE}});
    // Shoulder, upper arm and cannon form one solid, so they recoil as one piece. The cannon's
    // mouth is at 43 + 4 = 47, level with the muzzle.
    const Limb arm{.solid = pauldron + tube(RIBS, 4, {{8, 0, 0, 8}, {13, -24, 0, 7}}) + cannon.at(13, -30, 4),
                   .pivot = {28, 16, -2},
                   .motion = GUN_ARM,
                   .muzzles = {{13, -30, 47}}};
    return Limb{chest + skirt + block(FURNACE, 10, 6, 1).at(0, -3, 24)}.with_pair(arm).with({head, {0, 27, 12}, HEAD});
}

} // namespace datagen::models
