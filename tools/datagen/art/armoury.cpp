/*
 * Puts together the weapon and ammunition figures by adding up simple solids laid along the x
 * axis. Small helpers give the parts that recur, such as rounded bodies, glowing emitters, fins
 * and missile bodies, and each figure combines them with solids of its own. Parts are shaped near
 * the axis first, then moved out and repeated around it, so the order of the chained calls decides
 * the result.
 */
#include "datagen/art/armoury.h"

namespace datagen {
namespace {

constexpr Finish CHROME{STEEL(0.78F), 0.7F};
constexpr Finish GUNMETAL{STEEL(0.42F), 0.5F};
constexpr Finish WHITE_ENAMEL{GREY(0.88F), 0.5F};
constexpr Finish POLISHED_BRASS{BRASS(0.78F), 0.7F};

// Paint and lamp can share one gradient: paint takes its colour at 0.47, lit_up() at 0.66.
constexpr Finish enamel(const Gradient& colors)
{
    return {colors(0.47F), 0.55F};
}

constexpr Finish lit_up(const Gradient& colors)
{
    return luminous(colors(0.66F));
}

// A rounded body between two points of the x axis.
Figure pod(float from, float to, float radius, const Finish& finish)
{
    // Both ends are bevelled by this much, so the body must be longer than 0.9 of its radius or
    // the profile folds back on itself. The laser's lamp has radius 0.161 and length 0.2: the
    // bevels take 0.145 of that.
    const float round = 0.45F * radius;
    return turned({{from, 0},
                   {from, radius - round},
                   {from + round, radius},
                   {to - round, radius},
                   {to, radius - round},
                   {to, 0}},
                  finish);
}

Figure emitter(float from, float radius, const Gradient& colors)
{
    // `from` sets just the rear of the barrel; collar and lamp keep their places on x, so callers
    // move the finished emitter. The lamp starts at 0.68, inside the collar that ends at 0.7,
    // which leaves no gap.
    return rod(from, 0.6F, radius, CHROME) + rod(0.52F, 0.7F, 1.45F * radius, GUNMETAL) +
           pod(0.68F, 0.88F, 1.15F * radius, lit_up(colors));
}

Figure fins(float root, float span, int count, const Finish& finish)
{
    // The root has to be smaller than the body's radius, so that the fins sink into the hull: 0.15
    // against 0.18 on the concussion missile.
    return slab({{-0.78F, root}, {-0.88F, span}, {-0.66F, span}, {-0.3F, root}}, 0.07F, finish, 0.1F)
        .repeated_around(count);
}

Figure airframe(float radius, const Finish& body, const Finish& markings)
{
    // The marking band stands 0.012 proud, or it would coincide with the hull. The tail's profile
    // returns to the axis at -0.88, ahead of its rim at -0.92, and so forms a hollow nozzle.
    return rod(-0.76F, 0.42F, radius, body) +
           turned({{0.42F, radius}, {0.62F, 0.86F * radius}, {0.82F, 0.5F * radius}, {0.97F, 0}}, markings) +
           rod(0.1F, 0.22F, radius + 0.012F, markings) +
           turned({{-0.76F, 0.6F * radius}, {-0.92F, 0.8F * radius}, {-0.88F, 0}}, GUNMETAL);
}

} // namespace

Figure laser_cannon()
{
    return pod(-0.85F, 0.05F, 0.33F, enamel(RED_LIGHT)) + rod(-0.58F, -0.48F, 0.37F, CHROME) +
           rod(-0.34F, -0.24F, 0.37F, CHROME) + emitter(0, 0.14F, RED_LIGHT).moved({0.08F, 0, 0}) +
           slab({{-0.7F, 0.25F}, {-0.2F, 0.25F}, {-0.42F, 0.62F}, {-0.7F, 0.62F}}, 0.2F, GUNMETAL, 0.1F);
}

Figure quad_lasers()
{
    const Figure arm = pod(-0.65F, 0, 0.17F, enamel(FIRE)).moved({0, 0.42F, 0}) +
                       emitter(0, 0.085F, RED_LIGHT).moved({0, 0.42F, 0}) +
                       block({-0.48F, 0, -0.05F}, {-0.18F, 0.4F, 0.05F}, CHROME);
    // The eighth of a turn sets the four arms diagonally, as an X instead of an upright cross.
    return (arm.repeated_around(4) + pod(-0.62F, -0.05F, 0.16F, GUNMETAL)).pitched(0.125F);
}

Figure vulcan_cannon()
{
    // Six barrels at 0.17 from the axis have their centres 0.17 apart; at radius 0.07 a gap of
    // 0.03 stays between neighbours.
    return rod(-0.2F, 0.92F, 0.07F, CHROME, 9).moved({0, 0.17F, 0}).repeated_around(6) +
           rod(0.62F, 0.72F, 0.27F, POLISHED_BRASS) + rod(0.16F, 0.26F, 0.27F, GUNMETAL) +
           pod(-0.88F, -0.12F, 0.32F, {GREY(0.55F), 0.5F}) +
           pod(-0.2F, 0.2F, 0.3F, POLISHED_BRASS).yawed(0.25F).moved({-0.46F, 0.42F, 0});
}

Figure spreadfire_cannon()
{
    Figure gun = slab({{-0.85F, -0.2F}, {-0.2F, -0.44F}, {0.05F, -0.3F}, {0.05F, 0.3F}, {-0.2F, 0.44F}, {-0.85F, 0.2F}},
                      0.5F, enamel(BLUE_LIGHT), 0.3F);
    // Moving forward, turning and moving back makes x = -0.55 the pivot, from which the three
    // barrels fan out.
    for (const float fan : {-0.065F, 0.0F, 0.065F})
        gun += emitter(-0.2F, 0.1F, BLUE_LIGHT).moved({0.55F, 0, 0}).rolled(fan).moved({-0.55F, 0, 0});
    return gun;
}

Figure plasma_cannon()
{
    Figure gun = pod(-0.9F, -0.35F, 0.36F, {MOSS(0.62F), 0.55F}) + rod(-0.4F, 0.6F, 0.16F, GUNMETAL) +
                 turned({{0.55F, 0.16F}, {0.88F, 0.32F}, {0.8F, 0.2F}}, CHROME) +
                 ball({0.76F, 0, 0}, 0.19F, lit_up(GREEN_LIGHT));
    // The coils narrow towards the muzzle, from a radius of about 0.35 at the rear to 0.28 at the
    // front.
    for (const float x : {-0.18F, 0.1F, 0.38F})
        gun += hoop(0.33F - 0.12F * x, 0.15F, {GREEN_LIGHT(0.3F), 0.6F, GREEN_LIGHT(0.4F)}).moved({x, 0, 0});
    return gun;
}

Figure fusion_cannon()
{
    const Figure prong =
        slab({{-0.55F, 0.2F}, {-0.3F, 0.6F}, {0.2F, 0.62F}, {-0.1F, 0.3F}}, 0.18F, {AMETHYST(0.72F), 0.55F}, 0.15F) +
        slab({{0, 0.45F}, {0.2F, 0.62F}, {0.92F, 0.3F}}, 0.16F, CHROME, 0.15F);
    return pod(-0.88F, -0.15F, 0.34F, {AMETHYST(0.62F), 0.55F}) + prong.repeated_around(4) +
           ball({0.26F, 0, 0}, 0.33F, {VIOLET_LIGHT(0.3F), 0.9F, VIOLET_LIGHT(0.55F)});
}

Figure ammunition_belt()
{
    // In the ring of nine, neighbouring rounds lie about 0.287 apart. The cases, 0.25 thick, stay
    // separate, while the 0.3 thick links overlap and join the belt.
    const Figure round = rod(-0.55F, 0.16F, 0.125F, POLISHED_BRASS) +
                         turned({{0.16F, 0.11F}, {0.4F, 0.09F}, {0.62F, 0}}, {RUST(0.85F), 0.6F}) +
                         rod(-0.3F, -0.1F, 0.15F, GUNMETAL);
    return round.moved({0, 0.42F, 0}).repeated_around(9).rolled(-0.25F).scaled(1.15F);
}

Figure concussion_missile()
{
    return airframe(0.18F, CHROME, enamel(FIRE)) + fins(0.15F, 0.42F, 4, enamel(FIRE));
}

Figure homing_missile()
{
    const Figure canard = slab({{0.12F, 0.15F}, {0.12F, 0.4F}, {0.45F, 0.15F}}, 0.06F, enamel(BLUE_LIGHT));
    return airframe(0.18F, WHITE_ENAMEL, enamel(BLUE_LIGHT)) + fins(0.15F, 0.46F, 4, enamel(BLUE_LIGHT)) +
           canard.repeated_around(4) + ball({0.85F, 0, 0}, 0.11F, lit_up(CYAN_LIGHT));
}

Figure smart_missile()
{
    return airframe(0.22F, GUNMETAL, POLISHED_BRASS) + hoop(0.38F, 0.1F, POLISHED_BRASS).moved({-0.76F, 0, 0}) +
           fins(0.2F, 0.38F, 3, CHROME) +
           limb({-0.25F, 0.26F, 0}, {0.22F, 0.26F, 0}, 0.115F, {GREEN_LIGHT(0.3F), 0.6F, GREEN_LIGHT(0.35F)})
               .repeated_around(6);
}

Figure mega_missile()
{
    return airframe(0.34F, enamel(RED_LIGHT), {GREY(0.26F), 0.6F}) + rod(-0.08F, 0.1F, 0.35F, enamel(YELLOW_LIGHT)) +
           rod(0.22F, 0.4F, 0.35F, enamel(YELLOW_LIGHT)) + fins(0.3F, 0.62F, 4, WHITE_ENAMEL).moved({0.1F, 0, 0});
}

Figure proximity_bomb(float lamp_brightness)
{
    // The base at 0.5 lies inside the ball of radius 0.6, so the spikes show no gap where they
    // meet it.
    const Figure spike = turned({{0.5F, 0.17F}, {0.98F, 0}}, CHROME, 6);
    return ball({}, 0.6F, {RUST(0.5F), 0.6F}) + hoop(0.57F, 0.2F, luminous(RED_LIGHT(0.2F + 0.5F * lamp_brightness))) +
           spike.rolled(0.14F).repeated_around(4) + spike.rolled(0.36F).repeated_around(4) + spike + spike.rolled(0.5F);
}

Figure missile_pack(const Figure& missile)
{
    Figure pack = block({-0.2F, -0.7F, -0.15F}, {-0.06F, 0.7F, 0.15F}, GUNMETAL);
    // Shrinking brings a fin of span 0.42 to 0.31, and the eighth of a turn cuts its reach along y
    // to about 0.22, for missiles spaced 0.36 apart.
    for (const float y : {-0.54F, -0.18F, 0.18F, 0.54F})
        pack += missile.scaled(0.74F).pitched(0.125F).moved({0.04F, y, 0});
    return pack.rolled(-0.1F);
}

Figure bomb_pack()
{
    // A bomb reaches 0.98 * 0.46 = 0.45 from its own centre, so moved out by 0.53 it still ends
    // within radius 1.
    return proximity_bomb(1).scaled(0.46F).moved({0, 0.53F, 0}).repeated_around(4).yawed(0.25F);
}

} // namespace datagen
