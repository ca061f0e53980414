/*
 * Paints the glowing sprites of explosions, hits and shots, mostly from a heat worked out for each
 * pixel and looked up in a gradient. Clips that play once are timed through play_once() and may
 * add streaks of sparks or, for explosions, a ball of gas puffs. Looping ones call animate()
 * directly and use the time so that its end meets its start. Variation comes from seeds and
 * indices, so a spark or puff keeps its character from frame to frame.
 */
#include "datagen/art/fire.h"

#include "datagen/paint/noise.h"

namespace datagen {
namespace {

constexpr int SHOT_SIZE = 48;
constexpr int FLASH_SIZE = 96;

// Anything dimmer is left clear: it would show as a dark rim.
constexpr float DIMMEST_GLOW = 0.27F;

// Positions in a sprite run from -1 to 1.
Vec2 sprite_position(int x, int y, int size)
{
    // The half takes the pixel's middle, which keeps sprites symmetric: at size 48 the outermost
    // pixels lie at -0.979 and 0.979.
    return Vec2{x + 0.5F, y + 0.5F} * (2.0F / size) - Vec2{1, 1};
}

// A sprite from heat_at(position), 0 to 1 along the gradient.
Image glowing(const Gradient& colors, int size, auto heat_at)
{
    return make_grid(size, size, [&](int x, int y) {
        const float heat = heat_at(sprite_position(x, y, size));
        return heat < DIMMEST_GLOW ? CLEAR : Pixel{colors(heat)};
    });
}

// 1 at no distance, falling to the dimmest glow at `edge`.
float falloff(float distance, float edge)
{
    // At the edge exactly the dimmest glow remains, so anything further out is cleared; a caller
    // that multiplies the result by 1.3 sees about 8% beyond it. The lower bound on `edge`
    // prevents a division by zero when a flash has shrunk to nothing.
    return 1 - (1 - DIMMEST_GLOW) * std::abs(distance) / std::max(edge, 1e-4F);
}

// 1 along each of the rays, 0 between them.
float spikes(Vec2 at, int rays, float turned)
{
    // The fraction runs from 0 at one ray to 1 at the next. A quarter of the way gives 0.5,
    // squared 0.25, so the rays are narrow.
    return squared(std::abs(2 * fraction((turns_of(at) - turned) * rays) - 1));
}

// Noise that goes once around the centre; `phase` loops.
float around(Vec2 at, int features, float phase, std::uint32_t seed)
{
    return noise({turns_of(at), phase}, {features, 3}, seed);
}

// Fast at first, then coasting.
float burst(float time)
{
    // Half the time already covers 0.875 of the way.
    return 1 - squared(1 - time) * (1 - time);
}

void add_streak(Image& image, Vec2 from, Vec2 to, float width, Color color)
{
    const auto pixel = [&](Vec2 at) { return (at + Vec2{1, 1}) * (image.width / 2.0F); };
    fill(image, stroke({pixel(from), pixel(to)}, width), color);
}

void add_sparks(Image& image, const Gradient& colors, int count, float time, std::uint32_t seed)
{
    for (int spark = 0; spark < count; ++spark) {
        // A spark lives for 0.55 to 1 of the clip, so some burn out before others.
        const float age = time / (0.55F + 0.45F * white_noise(spark, 0, seed));
        if (age >= 1)
            continue;
        // Each spark gets a random direction inside its own slice of the circle, so they neither
        // bunch up nor leave wide gaps.
        const Vec2 end =
            heading((spark + white_noise(spark, 1, seed)) / count) * (0.55F + 0.4F * white_noise(spark, 2, seed));
        // The tail shortens as the spark slows, and is held at the centre so that it cannot stick
        // out on the opposite side.
        const float flown = 1 - squared(1 - age);
        add_streak(image, end * std::max(flown - 0.22F * (1 - age), 0.0F), end * flown, 1.3F,
                   colors(0.95F - 0.55F * age));
    }
}

// A ball of burning gas.
struct Puff {
    Vec3 centre;
    float radius;
    float heat;
};

std::vector<Puff> puffs_at(const Explosion& explosion, float time)
{
    // Starting again from the same seed in each frame yields the same puffs. For that, the random
    // numbers must be drawn even for a puff that has burnt out, or those after it would change.
    Random random(explosion.seed);
    std::vector<Puff> puffs;
    for (int i = 0; i < explosion.puffs; ++i) {
        // A sunflower spiral fills the disc evenly; the inner puffs lie in front, as on a ball.
        constexpr float GOLDEN_TURN = 0.381966F;
        // The root spreads the puffs evenly over the area, since a ring's area grows with its
        // radius.
        const float out = std::sqrt((i + 0.3F) / explosion.puffs);
        const float reach = 0.66F * out * random_between(random, 0.8F, 1.1F);
        const float size = random_between(random, 0.8F, 1.25F) * (0.38F - 0.15F * out);
        const float life = random_between(random, 0.75F, 1.1F);
        const float age = time / life;
        const Vec2 centre = heading(i * GOLDEN_TURN) * (reach * burst(time));
        if (age < 1)
            puffs.push_back({{centre.x, centre.y, 0.25F * (1 - squared(out))},
                             size * (0.45F + 0.55F * burst(age)) * std::sqrt(ease(1, 0.75F, age)),
                             1.25F - 1.15F * age - 0.32F * out});
    }
    return puffs;
}

// Treats the puffs as spheres seen from the front: the pixel takes its heat from whichever surface
// lies nearest to the viewer.
Pixel fireball_pixel(const Explosion& explosion, const std::vector<Puff>& puffs, Vec2 at, float time)
{
    if (dot(at, at) > 1)
        return CLEAR;
    // The turbulence grows with the fireball.
    const Vec2 grain_at = at * (0.5F / (0.45F + 0.55F * burst(time)));
    // The distortion is scaled by burst(), so the ball starts out smooth and becomes ragged as it
    // grows.
    const Vec2 position = at + (warped(grain_at, {7}, 0.06F, explosion.seed) - grain_at) * burst(time);
    // Means that nothing was hit. A puff's centre lies at z of 0 or more, so the front of a sphere
    // that is hit cannot be negative.
    float front = -1;
    float heat = 0;
    for (const Puff& puff : puffs) {
        const Vec2 from_centre = position - Vec2{puff.centre.x, puff.centre.y};
        const float depth_squared = squared(puff.radius) - dot(from_centre, from_centre);
        if (depth_squared <= 0 || puff.centre.z + std::sqrt(depth_squared) < front)
            continue;
        front = puff.centre.z + std::sqrt(depth_squared);
        // The bracket runs from -0.75 at a puff's rim to 0.25 at its middle, so each puff is
        // cooler around the edge.
        heat = puff.heat + 0.5F * (depth_squared / squared(puff.radius) - 0.75F);
    }
    if (front < 0)
        return CLEAR;
    const float grain = fractal_noise(grain_at, {8}, 3, explosion.seed + 1);
    // Eats holes into the ball near the end. At time 0.5 the grain would have to be below -1.14 to
    // clear a pixel; at 0.98 anything below 0.3 goes.
    if (grain + 3 * (0.88F - time) < 0)
        return CLEAR;
    heat += 0.2F * grain;
    // What has burnt out is smoke.
    return {mix(UMBER(0.34F + 0.45F * heat + 0.1F * grain), explosion.colors(heat), ease(0.02F, 0.22F, heat))};
}

// The frames of a clip that plays once, timed at their middles so that neither the first nor the last is empty.
Animation play_once(int frames, auto frame_at)
{
    // Seven frames fall at 1/14, 3/14 ... 13/14.
    return animate(frames, [&](float time) { return frame_at(time + 0.5F / frames); });
}

} // namespace

Animation explode(const Explosion& explosion)
{
    return play_once(explosion.frames, [&](float time) {
        Image image = glowing(explosion.colors, explosion.size, [&](Vec2 at) {
            // The opening flash is full until 0.05 and gone by 0.22, after which the early return
            // skips the noise.
            const float flash = ease(0.22F, 0.05F, time);
            if (flash <= 0)
                return 0.0F;
            const float rays = spikes(at, 19, 0) * (0.22F + 0.25F * around(at, 9, 0, explosion.seed));
            return 1.35F * falloff(length(at), flash * (0.3F + rays));
        });
        add_sparks(image, explosion.colors, explosion.sparks, time, explosion.seed);
        const std::vector<Puff> puffs = puffs_at(explosion, time * 0.95F);
        const auto fireball = [&](int x, int y) {
            return fireball_pixel(explosion, puffs, sprite_position(x, y, explosion.size), time);
        };
        // Drawn last, so the gas covers the flash and the sparks where it is not clear.
        draw(image, make_grid(explosion.size, explosion.size, fireball), 0, 0);
        return image;
    });
}

Animation impact(const Gradient& colors, std::uint32_t seed)
{
    return play_once(7, [&](float time) {
        Image image = glowing(colors, SHOT_SIZE, [&](Vec2 at) {
            const float ragged = around(at, 11, 0.2F * time, seed);
            const float core = 1.25F * falloff(length(at), (0.42F + 0.25F * ragged) * ease(0.7F, 0.15F, time));
            // The hot core shrinks while the ring below runs outwards and thins; the brighter of
            // the two wins at each pixel.
            const float wave =
                falloff(length(at) - 0.72F * burst(time) * (1 + 0.1F * ragged), 0.17F * (1 - time) + 0.06F * ragged);
            return std::max(core, wave * (1.05F - 0.5F * time));
        });
        add_sparks(image, colors, 9, time, seed);
        return image;
    });
}

Animation sparks(const Gradient& colors, std::uint32_t seed)
{
    return play_once(7, [&](float time) {
        Image image = glowing(colors, SHOT_SIZE, [&](Vec2 at) {
            return 1.3F * falloff(length(at), (0.2F + 0.4F * spikes(at, 7, 0.07F)) * ease(1, 0, time));
        });
        add_sparks(image, colors, 18, time, seed);
        return image;
    });
}

Animation hull_sparks(const Gradient& colors)
{
    constexpr int SIZE = 3 * SHOT_SIZE;
    return play_once(7, [&](float time) {
        Image image = glowing(colors, SIZE, [&](Vec2 at) {
            const float edge = 0.12F + 0.4F * squared(spikes(at, 7, 0.07F));
            return 1.3F * falloff(length(at), edge * ease(1, 0.2F, time));
        });
        add_sparks(image, colors, 72, time, 1);
        return image;
    });
}

Animation muzzle_flash(const Gradient& colors)
{
    return play_once(3, [&](float time) {
        return glowing(colors, SHOT_SIZE, [&](Vec2 at) {
            // Every second of the six rays coincides with one of the three, so long and short rays
            // alternate: 0.95 and 0.79 before the fading.
            const float edge = 0.34F + 0.45F * spikes(at, 6, 0.05F * time) + 0.16F * spikes(at, 3, 0.05F * time);
            return 1.25F * falloff(length(at), edge * (1.05F - 0.7F * time));
        });
    });
}

Animation materialisation(const Gradient& colors)
{
    constexpr int MOTES = 22;
    return play_once(14, [&](float time) {
        // Motes spiral in, there is a flash half way through, and a ring runs out.
        const float flash = ease(0.42F, 0, std::abs(time - 0.5F));
        const float after = saturate(2 * time - 1);
        Image image = glowing(colors, FLASH_SIZE, [&](Vec2 at) {
            const float star = falloff(
                length(at), flash * (0.26F + 0.55F * squared(squared(spikes(at, 4, 0))) + 0.16F * spikes(at, 8, 0)));
            // Until half way the width is 0, which makes falloff() strongly negative away from the
            // centre, so the ring stays unseen.
            const float wave = falloff(length(at) - 0.9F * burst(after),
                                       after > 0 ? 0.07F * (1 - after) + 0.03F * around(at, 13, after, 1) : 0);
            return 1.15F * std::max(star, wave * (1 - 0.45F * after));
        });
        for (int mote = 0; mote < MOTES; ++mote) {
            const float start = 0.6F + 0.35F * white_noise(mote, 0, 2);
            // The distance would reach 0 at a time of about 0.56, so at 0.5, when the motes stop
            // being drawn, they are down to 0.19 of their start. The clamp keeps them from coming
            // out again.
            const auto path = [&](float when) {
                return heading(static_cast<float>(mote) / MOTES + 0.35F * when) *
                       (start * saturate(1 - squared(when * 1.8F)));
            };
            if (time < 0.5F)
                add_streak(image, path(time - 0.07F), path(time), 1.6F, colors(0.45F + time));
        }
        return image;
    });
}

Animation energy_ball(const Gradient& colors)
{
    return animate(4, [&](float time) {
        return glowing(colors, SHOT_SIZE, [&](Vec2 at) {
            const float edge = 0.8F + 0.13F * around(at, 12, time, 3);
            // At the edge this is 1.2 - 0.93 = 0.27, the dimmest glow, so the ball ends there. The
            // body of crackling_ball() does the same with 1.15 - 0.88; a change of that limit has
            // to be carried over to both.
            return 1.2F - 0.93F * std::pow(length(at) / edge, 1.3F);
        });
    });
}

Animation crackling_ball(const Gradient& colors, std::uint32_t seed)
{
    return animate(8, [&](float time) {
        return glowing(colors, SHOT_SIZE, [&](Vec2 at) {
            const float body = 1.15F - 0.88F * squared(length(at) / (0.62F + 0.05F * around(at, 7, time, seed)));
            // Arcs follow the lines where the noise passes through 0. Its sampling point walks
            // once around a circle, which closes the loop.
            const float arc = falloff(noise(at * 0.25F + heading(time) * 0.16F, {7}, seed), 0.16F);
            return std::max(body, arc * ease(1.1F, 0.6F, length(at)));
        });
    });
}

Animation vortex(const Gradient& colors)
{
    constexpr int ARMS = 3;
    return animate(8, [&](float time) {
        return glowing(colors, SHOT_SIZE, [&](Vec2 at) {
            // Over a loop the time adds one whole turn to the phase, so the arms end where they
            // began. ARMS must be whole, or a seam would show where the angle wraps.
            const float arm = 0.5F + 0.5F * sine(ARMS * turns_of(at) + 1.5F * length(at) + time);
            return 1.25F * falloff(length(at), 0.5F + 0.42F * arm);
        });
    });
}

Animation twinkling_star(const Gradient& colors, int rays)
{
    return animate(6, [&](float time) {
        return glowing(colors, SHOT_SIZE, [&](Vec2 at) {
            // Over the clip the star turns by one ray's spacing, which looks the same as no turn
            // and lets the clip repeat.
            const float ray = spikes(at, rays, time / rays);
            return 1.3F * falloff(length(at), 0.42F + (0.42F + 0.08F * sine(time)) * ray);
        });
    });
}

} // namespace datagen
