/*
 * Integer square roots and table-driven trigonometry for fixed-point numbers. The roots take a
 * first guess from a byte table and refine it by averaging it with the quotient; the angle
 * functions read sine, arcsine and arccosine tables, mostly interpolating between neighbours.
 */
#include "engine/fixmath/fix.h"

#include "engine/fixmath/trig_tables.h"

#include <array>
#include <bit>
#include <cmath>

namespace {

// The integer root of each byte, but never 0: the first guess is divided by.
constexpr std::array<std::uint8_t, 256> guess_table = [] {
    std::array<std::uint8_t, 256> table{};
    int root = 1;
    for (int i = 0; i < 256; ++i) {
        // One step per entry is enough, as squares lie further apart than that: the root becomes 2
        // at 4, 3 at 9 and 15 at 225.
        if ((root + 1) * (root + 1) <= i)
            ++root;
        table[i] = root;
    }
    return table;
}();

// 0 for the lowest byte, and for no bits at all.
int highest_byte(std::uint32_t value)
{
    return (static_cast<int>(std::bit_width(value | 1)) - 1) / 8;
}

// Bits 8 to 15 of the position choose the entry, bits 0 to 7 the share of the next one.
template <typename Table>
int interpolate(const Table& table, int position, int first_entry = 0)
{
    // Reads up to entry first_entry + 256, so a table needs 257 entries, and sincos_table 321
    // because of the cosine's offset.
    const int i = ((position >> 8) & 0xFF) + first_entry;
    return table[i] + (((table[i + 1] - table[i]) * (position & 0xFF)) >> 8);
}

constexpr int COSINE_OFFSET = 64; // a quarter turn of sincos_table
constexpr int TABLE_TO_FIX = 4;

} // namespace

int long_sqrt(int a)
{
    if (a <= 0)
        return 0;

    const int shift = 4 * highest_byte(a);
    int root = guess_table[(a >> shift) & 0xFF] << shift;
    root = (a / root + root) / 2;
    root = (a / root + root) / 2;

    for (;;) {
        const int old = root;
        const int quotient = a / root;
        if (quotient == root)
            return root;
        root = (quotient + root) / 2;
        // A root that has settled goes up by one if a remainder is left: 14 stays at 3 with a
        // quotient of 4 and gives 4. 10 returned 3 above, as its quotient is 3 too.
        if (root == quotient || root == old)
            return a % root == 0 ? root : root + 1;
    }
}

int quad_sqrt(quadint n)
{
    if (n < 0)
        return 0;
    if (n <= INT32_MAX)
        return long_sqrt(static_cast<int>(n)) & 0xFFFF;

    const auto divided_by = [n](std::uint32_t root) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(n) / root);
    };
    const auto high = static_cast<std::uint32_t>(n >> 32);
    const int byte = highest_byte(high);
    // For n = 2^40 the high half is 0x100, so the byte is 1, the entry 1 and the guess 1 << 20,
    // already the root.
    std::uint32_t root = std::uint32_t{guess_table[high >> (8 * byte)]} << (16 + 4 * byte);
    for (int i = 0; i < 3; ++i)
        root = divided_by(root) / 2 + root / 2;

    for (;;) {
        const std::uint32_t old = root;
        const std::uint32_t quotient = divided_by(root);
        if (quotient == root)
            return static_cast<int>(root);
        // Both are halved before they are added, since the sum of two large roots would not fit in
        // 32 bits.
        root = root / 2 + quotient / 2;
        if (root == quotient || root == old)
            break;
    }

    // Root times quotient gives n back only if the division left no remainder; otherwise the root
    // is rounded up.
    quadint product = 0;
    fixmulaccum(product, static_cast<fix>(root), static_cast<fix>(divided_by(root)));
    return static_cast<int>(product == n ? root : root + 1);
}

SinCos fix_sincos(fixang angle)
{
    return {interpolate(sincos_table, angle) * TABLE_TO_FIX,
            interpolate(sincos_table, angle, COSINE_OFFSET) * TABLE_TO_FIX};
}

SinCos fix_fastsincos(fixang angle)
{
    const int i = (angle >> 8) & 0xFF;
    return {sincos_table[i] * TABLE_TO_FIX, sincos_table[i + COSINE_OFFSET] * TABLE_TO_FIX};
}

fixang fix_asin(fix value)
{
    // Values at or beyond either end skip the table and give a full quarter turn.
    const bool in_range = value > -FIX_ONE && value < FIX_ONE;
    const int angle = in_range ? interpolate(asin_table, fix_abs(value)) : QUARTER_TURN;
    return static_cast<fixang>(value < 0 ? -angle : angle);
}

fixang fix_acos(fix value)
{
    const bool in_range = value > -FIX_ONE && value < FIX_ONE;
    const int angle = in_range ? interpolate(acos_table, fix_abs(value)) : 0;
    return static_cast<fixang>(value < 0 ? HALF_TURN - angle : angle);
}

// Takes the cosine first, unlike std::atan2, and gives 0 when both are 0. Only the ratio of the
// two matters, since they are divided by their length.
fixang fix_atan2(fix cos, fix sin)
{
    const long double x = cos;
    const long double y = sin;
    const long double length = std::sqrt(x * x + y * y);
    if (length == 0)
        return 0;

    // The smaller component is looked up, where the tables are at their flattest.
    if (std::abs(y) < std::abs(x)) {
        const fixang angle = fix_asin(static_cast<fix>(y / length * FIX_ONE));
        return static_cast<fixang>(cos < 0 ? HALF_TURN - angle : angle);
    }
    const fixang angle = fix_acos(static_cast<fix>(x / length * FIX_ONE));
    // The arccosine covers only half a turn, so the sign of the sine picks the side.
    return static_cast<fixang>(sin < 0 ? -angle : angle);
}
