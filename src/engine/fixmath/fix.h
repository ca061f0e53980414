// 16.16 fixed point, the unit of nearly every quantity in the game, with its roots and trigonometry.
// Every result is defined bit for bit: demos and the other machines of a network game rely on it.
#pragma once

#include <cstdint>

using fix = std::int32_t;
using fix64 = std::int64_t;  // 16 fraction bits too; for clocks
using fixang = std::int16_t; // 0x10000 is a full turn, and sums wrap

constexpr fix FIX_ONE = 0x10000;

constexpr fixang QUARTER_TURN = 0x4000;
constexpr fixang HALF_TURN = -0x8000;

// 2.5_fix and 100_fix. Fractions are cut toward zero: 0.1_fix is 6553.
consteval fix operator""_fix(long double value)
{
    return static_cast<fix>(value * FIX_ONE);
}

consteval fix operator""_fix(unsigned long long value)
{
    return static_cast<fix>(value * FIX_ONE);
}

constexpr fix int_to_fix(int value)
{
    return value * FIX_ONE;
}

// Rounds toward minus infinity.
constexpr int fix_to_int(fix value)
{
    return value >> 16;
}

// Rounds to the nearest, halves upward.
constexpr int fix_round(fix value)
{
    return (value + FIX_ONE / 2) >> 16;
}

constexpr float fix_to_float(fix value)
{
    return static_cast<float>(value) / FIX_ONE;
}

// Cuts toward zero, and keeps the low 32 bits of what does not fit.
constexpr fix float_to_fix(double value)
{
    return static_cast<fix>(static_cast<std::int64_t>(value * FIX_ONE));
}

// Unlike std::abs, defined for the most negative value, which it leaves as it is.
constexpr fix fix_abs(fix value)
{
    return value < 0 ? -value : value;
}

// Products and quotients round toward zero.
constexpr fix64 fixmul64(fix a, fix b)
{
    return fix64{a} * b / FIX_ONE;
}

constexpr fix fixmul(fix a, fix b)
{
    return static_cast<fix>(fixmul64(a, b));
}

// Division by zero gives 1, here and in fixmuldiv.
constexpr fix fixdiv(fix a, fix b)
{
    return b == 0 ? 1 : static_cast<fix>(fix64{a} * FIX_ONE / b);
}

constexpr fix fixmuldiv(fix a, fix b, fix c)
{
    return c == 0 ? 1 : static_cast<fix>(fix64{a} * b / c);
}

// An exact sum of products, with 32 fraction bits.
using quadint = std::int64_t;

constexpr void fixmulaccum(quadint& sum, fix a, fix b)
{
    sum += quadint{a} * b;
}

// Rounds toward minus infinity, unlike fixmul.
constexpr fix fixquadadjust(quadint sum)
{
    return static_cast<fix>(sum >> 16);
}

constexpr void fixquadnegate(quadint& sum)
{
    sum = -sum;
}

constexpr int fixdivquadlong(quadint dividend, std::uint32_t divisor)
{
    return static_cast<int>(dividend / quadint{divisor});
}

// Exact for perfect squares; other roots round up or down as the iteration happens to end. 0 for negative numbers.
int long_sqrt(int a);
int quad_sqrt(quadint n);

inline fix fix_sqrt(fix a)
{
    return (long_sqrt(a) & 0xFFFF) << 8;
}

struct SinCos {
    fix sin = 0;
    fix cos = 0;

    bool operator==(const SinCos&) const = default;
};

SinCos fix_sincos(fixang angle);
SinCos fix_fastsincos(fixang angle); // in 256 steps a turn, without interpolation

// Arguments beyond 1.0 count as 1.0.
fixang fix_asin(fix value);
fixang fix_acos(fix value);

// Mind the order: the cosine comes first.
fixang fix_atan2(fix cos, fix sin);
