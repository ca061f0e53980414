/*
 * Models pickups, a pulsing bomb and a waving miner as solid figures and renders them as looping
 * sprites. pickup_figure chooses a builder by id; spinning_pickup, armed_bomb and waving_hostage
 * pose a figure as a function of time and send it through sprite, which photographs it and adds a
 * dark outline. The camera scale counts on figures that stay within about one unit of the origin.
 * In these models y points down: the miner's head is at -0.57 and his ankles at 0.84.
 */
#include "datagen/art/pickups.h"

#include "datagen/art/armoury.h"
#include "datagen/art/fittings.h"

namespace datagen {
namespace {

constexpr int SPRITE_SIZE = 64;
constexpr int SPIN_FRAMES = 20;

constexpr Finish SILVER{STEEL(0.85F), 0.7F};

// Coloured metal that also shines a little by itself.
constexpr Finish radiant(const Gradient& colors)
{
    // Finish takes colour, gloss and light, in that order. Both colours come from the gradient's
    // middle: 0.75 of it is reflected and 0.4 given off.
    return {colors(0.5F) * 0.75F, 0.7F, colors(0.5F) * 0.4F};
}

std::vector<Vec2> corners_of(int sides, float radius, float first_turns)
{
    std::vector<Vec2> corners;
    corners.reserve(sides);
    for (int i = 0; i < sides; ++i)
        corners.push_back(heading(first_turns + static_cast<float>(i) / sides) * radius);
    return corners;
}

Figure spare_ship()
{
    // The wing's root at x = 0.1 is sunk into the hull, which is wider than that along the whole
    // root, so no gap shows. Only this side is modelled; the other is its mirror image in x.
    const Figure wing = slab({{0.1F, -0.15F}, {0.62F, 0.3F}, {0.56F, 0.48F}, {0.1F, 0.32F}}, 0.14F, SILVER, 0.3F) +
                        limb({0.5F, 0.02F, 0}, {0.5F, 0.4F, 0}, 0.06F, radiant(GREEN_LIGHT));
    const Figure hull =
        slab({{0, -0.72F}, {0.2F, 0.05F}, {0.15F, 0.5F}, {-0.15F, 0.5F}, {-0.2F, 0.05F}}, 0.4F, SILVER, 0.5F);
    return hull + wing + wing.stretched({-1, 1, 1}) + ball({}, 0.22F, radiant(GREEN_LIGHT)).stretched({0.5F, 1, 1.1F}) +
           hoop(0.88F, 0.13F, radiant(GREEN_LIGHT)).yawed(0.25F);
}

Figure energy_cell()
{
    const Finish bright{YELLOW_LIGHT(0.6F) * 0.55F, 0.6F, YELLOW_LIGHT(0.55F) * 0.65F};
    // Half a turn maps (x, y) to (-x, -y), so the tip at (0.34, -0.95) gets its partner at (-0.34,
    // 0.95). The halves overlap between y = -0.18 and 0.18, which joins them.
    const Figure half = slab({{0.34F, -0.95F}, {0.12F, 0.18F}, {-0.52F, 0.18F}}, 0.42F, bright, 0.6F);
    return half + half.rolled(0.5F) + hoop(0.78F, 0.1F, radiant(FIRE)).rolled(0.29F);
}

Figure shield_emblem()
{
    const std::vector<Vec2> outline = {{0, -0.88F}, {0.7F, -0.62F}, {0.62F, 0.3F},
                                       {0, 0.95F},  {-0.62F, 0.3F}, {-0.7F, -0.62F}};
    const Figure plus = block({-0.1F, -0.42F, -0.27F}, {0.1F, 0.3F, 0.27F}, luminous(BLUE_LIGHT(0.95F))) +
                        block({-0.34F, -0.16F, -0.27F}, {0.34F, 0.04F, 0.27F}, luminous(BLUE_LIGHT(0.95F)));
    return slab(outline, 0.26F, radiant(CYAN_LIGHT), 0.12F) +
           slab(outline, 0.6F, radiant(BLUE_LIGHT), 0.4F).scaled(0.84F) + plus;
}

Figure key(const KeyStyle& style)
{
    const Finish finish = radiant(style.colors);
    // The larger radius makes up for fewer corners: a square of 0.42 is about as wide between
    // opposite sides as a hexagon of 0.34.
    const std::vector<Vec2> bow = corners_of(style.sides, style.sides > 4 ? 0.34F : 0.42F, style.first_corner_turns);
    Figure figure = limb({0, style.sides == 3 ? -0.2F : -0.05F, 0}, {0, 0.85F, 0}, 0.11F, finish) +
                    block({0, 0.42F, -0.08F}, {0.34F, 0.56F, 0.08F}, finish) +
                    block({0, 0.68F, -0.08F}, {0.42F, 0.84F, 0.08F}, finish);
    for (std::size_t i = 0; i < bow.size(); ++i) {
        // The remainder leads from the last corner back to the first, which closes the bow.
        const Vec2 next = bow[(i + 1) % bow.size()];
        figure += limb({bow[i].x, bow[i].y - 0.44F, 0}, {next.x, next.y - 0.44F, 0}, 0.11F, finish);
    }
    return figure;
}

// A dark ball in slices, as if half of it were already gone.
Figure cloak_orb()
{
    Figure orb;
    for (int slice = -3; slice <= 3; ++slice) {
        const float x = 0.25F * slice;
        // The rings follow a sphere: radius 0.89 at x = 0 and 0.49 at 0.75. A further slice, at x
        // = 1, would take the root of a negative number.
        const float radius = std::sqrt(0.8F - x * x);
        orb += hoop(radius - 0.06F, 0.09F, radiant(VIOLET_LIGHT)).moved({x, 0, 0});
    }
    return (orb + ball({}, 0.42F, {AMETHYST(0.25F), 0.9F})).rolled(0.2F);
}

Figure invulnerability_star()
{
    const Finish crystal{WHITE_LIGHT(0.7F) * 0.7F, 0.8F, CYAN_LIGHT(0.6F) * 0.35F};
    const Figure spike = turned({{0.2F, 0.3F}, {0.98F, 0}}, crystal, 4);
    const Figure small_spike = turned({{0.2F, 0.24F}, {0.74F, 0}}, radiant(CYAN_LIGHT), 4);
    // Two spikes lie along x and four stand around it. The eight small ones are pitched by an
    // eighth of a turn, which puts them between those four.
    return spike + spike.rolled(0.5F) + spike.rolled(0.25F).repeated_around(4) +
           (small_spike.rolled(0.15F) + small_spike.rolled(0.35F)).repeated_around(4).pitched(0.125F);
}

// A dark line around the figure keeps it readable against any wall.
Image outlined(const Image& image)
{
    // The bounds are tested first because the outline asks for neighbours beyond the image's edge,
    // which count as empty.
    const auto is_solid = [&](int x, int y) { return image.contains(x, y) && image.at(x, y).alpha >= 0.5F; };
    return make_grid(image.width, image.height, [&](int x, int y) {
        if (is_solid(x, y))
            return Pixel{image.at(x, y).color * image.at(x, y).alpha};
        // Diagonal neighbours don't count, and the test reads the source image rather than the
        // result, so the line stays one pixel wide.
        const bool touches = is_solid(x - 1, y) || is_solid(x + 1, y) || is_solid(x, y - 1) || is_solid(x, y + 1);
        return touches ? Pixel{STEEL(0.04F)} : CLEAR;
    });
}

Image sprite(const Figure& figure)
{
    // The scale is 32 - 1.5 = 30.5 pixels per unit. A figure of radius 1 then leaves 1.5 pixels on
    // each side, enough for the outline.
    return outlined(photograph(figure, SPRITE_SIZE, SPRITE_SIZE, SPRITE_SIZE / 2.0F - 1.5F));
}

bool is_weapon(powerup_id powerup)
{
    // Relies on the order of the ids: whatever lies between POW_CONCUSSION_1 and POW_MEGA counts
    // as a weapon, so an id inserted there is tipped up too.
    return powerup == POW_LASER || (powerup >= POW_CONCUSSION_1 && powerup <= POW_MEGA);
}

Figure miner(float wave)
{
    constexpr Finish SUIT{FIRE(0.48F), 0.15F};
    constexpr Finish GEAR{GREY(0.85F), 0.4F};
    constexpr Finish BOOTS{STEEL(0.35F), 0.3F};
    Figure body = limb({0, -0.26F, 0}, {0, 0.08F, 0}, 0.17F, SUIT).stretched({1.2F, 1, 0.8F}) +
                  block({-0.21F, 0.06F, -0.1F}, {0.21F, 0.13F, 0.15F}, BOOTS) +
                  block({-0.09F, -0.26F, 0}, {0.09F, -0.1F, 0.17F}, GEAR) + ball({0, -0.57F, 0}, 0.18F, GEAR) +
                  ball({}, 0.13F, {ICE(0.4F), 0.9F}).stretched({1.1F, 0.8F, 1}).moved({0, -0.56F, 0.085F}) +
                  ball({0, -0.72F, 0.1F}, 0.045F, luminous(YELLOW_LIGHT(0.8F)));
    for (const float side : {-1.0F, 1.0F}) {
        const Vec3 knee{0.14F * side, 0.54F, 0.03F};
        const Vec3 ankle{0.17F * side, 0.84F, 0};
        const Vec3 elbow{0.42F * side, -0.44F - 0.05F * wave, 0};
        // As wave goes from -1 to 1, the angle goes from -0.08 to -0.26 turns. Multiplying x by
        // side mirrors the arm, and sharing elbow and hand between the limbs keeps them joined as
        // they move.
        const Vec2 forearm = heading(-0.17F - 0.09F * wave) * 0.28F;
        const Vec3 hand = elbow + Vec3{forearm.x * side, forearm.y, 0.05F};
        body += limb({0.1F * side, 0.2F, 0}, knee, 0.1F, SUIT) + limb(knee, ankle, 0.085F, SUIT) +
                limb(ankle + Vec3{0, 0.04F, 0.04F}, ankle + Vec3{0.05F * side, 0.07F, 0.1F}, 0.09F, BOOTS) +
                limb({0.19F * side, -0.3F, 0}, elbow, 0.08F, SUIT) + limb(elbow, hand, 0.07F, SUIT) +
                ball(hand, 0.085F, GEAR);
    }
    return body;
}

} // namespace

// An id without a case gives an empty figure, not an error.
Figure pickup_figure(powerup_id powerup)
{
    // clang-format off
    switch (powerup) {
    case POW_EXTRA_LIFE:      return spare_ship();
    case POW_ENERGY:          return energy_cell();
    case POW_SHIELD_BOOST:    return shield_emblem();
    case POW_LASER:           return laser_cannon();
    case POW_KEY_BLUE:        return key(BLUE_KEY);
    case POW_KEY_RED:         return key(RED_KEY);
    case POW_KEY_GOLD:        return key(GOLD_KEY);
    case POW_CONCUSSION_1:    return concussion_missile();
    case POW_CONCUSSION_4:    return missile_pack(concussion_missile());
    case POW_QUAD_LASER:      return quad_lasers();
    case POW_VULCAN:          return vulcan_cannon();
    case POW_SPREADFIRE:      return spreadfire_cannon();
    case POW_PLASMA:          return plasma_cannon();
    case POW_FUSION:          return fusion_cannon();
    case POW_PROXIMITY:       return bomb_pack();
    case POW_HOMING_1:        return homing_missile();
    case POW_HOMING_4:        return missile_pack(homing_missile());
    case POW_SMART:           return smart_missile();
    case POW_MEGA:            return mega_missile();
    case POW_VULCAN_AMMO:     return ammunition_belt();
    case POW_CLOAK:           return cloak_orb();
    case POW_INVULNERABILITY: return invulnerability_star();
    }
    // clang-format on
    return {};
}

Animation spinning_pickup(powerup_id powerup)
{
    // Weapons are tipped up, so that they show their length even when they point at the viewer.
    const Figure figure = pickup_figure(powerup).rolled(is_weapon(powerup) ? -0.09F : 0);
    return animate(SPIN_FRAMES, [&](float time) {
        // The spin lingers on the broad side and hurries past the narrow one.
        const float turns = time - 0.045F * sine(2 * time);
        // At time 0.125 the item has turned by only 0.08, but at 0.25 it has caught up, and at 1
        // the turn is complete, so the loop closes. Pitching after the yaw keeps the spin axis
        // leaning the same way throughout.
        return sprite(figure.yawed(turns).pitched(-0.03F));
    });
}

Animation armed_bomb()
{
    return animate(8, [](float time) {
        // The glow goes from 1 to 0 and back, but the bomb only pitches through a quarter turn, so
        // the loop closes only if it looks the same after that quarter.
        return sprite(proximity_bomb(0.5F + 0.5F * cosine(time)).pitched(time / 4).rolled(0.22F).pitched(-0.05F));
    });
}

Animation waving_hostage()
{
    return animate(10, [](float time) { return sprite(miner(sine(time)).yawed(0.03F * cosine(time))); });
}

} // namespace datagen
