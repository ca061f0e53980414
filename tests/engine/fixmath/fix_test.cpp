/*
 * Pins down the rounding, overflow and saturation of the 16.16 fixed-point arithmetic, and the
 * sequence of the random numbers. Most expectations are exact raw values, since a result one unit
 * away would count as different; sweeps over many sizes and angles then compare roots, sines and
 * arctangents with floating point.
 */
#include "engine/fixmath/fix.h"
#include "engine/fixmath/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(Fix, ProductsAndQuotientsCutTowardZeroButSumsOfProductsRoundDown)
{
    EXPECT_EQ(fixmul(-1, 1), 0);
    EXPECT_EQ(fixmul(-0x18000, 0x18000), -0x24000);
    // The product wraps to 16 whole bits: 90000 - 65536 leaves 24464. fixmul64 keeps it whole.
    EXPECT_EQ(fixmul(300_fix, 300_fix), 90000 % 65536 * FIX_ONE);
    EXPECT_EQ(fixmul64(300_fix, 300_fix), fix64{90000} * FIX_ONE);
    EXPECT_EQ(fixdiv(-1_fix, 3_fix), -0x5555);
    EXPECT_EQ(fixmuldiv(-30000_fix, 30000_fix, 30000_fix), -30000_fix);

    // One raw unit squared is 1/65536 of a unit. Negated and shifted down it becomes -1, where
    // fixmul above gives 0.
    quadint sum = 0;
    fixmulaccum(sum, 1, 1);
    fixquadnegate(sum);
    EXPECT_EQ(fixquadadjust(sum), -1);
    // The divisor counts as unsigned: 0xC0000000 is 3 * 2^30 and goes four times into 12 * 2^30.
    EXPECT_EQ(fixdivquadlong(-0x300000000, 0xC0000000), -4);
}

TEST(Fix, DivisionByZeroGivesOne)
{
    EXPECT_EQ(fixdiv(5_fix, 0), 1);
    EXPECT_EQ(fixmuldiv(5_fix, 5_fix, 0), 1);
}

TEST(Fix, RootsRoundAsOtherMachinesExpect)
{
    // The roots are not monotonic: 7 gives 3 but 8 gives 2. These exact values matter, not the
    // nearest whole root.
    for (const auto& [number, root] :
         {std::pair{-4, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 1}, {7, 3}, {8, 2}, {10, 3}, {INT32_MAX, 46341}})
        EXPECT_EQ(long_sqrt(number), root) << number;
    EXPECT_EQ(fix_sqrt(4_fix), 2_fix);
    EXPECT_EQ(quad_sqrt(-1), 0);
    // The argument has 32 fraction bits and the root 16, so 25 gives 5 without a further shift.
    EXPECT_EQ(quad_sqrt(quadint{25} << 32), 5_fix);
    EXPECT_EQ(quad_sqrt(quadint{2} << 32), 92682);
    EXPECT_EQ(quad_sqrt(quadint{1} << 31), 46341);
}

TEST(Fix, RootsOfEverySizeAreWithinTwoOfTheTruth)
{
    for (quadint n = 1; n < quadint{1} << 61; n += n / 500 + 1)
        ASSERT_NEAR(quad_sqrt(n), std::sqrt(static_cast<double>(n)), 2.0) << n;
    // 46340 is the largest whole number whose square fits in 32 signed bits.
    for (int root = 1; root <= 46340; ++root)
        ASSERT_EQ(long_sqrt(root * root), root);
}

TEST(Fix, SinesComeFromTheTableAndAreInterpolatedDownward)
{
    EXPECT_EQ(fix_sincos(0), (SinCos{0, FIX_ONE}));
    EXPECT_EQ(fix_sincos(QUARTER_TURN), (SinCos{FIX_ONE, 0}));
    EXPECT_EQ(fix_sincos(HALF_TURN), (SinCos{0, -FIX_ONE}));
    // Half way to the second entries, 402 and 16379.
    EXPECT_EQ(fix_sincos(0x80), (SinCos{201 * 4, 16381 * 4}));
    // The quick version drops the low byte, so 0x1FF uses entry 1 as it stands.
    EXPECT_EQ(fix_fastsincos(0x1FF), (SinCos{402 * 4, 16379 * 4}));

    for (int step = 0; step < 256; ++step) {
        const double radians = step * std::numbers::pi / 128;
        // A shift by 8 lands on a table entry, so no interpolation blurs the comparison. Entries
        // have 14 fraction bits, hence the 16384 and the 4.
        const SinCos result = fix_sincos(static_cast<fixang>(step << 8));
        ASSERT_EQ(result.sin, std::lround(std::sin(radians) * 16384) * 4);
        ASSERT_EQ(result.cos, std::lround(std::cos(radians) * 16384) * 4);
    }
}

TEST(Fix, InverseFunctionsCoverEveryQuadrantAndSaturate)
{
    // A twelfth of a turn, 65536 / 12, cut to a whole number.
    EXPECT_EQ(fix_asin(0.5_fix), 5461);
    EXPECT_EQ(fix_acos(-0.5_fix), 21845);
    EXPECT_EQ(fix_asin(INT32_MIN), -QUARTER_TURN);
    EXPECT_EQ(fix_acos(3_fix), 0);
    EXPECT_EQ(fix_acos(-1_fix), HALF_TURN);
    EXPECT_EQ(fix_atan2(0, 0), 0);
    // The cosine comes first and the sine second.
    EXPECT_EQ(fix_atan2(0, FIX_ONE), QUARTER_TURN);
    EXPECT_EQ(fix_atan2(-FIX_ONE, 0), HALF_TURN);

    for (int angle = -0x8000; angle < 0x8000; angle += 97) {
        const double radians = angle * std::numbers::pi / 0x8000;
        const fixang found = fix_atan2(float_to_fix(900 * std::cos(radians)), float_to_fix(900 * std::sin(radians)));
        // The cast wraps the difference, so answers on either side of the half turn still count as
        // close.
        ASSERT_NEAR(static_cast<fixang>(found - angle), 0, 2) << angle;
    }
}

TEST(Random, RepeatsItsSequenceFromASeed)
{
    d_srand(0);
    for (const int expected : {0, 21468, 9988, 22117, 3498})
        EXPECT_EQ(d_rand(), expected);
}
