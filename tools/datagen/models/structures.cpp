/*
 * The reactor and the tunnel mouth are each assembled twice, whole and wrecked, from shared part
 * functions, so a change to the plinth, ribs, footing, mast or tank shows in both states. Round
 * parts are lathed along z and then stood up by upright(), which makes their z values heights. In
 * the wrecks, covered() chars the reused parts before the glowing ones are added, which keep their
 * own skins.
 */
#include "datagen/models/structures.h"

#include "datagen/catalogue/robots.h"
#include "datagen/models/hardware.h"

namespace datagen::models {
namespace {

// Whole units are taken before the factor of ten. FLOOR + 10 has to stay below -58, or the
// plinth's rings no longer run upward.
constexpr int FLOOR = -10 * fix_to_int(REACTOR_FOOT);
constexpr int GROUND = -200;

Solid reactor_plinth()
{
    return lathe(IRON, 8, {{FLOOR, 58}, {FLOOR + 10, 58, HAZARD}, {-58, 46}, {-42, 40, VENT}, {-34, 28, CHROME}})
        .upright();
}

Solid reactor_cap()
{
    return lathe(CHROME, 8, {{38, 26}, {46, 40}, {60, 40, ORANGE}, {72, 24}, {82, 12, RIBS}, {96, 5, RED_LAMP.strip}})
        .upright();
}

// One of the four ribs that cage the core, in front of it.
Solid lower_rib()
{
    return tube(ORANGE, 4, {{0, -66, 42, 12}, {0, -40, 62, 11}, {0, -10, 66, 10}});
}

Solid gun_rib()
{
    return lower_rib() + tube(ORANGE, 4, {{0, 10, 66, 10}, {0, 38, 58, 10}, {0, 56, 34, 10}}) +
           bevelled_box(CHROME, 13, 14, 13).at(0, 0, 64) + emitter(VIOLET_LAMP, 22, 5).at(0, 0, 75);
}

// An octagonal sleeve that clears the corners of a tunnel 20 units square.
Solid portal_sleeve()
{
    // The tunnel's corners lie 141 from the axis. At the front opening's narrowest radius, 170,
    // the octagon's flat sides are 157 out, with one across each diagonal.
    return hoop(CHROME, 8,
                {{-330, 215, IRON},
                 {-190, 215},
                 {-170, 230, IRON},
                 {-30, 230, COBALT},
                 {0, 245, IRON},
                 {50, 245, ORANGE},
                 {70, 195, HAZARD},
                 {55, 170, IRON},
                 {35, 170, AMBER_LAMP.strip},
                 {-50, 170, RIBS},
                 {-50, 110, IRON}});
}

Solid portal_footing()
{
    // The underside stays 10 below the ground while the top falls from 30 above it to 2.
    const Solid apron = beam(IRON, {{40, 190, 20, GROUND + 10}, {170, 170, 16, GROUND + 6}, {300, 150, 6, GROUND - 4}});
    const Solid buttress = fin(CHROME, 26, {{-130, 0}, {130, 0}, {40, 190}, {-70, 190}});
    return apron + paired(buttress.at(255, GROUND, -70)) + block(IRON, 260, 30, 190).at(0, GROUND - 20, -140);
}

Solid beacon_mast()
{
    return lathe(CHROME, 4,
                 {{0, 34}, {60, 24, HAZARD}, {260, 12, RIBS}, {270, 24}, {300, 24, RED_LAMP.strip}, {340, 0}})
        .upright();
}

Solid storage_tank()
{
    return lathe(IVORY, 8, {{0, 75}, {30, 75, IRON}, {150, 75}, {185, 40, ORANGE}}).upright();
}

} // namespace

Limb reactor_model()
{
    // Its ends reach 2 units into the plinth, which stops at -34, and into the cap, which starts
    // at 38.
    const Solid core = lathe(CYAN_LAMP.strip, 8, {{-36, 18}, {-14, 32}, {16, 32}, {40, 18}}).upright();
    const Solid girdle = hoop(IVORY, 8, {{-5, 54}, {5, 54}, {5, 44}, {-5, 44}}).upright();
    // The muzzles follow the carousel's quarter turns: front, right, back, left. Another number of
    // guns needs another list.
    return {.solid = reactor_plinth() + core + girdle + reactor_cap() + carousel(gun_rib(), 4),
            .muzzles = {{0, 0, 98}, {98, 0, 0}, {0, 0, -98}, {-98, 0, 0}}};
}

Limb reactor_wreck()
{
    const Solid slag = lathe(EMBERS, 7, {{-36, 30}, {-24, 26}, {-14, 10}}).upright();
    const Solid shards = carousel(spike(CHARRED, 44, 9).pitched(-62).at(0, -38, 24), 5);
    // The cap is lowered by 60 first, to span -22 to 36, so that banked(50) tips it about its own
    // middle instead of swinging it round the reactor's origin.
    const Solid ruins = reactor_plinth() + carousel(lower_rib(), 4) + gun_rib().turned(90) +
                        reactor_cap().at(0, -60, 0).banked(50).at(-30, -22, 22);
    return {ruins.covered(CHARRED) + slag + shards};
}

Limb exit_portal()
{
    const Solid control_room = hull(IVORY, {{-90, 80, 30}, {20, 100, 40}, {50, 86, 22, 6, CYAN_LAMP.strip}});
    Solid runway_lights;
    // The lamps start 6 above the ground, which sinks them into the apron even at z = 250, where
    // its top is down to about 10.
    for (const int z : {110, 180, 250})
        runway_lights += paired(block(GREEN_LAMP.strip, 8, 14, 12).at(130, GROUND + 20, z));
    return {portal_sleeve() + portal_footing() + runway_lights + control_room.at(0, 245, -90) +
            paired(beacon_mast().at(330, GROUND, 90) + storage_tank().at(320, GROUND, -270))};
}

Limb exit_ruin()
{
    const Solid stump = hoop(CHARRED, 8, {{-330, 215}, {-190, 215}, {-110, 235}, {-130, 170}, {-170, 110, RIBS}});
    const Solid torn_plate =
        wing(CHARRED, 10, {{-80, 0}, {80, 0}, {50, 120}, {-20, 210}}).pitched(-28).at(0, 195, -130);
    const Solid fallen = beacon_mast().banked(-68).at(330, GROUND + 10, 90) +
                         beacon_mast().pitched(35).at(-330, GROUND, 90) +
                         storage_tank().banked(40).at(-340, GROUND, -270);
    // The carousel turns about the upright axis, so all five pieces keep this height. With
    // turned(20) they lie at 20, 92, 164, 236 and 308 degrees, none of them straight ahead.
    const Solid rubble = bevelled_box(CHARRED, 60, 36, 44).banked(25).pitched(20).at(0, GROUND + 30, 290);
    return {stump + spokes(torn_plate, 7) + block(EMBERS, 110, 110, 5).at(0, 0, -170) +
            spokes(bevelled_box(IRON, 70, 24, 20).turned(20).banked(30).at(20, 80, -140), 3) +
            (portal_footing() + fallen).covered(CHARRED) + carousel(rubble, 5).turned(20)};
}

} // namespace datagen::models
