/*
 * Derives repeatable values from hashed integer coordinates and builds tiling noise on them.
 * Lattice coordinates are wrapped by the frequency before hashing, so what lies past one edge of
 * the tile matches what lies at the other. Equal arguments give equal results, as no state is kept
 * here; only random_between draws on a generator, which the caller passes in.
 */
#include "datagen/paint/noise.h"

#include <array>

namespace datagen {
namespace {

std::uint32_t hash(int x, int y, std::uint32_t seed)
{
    return scramble(static_cast<std::uint32_t>(x) * 0x8da6b343U + static_cast<std::uint32_t>(y) * 0xd8163841U +
                    seed * 0xcb1ab31fU + 1);
}

// Two values from -1 to 1.
Vec2 signed_pair(std::uint32_t bits)
{
    return point(static_cast<int>(bits & 0xffff), static_cast<int>(bits >> 16)) * (1 / 32768.0F) - Vec2{1, 1};
}

float unit_float(std::uint32_t bits)
{
    // Keeps the top 24 bits, as many as a float holds exactly, so rounding cannot lift the result
    // to 1.
    return static_cast<float>(bits >> 8) / (1 << 24);
}

} // namespace

float white_noise(int x, int y, std::uint32_t seed)
{
    return unit_float(hash(x, y, seed));
}

float random_between(Random& random, float low, float high)
{
    return mix(low, high, unit_float(random.next()));
}

float noise(Vec2 position, Frequency frequency, std::uint32_t seed)
{
    // Without a shift of its own, every noise would be 0 along the same lattice.
    const Vec2 scaled = Vec2{position.x * frequency.across, position.y * frequency.down} + signed_pair(scramble(seed));
    const Vec2 within{fraction(scaled.x), fraction(scaled.y)};
    const int left = wrap(floor_int(scaled.x), frequency.across);
    const int top = wrap(floor_int(scaled.y), frequency.down);
    const int right = left + 1 == frequency.across ? 0 : left + 1;
    const int bottom = top + 1 == frequency.down ? 0 : top + 1;
    // Each corner has a random gradient, whose slope is 0 at the corner itself. Blending the four
    // with eased weights hides the lattice lines.
    const auto slope = [&](int x, int y, Vec2 corner) { return dot(signed_pair(hash(x, y, seed)), within - corner); };
    const float across = ease(0, 1, within.x);
    const float upper = mix(slope(left, top, {0, 0}), slope(right, top, {1, 0}), across);
    const float lower = mix(slope(left, bottom, {0, 1}), slope(right, bottom, {1, 1}), across);
    return 2 * mix(upper, lower, ease(0, 1, within.y));
}

float fractal_noise(Vec2 position, Frequency frequency, int octaves, std::uint32_t seed)
{
    float sum = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        const Frequency finer{frequency.across << octave, frequency.down << octave};
        // The factor 31 keeps the octaves of neighbouring seeds apart: those of seed 1 start at
        // 31, those of seed 2 at 62.
        sum += noise(position, finer, seed * 31 + octave) / (1 << octave);
    }
    return sum * 0.85F;
}

Vec2 warped(Vec2 position, Frequency frequency, float amount, std::uint32_t seed)
{
    // The shift itself repeats with the tile, so noise read at the warped position still tiles.
    return position + Vec2{noise(position, frequency, ~seed), noise(position, frequency, ~seed - 1)} * amount;
}

NoiseCell cell_noise(Vec2 position, Frequency frequency, float jitter, std::uint32_t seed)
{
    const Vec2 scaled{position.x * frequency.across, position.y * frequency.down};
    std::array<NoiseCell, 9> around;
    auto next = around.begin();
    for (int row = floor_int(scaled.y) - 1; row <= floor_int(scaled.y) + 1; ++row) {
        // Every other row moves half a cell. The parity is that of the unwrapped row, so an odd
        // count down would break the pattern where the tile repeats.
        const float stagger = row % 2 == 0 ? 0 : 0.5F;
        const int middle = floor_int(scaled.x - stagger);
        for (int column = middle - 1; column <= middle + 1; ++column) {
            const std::uint32_t id = hash(wrap(column, frequency.across), wrap(row, frequency.down), seed);
            // With a jitter of up to 1 a centre strays at most 0.42 along each axis, so it stays
            // within its own square.
            const Vec2 centre = point(column, row) + Vec2{0.5F + stagger, 0.5F} + signed_pair(id) * (0.42F * jitter);
            *next++ = {.offset = scaled - centre, .id = id};
        }
    }
    std::iter_swap(around.begin(), std::ranges::min_element(around, {}, [](const NoiseCell& cell) {
                       return dot(cell.offset, cell.offset);
                   }));
    NoiseCell own = around.front();
    own.border = 1;
    for (std::size_t i = 1; i < around.size(); ++i) {
        const Vec2 between = around[i].offset - own.offset;
        // This is the distance to the line midway between the two centres. With centres 1 apart
        // and the point between them, 0.3 from its own, it is (0.49 - 0.09) / 2 = 0.2.
        own.border = std::min(own.border, dot(around[i].offset + own.offset, between) / (2 * length(between)));
    }
    return own;
}

} // namespace datagen
