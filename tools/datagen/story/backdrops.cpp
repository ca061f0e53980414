/*
 * Paints the pictures behind the story's pages: a view for each place of the mines, the opening,
 * the ending, and two screens inside the ship. The worlds are constants without a place or size;
 * placed makes a copy for one view, so a world looks the same wherever it turns up. A view starts
 * from stars, adds bodies from far to near, dims the area where text will stand and then writes
 * its caption. add_backdrops runs them all and stores the results under their archive names.
 */
#include "datagen/story/backdrops.h"

#include "datagen/art/pickups.h"
#include "datagen/paint/noise.h"
#include "datagen/paint/surface.h"
#include "datagen/pictures/full_screen.h"
#include "datagen/pictures/logo.h"
#include "datagen/pictures/space.h"
#include "datagen/story/pages.h"
#include "game/scenes/briefing_screens.h"

namespace datagen {
namespace {

// The worlds, from the sun outward

constexpr Planet CINDER{.ground = UMBER, .atmosphere = FIRE(0.3F), .craters = 0.7F, .lava = 1, .seed = 21};
// The constants leave centre and radius unset. A radius of 0 would be divided by in draw_planet,
// so they must go through placed first. Their seeds must also differ, since system_view tells
// worlds apart by them.
constexpr Planet OCHRE{.ground = BRASS, .atmosphere = BRASS(0.7F), .bands = 0.75F, .seed = 12};
constexpr Planet TALLOW{.ground = GREY, .craters = 1, .seed = 7};
constexpr Planet RUSSET{.ground = RUST, .atmosphere = RUST(0.6F), .craters = 0.5F, .seed = 33};
constexpr Planet BRACKEN{.ground = MOSS, .atmosphere = MOSS(0.5F), .bands = 1, .seed = 41};
constexpr Planet KORBET{.ground = SANDSTONE, .atmosphere = SANDSTONE(0.4F), .bands = 1, .seed = 52};
constexpr Planet RIME{.ground = ICE, .atmosphere = ICE(0.6F), .craters = 0.35F, .seed = 63};
constexpr Planet DAMSON{.ground = AMETHYST, .atmosphere = AMETHYST(0.7F), .craters = 0.25F, .bands = 0.3F, .seed = 74};
constexpr Planet TERMINUS{.ground = STEEL, .atmosphere = STEEL(0.25F), .craters = 1, .lava = 0.55F, .seed = 85};

// Points from the planet to the sun: negative y is up in the picture and positive z is towards the
// viewer. A z below 0 puts the sun behind the globe and leaves a crescent.
constexpr Vec3 FROM_LEFT{-0.8F, -0.35F, 0.45F};
constexpr Vec3 FROM_RIGHT{0.8F, -0.35F, 0.45F};

// Works on its own copy, so the shared constants stay as they are and a view may change the result
// further.
Planet placed(Planet planet, Vec2 centre, float radius, Vec3 to_sun = FROM_LEFT)
{
    planet.centre = centre;
    planet.radius = radius;
    planet.to_sun = to_sun;
    return planet;
}

// The half of the rings that lies before the planet, or the half behind it.
void draw_rings(Image& sky, const Planet& planet, bool near_half)
{
    constexpr float FLATTENING = 0.24F;
    const Vec2 axis = heading(-0.04F);
    for (int y = 0; y < sky.height; ++y) {
        for (int x = 0; x < sky.width; ++x) {
            const Vec2 away = (point(x, y) - planet.centre) * (1 / planet.radius);
            // Turns the pixel into the plane of the rings. Dividing by the flattening stretches
            // the ellipse back into a circle, so one distance from the centre decides everything
            // that follows.
            const Vec2 at{dot(axis, away), cross(axis, away) / FLATTENING};
            const float out = length(at);
            // The rings reach from 1.3 to 2.25 planet radii, with soft edges and a dark gap at
            // 1.85.
            const float cover =
                ease(1.3F, 1.36F, out) * ease(2.25F, 2.15F, out) * ease(0, 0.06F, std::abs(out - 1.85F));
            // Below the tilted axis is the near half. Points on the axis itself count as far, so
            // the two calls share out the ring without painting a pixel twice.
            if (cover <= 0 || (at.y > 0) != near_half)
                continue;
            // Depends on the distance alone, so the grain forms bands that run around the planet.
            const float grain = fractal_noise({out / 3, 0}, {14}, 3, planet.seed);
            // The planet's shadow, on the right and mostly on the far half. It is fixed for light
            // from the left and ignores `to_sun`, so a ringed planet lit from elsewhere needs a
            // change here.
            const float shadow = ease(0.3F, 0.8F, at.x) * ease(0.35F, 0.15F, at.y) * ease(-1.7F, -1.5F, at.y);
            Color& color = sky.at(x, y).color;
            color = mix(color, planet.ground(0.65F + 0.35F * grain) * (1 - 0.8F * shadow), 0.9F * cover);
        }
    }
}

// The order makes the rings pass around the globe: it hides the far half and is itself crossed by
// the near half.
void draw_ringed_planet(Image& sky, const Planet& planet)
{
    draw_rings(sky, planet, false);
    draw_planet(sky, planet);
    draw_rings(sky, planet, true);
}

// A cratered ball, pulled out of shape.
void draw_asteroid(Image& sky, Vec2 centre, int radius, std::uint32_t seed)
{
    // Leaves a border of half a radius on all sides, into which the ball can be stretched.
    const int size = 3 * radius;
    const Vec2 middle = point(size, size) * 0.5F;
    Image ball(size, size);
    draw_planet(ball, placed({.ground = UMBER, .craters = 1, .seed = seed}, middle, static_cast<float>(radius)));
    const Image rock = make_grid(size, size, [&](int x, int y) {
        const Vec2 away = point(x, y) - middle;
        // The noise is read along a small circle instead of by angle, so the outline meets itself
        // after a full turn with no notch. A larger bulge looks further out in the ball and so
        // makes the rock narrower there.
        const float bulge = 1.1F + 0.3F * fractal_noise(heading(turns_of(away)) * 0.2F, {3}, 3, seed);
        const Vec2 from = Vec2{away.x * 0.85F, away.y * 1.1F} * bulge;
        // For each pixel of the rock, looks up where it came from in the round ball. The rock ends
        // one pixel inside the ball's edge, so the black around the ball does not show as a
        // fringe.
        return Pixel{ball.clamped(floor_int(middle.x + from.x), floor_int(middle.y + from.y)).color,
                     saturate(radius - 1 - length(from))};
    });
    draw(sky, rock, floor_int(centre.x - middle.x), floor_int(centre.y - middle.y));
}

// Views that share a seed share their stars: Tallow with the homecoming, and Terminus with the
// blast.
Image stars(std::uint32_t seed)
{
    return star_field(HIGH_WIDTH, HIGH_HEIGHT, seed);
}

// Keeps stars from being read as punctuation.
void dim_for_text(Image& picture, float top, float bottom, float left = 0)
{
    // Call it after the planets and before the caption; whatever is already in the picture here
    // gets darker, lettering included.
    shade(picture, box({left, top}, {HIGH_WIDTH, bottom}), 0.88F, 50);
}

void add_caption(Image& picture, Vec2 corner, std::string_view name, std::string_view remark)
{
    // Both lines are laid out before anything is drawn, because the dark box behind them takes its
    // width from the longer one. The second line starts 32 below the corner and is 10 high, which
    // gives the bar its 42.
    const Shape title = lettering(name, corner + Vec2{14, 0}, caption_style(22));
    const Shape subtitle = lettering(remark, corner + Vec2{14, 32}, caption_style(10));
    shade(picture, box(corner, {std::max(title.high.x, subtitle.high.x) + 4, subtitle.high.y}), 1, 10);
    fill(picture, title, ICE(0.92F));
    fill(picture, subtitle, FIRE(0.62F));
    fill(picture, box(corner, corner + Vec2{4, 42}), FIRE(0.5F));
}

// The places of the mines

constexpr Vec2 LOWER_CAPTION{22, 414};
constexpr Vec2 UPPER_CAPTION{22, 26};

Image tallow_view()
{
    Image sky = stars(1);
    draw_planet(sky, placed(OCHRE, {96, 318}, 15));
    // Much of the globe lies below the picture: with its centre at 590 and a radius of 330, its
    // top edge is at 260. The dimmed area ends above that, at 210, and fades out over the next 50
    // rows.
    draw_planet(sky, placed(TALLOW, {520, 590}, 330, {-0.6F, -0.7F, 0.1F}));
    dim_for_text(sky, 0, 210);
    add_caption(sky, LOWER_CAPTION, "TALLOW", "FIRST CLAIM");
    return sky;
}

Image ochre_view()
{
    Image sky = stars(2);
    draw_planet(sky, placed(OCHRE, {490, 450}, 185, {-0.8F, -0.5F, 0.05F}));
    draw_planet(sky, placed(TALLOW, {236, 326}, 20));
    dim_for_text(sky, 0, 230);
    add_caption(sky, LOWER_CAPTION, "OCHRE", "SULPHUR AND SAND");
    return sky;
}

Image cinder_view()
{
    Image sky = stars(3);
    // The sun goes in before the planet, which therefore covers any of its glow that falls behind
    // the globe.
    add_sun(sky, {190, 330}, 15, FIRE);
    draw_planet(sky, placed(CINDER, {480, 470}, 205, {-0.85F, -0.4F, 0.05F}));
    dim_for_text(sky, 0, 220);
    add_caption(sky, LOWER_CAPTION, "CINDER", "THE FOUNDRY WORLD");
    return sky;
}

Image russet_view()
{
    Image sky = stars(4);
    // The planet hangs from the top and is lit from below, so the text area moves to the lower
    // half.
    draw_planet(sky, placed(RUSSET, {480, 30}, 185, {-0.8F, 0.35F, 0.2F}));
    draw_asteroid(sky, {215, 160}, 16, 3);
    dim_for_text(sky, 250, HIGH_HEIGHT);
    add_caption(sky, UPPER_CAPTION, "RUSSET", "IRON, MOSTLY RUST");
    return sky;
}

Image bracken_view()
{
    Image sky = stars(5);
    draw_planet(sky, placed(BRACKEN, {430, 560}, 260, {-0.85F, -0.35F, 0.1F}));
    draw_planet(sky, placed({.ground = VERDIGRIS, .craters = 0.8F, .seed = 2}, {110, 392}, 40));
    draw_planet(sky, placed(TALLOW, {560, 50}, 20));
    dim_for_text(sky, 100, 270);
    add_caption(sky, UPPER_CAPTION, "BRACKEN", "THE GARDEN MOONS");
    return sky;
}

Image korbet_view()
{
    Image sky = stars(6);
    // The rings reach 2.25 * 108 = 243 pixels to either side, about to the right border; a larger
    // radius would cut them off.
    draw_ringed_planet(sky, placed(KORBET, {400, 415}, 108));
    dim_for_text(sky, 100, 270);
    add_caption(sky, UPPER_CAPTION, "KORBET", "THE RING WORKS");
    return sky;
}

Image rime_view()
{
    Image sky = stars(7);
    draw_planet(sky, placed(RIME, {20, 50}, 215, {0.85F, -0.2F, 0.15F}));
    add_sun(sky, {560, 150}, 4, ICE);
    // The planet fills the upper left as far as x = 235, which is why the text area starts at 210
    // and the caption stands at 400 instead of in the usual corner.
    dim_for_text(sky, 250, HIGH_HEIGHT, 210);
    add_caption(sky, {400, 26}, "RIME", "ICE ALL THE WAY");
    return sky;
}

Image damson_view()
{
    Image sky = stars(8);
    draw_planet(sky, placed(DAMSON, {500, 490}, 215, {-0.75F, -0.6F, 0}));
    draw_planet(sky, placed(RIME, {170, 322}, 11));
    dim_for_text(sky, 40, 230);
    add_caption(sky, LOWER_CAPTION, "DAMSON", "THE CRYSTAL FIELDS");
    return sky;
}

Image terminus_view()
{
    Image sky = stars(9);
    add_sun(sky, {150, 330}, 2.5F, ICE);
    // With z below 0 the light comes from slightly behind, so much of the face is night and its
    // lava shows.
    draw_planet(sky, placed(TERMINUS, {490, 500}, 215, {-0.8F, -0.45F, -0.15F}));
    dim_for_text(sky, 40, 250);
    add_caption(sky, LOWER_CAPTION, "TERMINUS", "THE END OF THE LINE");
    return sky;
}

Image scree_view()
{
    Image sky = stars(10);
    Random random(5);
    for (std::uint32_t rock = 0; rock < 26; ++rock) {
        // The draws for x and y have statements of their own, which fixes their order. The radius
        // can be drawn in the call below because it is the only draw there.
        const float x = random_between(random, 20, 630);
        // The belt climbs to the right: its middle is near row 166 at x = 20 and near row 57 at x
        // = 630, with up to 35 rows of scatter.
        const float y = 170 - 0.18F * x + random_between(random, -35, 35);
        draw_asteroid(sky, {x, y}, random.between(4, 13), rock);
    }
    // Seed 31 lies outside the 0 to 25 used in the loop, so the big rock does not repeat the shape
    // of a small one.
    draw_asteroid(sky, {470, 105}, 84, 31);
    dim_for_text(sky, 230, HIGH_HEIGHT);
    add_caption(sky, UPPER_CAPTION, "THE SCREE", "ON NO CHART");
    return sky;
}

// The whole system in a row, along the line `level`.
Image system_view(float level)
{
    Image sky = stars(11);
    const Vec2 sun{-30, level};
    const std::array worlds{placed(CINDER, {92, level + 34}, 13),   placed(OCHRE, {142, level - 30}, 22),
                            placed(TALLOW, {172, level - 56}, 7),   placed(RUSSET, {196, level + 44}, 19),
                            placed(BRACKEN, {282, level - 34}, 52), placed(KORBET, {400, level + 52}, 38),
                            placed(RIME, {488, level - 52}, 25),    placed(DAMSON, {552, level + 20}, 22),
                            placed(TERMINUS, {608, level - 26}, 11)};
    for (const Planet& world : worlds) {
        // Tallow gets no orbit around the sun, since it is drawn as a companion close to Ochre.
        // The other orbits pass through the centres of their worlds, because the radius is
        // measured from the placed position.
        if (world.seed != TALLOW.seed)
            fill(sky, ring(sun, length(world.centre - sun), 1), ICE(0.3F), 0.45F);
    }
    // Shown 40 pixels right of the centre of the orbits, which lies outside the picture at x =
    // -30.
    add_sun(sky, sun + Vec2{40, 0}, 22, FIRE);
    // A second pass, so that the globes cover all the orbit lines as well as the sun's glow.
    for (const Planet& world : worlds)
        (world.seed == KORBET.seed ? draw_ringed_planet : draw_planet)(sky, world);
    return sky;
}

Image opening_view()
{
    Image sky = system_view(165);
    // Turns the lower part fully black and fades out by row 280. The lowest world, Korbet, ends at
    // 165 + 52 + 38 = 255 and stays untouched.
    shade(sky, box({0, 330}, {HIGH_WIDTH, HIGH_HEIGHT}), 1, 50);
    return sky;
}

// The ending

Image blast_view()
{
    Image sky = stars(9);
    Planet world = placed(TERMINUS, {330, 560}, 290, {0.2F, -0.9F, -0.3F});
    world.lava = 1.5F;
    world.atmosphere = FIRE(0.45F);
    draw_planet(sky, world);
    // Drawn after the globe and about 18 pixels inside its edge, so it reads as a blast on the
    // ground and not as a sun behind it.
    add_sun(sky, {380, 292}, 20, FIRE);
    dim_for_text(sky, 0, 150);
    return sky;
}

Image homecoming_view()
{
    Image sky = stars(1);
    Planet world = placed(TALLOW, {260, 1010}, 680, {0.4F, -0.85F, -0.3F});
    // Tallow has no air of its own; the copy gets some here, so that a thin glow follows the
    // horizon.
    world.atmosphere = ICE(0.5F);
    draw_planet(sky, world);
    // Just above the horizon, which at x = 520 lies near row 382.
    add_sun(sky, {520, 378}, 10, FIRE);
    draw_planet(sky, placed(OCHRE, {570, 50}, 24, FROM_RIGHT));
    dim_for_text(sky, 100, 260);
    return sky;
}

Image farewell_view()
{
    Image sky = system_view(360);
    // Dark down to row 200 and faded out by 260, above the highest world, Bracken, whose top is at
    // 360 - 34 - 52 = 274.
    shade(sky, box({0, 0}, {HIGH_WIDTH, 200}), 1, 60);
    return sky;
}

// Screens in the ship

// A pane of dark glass in a steel frame.
Surface monitor(Vec2 low, Vec2 high)
{
    // `low` and `high` bound the glass; the frame reaches 9 pixels further on all sides, so
    // callers must leave that much room.
    Surface panel(HIGH_WIDTH, HIGH_HEIGHT, {{STEEL(0.2F), 0.3F}}, Edges::CLAMP);
    panel.plate(chamfered_box(low - Vec2{9, 9}, high + Vec2{9, 9}, 14), {STEEL(0.42F), 0.6F}, 3, 3);
    panel.plate(chamfered_box(low, high, 8), {BLACK, 0}, -1, 2);
    return panel;
}

void add_signal_lamps(Surface& panel, Vec2 corner, const Gradient& colors)
{
    for (float slot = 0; slot < 5; ++slot) {
        const Vec2 top = corner + Vec2{18 * slot, 0};
        // The lamps lose brightness from left to right, from 0.75 to 0.35.
        panel.lamp(polygon({top, top + Vec2{10, 0}, top + Vec2{-2, 12}, top + Vec2{-12, 12}}), colors, 3, 4,
                   0.75F - 0.1F * slot);
    }
}

Image dispatch_screen()
{
    Surface panel = monitor({34, 64}, {606, 452});
    add_signal_lamps(panel, {520, 24}, CYAN_LIGHT);
    // Lighting ends the work on the panel. Emblem and lettering go onto the finished image, so
    // they keep their flat colours instead of being shaded as steel.
    Image picture = panel.lit();
    draw(picture, emblem(40), 28, 9);
    fill(picture, lettering("KELDRAN PIT RESCUE", {80, 22}, caption_style(14)), ICE(0.88F));
    return picture;
}

// The game clears the robot's box to black, so the marks lie just outside it.
Image workshop_screen()
{
    Surface panel = monitor({22, 40}, {620, 471});
    add_signal_lamps(panel, {534, 10}, FIRE);
    Image picture = panel.lit();
    fill(picture, lettering("MAINTENANCE: KNOW YOUR ROBOT", {28, 10}, caption_style(12)), ICE(0.88F));

    const auto in_pixels = [](int x, int y) {
        // Multiplies before dividing, as these are whole numbers: dividing first would drop the
        // fraction of the scale and shift the marks.
        return point(x * HIGH_WIDTH / BRIEFING_LAYOUT_WIDTH, y * HIGH_HEIGHT / BRIEFING_LAYOUT_HEIGHT);
    };
    constexpr BriefingBox ROBOT = BRIEFING_ROBOT_BOX;
    const Vec2 low = in_pixels(ROBOT.left, ROBOT.top) - Vec2{3, 3};
    const Vec2 high = in_pixels(ROBOT.left + ROBOT.width, ROBOT.top + ROBOT.height) + Vec2{3, 3};
    // Two boxes that cover the middles of the four edges and stop 28 pixels short of the corners.
    // Taking them away from the bright outline leaves four corner marks, with the faint full
    // outline still running between them.
    const Shape sides = box(low + Vec2{28, -9}, high - Vec2{28, -9}) | box(low + Vec2{-9, 28}, high - Vec2{-9, 28});
    fill(picture, outline(box(low, high), 2), ICE(0.12F));
    fill(picture, outline(box(low, high), 2) - sides, ICE(0.6F));
    return picture;
}

Image miner_inset()
{
    // The first picture of the wave, kept as a copy. Drawing it on a fresh image gives its clear
    // parts a black ground before the colours are reduced.
    const Image miner = waving_hostage().front();
    Image inset(miner.width, miner.height);
    draw(inset, miner, 0, 0);
    return inset;
}

} // namespace

void add_backdrops(GameData& data)
{
    // A stem of eight characters leaves no room for the "h". That picture is stored large, and small screens shrink it.
    const auto add = [&data](const std::string& stem, const Image& picture) {
        // "brief01" is stored as brief01.pcx and brief01h.pcx, while "korbet01", "uranus01" and
        // "neptun01" already have eight characters and are stored once.
        if (stem.size() < 8)
            add_both_sizes(data, stem + ".pcx", stem + "h.pcx", picture);
        else
            add_picture(data, stem + ".pcx", picture);
    };
    add("brief01", opening_view());
    add("brief02", dispatch_screen());
    add("brief03", workshop_screen());
    // Archive stems and worlds go by different names, so this list is where they are matched:
    // moon01 shows Tallow, venus01 shows Ochre, and so on outward.
    add("moon01", tallow_view());
    add("venus01", ochre_view());
    add("merc01", cinder_view());
    add("mars01", russet_view());
    add("jup01", bracken_view());
    add("korbet01", korbet_view());
    add("uranus01", rime_view());
    add("neptun01", damson_view());
    add("pluto01", terminus_view());
    add("aster01", scree_view());
    add("end02", blast_view());
    add("end01", homecoming_view());
    add("end03", farewell_view());
    add_iff(data, std::string(MINER_INSET) + ".bbm", quantize(miner_inset()));
}

} // namespace datagen
