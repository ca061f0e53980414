/*
 * Checks vectors, matrices, angles and quaternions against hand-worked results, with x to the
 * right, y up and z forward. A matrix lists its right, up and forward axes in that order. Exact
 * comparison is used where rounding is part of the contract, and a small tolerance where a value
 * has passed through a conversion and back.
 */
#include "engine/fixmath/vecmat.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

constexpr vms_vector RIGHT{FIX_ONE, 0, 0};
constexpr vms_vector UP{0, FIX_ONE, 0};
constexpr vms_vector FORWARD{0, 0, FIX_ONE};

// The farthest that an axis of one matrix lies from the same axis of the other, so one bad axis is
// enough to fail a comparison.
fix difference(const vms_matrix& a, const vms_matrix& b)
{
    return std::max({vm_vec_dist(a.rvec, b.rvec), vm_vec_dist(a.uvec, b.uvec), vm_vec_dist(a.fvec, b.fvec)});
}

vms_angvec angles(int pitch, int bank, int heading)
{
    return {static_cast<fixang>(pitch), static_cast<fixang>(bank), static_cast<fixang>(heading)};
}

TEST(Vector, LengthsAreExactOrQuick)
{
    EXPECT_EQ(vm_vec_mag({3_fix, -4_fix, 0}), 5_fix);
    // Both quick lengths are the largest side plus 3/8 of the middle one and 3/16 of the smallest:
    // 4 + 1.125, and 32 + 6 + 3.
    EXPECT_EQ(vm_vec_mag_quick({3_fix, -4_fix, 0}), 5.125_fix);
    EXPECT_EQ(vm_vec_mag_quick({-16_fix, 32_fix, 16_fix}), 41_fix);
    // The true length is about 1.7 times the largest fix, which cannot be held; the result is 0.
    EXPECT_EQ(vm_vec_mag({INT32_MAX, INT32_MAX, INT32_MAX}), 0);
}

TEST(Vector, NormalisingNothingLeavesTheDestinationAlone)
{
    // Starts as something other than zero, so that a write by the failed call would show.
    vms_vector v = RIGHT;
    EXPECT_EQ(vm_vec_copy_normalize(v, vmd_zero_vector), 0);
    EXPECT_EQ(v, RIGHT);
    EXPECT_EQ(vm_vec_copy_normalize(v, {0, 5_fix, 0}), 5_fix);
    EXPECT_EQ(v, UP);
    EXPECT_EQ(vm_vec_normalized_dir(UP, UP).dir, vmd_zero_vector);
}

TEST(Vector, EachOperationRoundsItsOwnWay)
{
    // Dot and cross products round down, so a product of -1/65536 of a unit becomes -1. The
    // average and the scaling below cut toward zero: -3 / 2 gives -1, and -7 / 4 gives -1.
    EXPECT_EQ(vm_vec_dotprod({-1, 0, 0}, {1, 0, 0}), -1);
    EXPECT_EQ(vm_vec_crossprod({0, 0, 1}, {0, 1, 0}), (vms_vector{-1, 0, 0}));
    EXPECT_EQ(vm_vec_avg({-3, 3, 0}, {}), (vms_vector{-1, 1, 0}));

    vms_vector v{9_fix, -7, 0};
    vm_vec_scale2(v, 1_fix, 4_fix);
    EXPECT_EQ(v, (vms_vector{2.25_fix, -1, 0}));
}

TEST(Vector, TinyAndHugeTrianglesHaveANormal)
{
    // The sizes run from one where the product of two sides vanishes in 16 fraction bits to one
    // where it overflows a fix.
    for (const fix size : {1, 0x7FFF, 20_fix, 20000_fix})
        EXPECT_NEAR(vm_vec_normal({}, {size, 0, 0}, {size, size, 0}).z, FIX_ONE, 4) << size;
    // The plain cross product would be 16 raw units long; it comes back scaled up to 1.0.
    EXPECT_EQ(vm_vec_perp({}, {1, 0, 0}, {1, 16_fix, 0}), (vms_vector{0, 0, FIX_ONE}));
}

TEST(Vector, TheAngleBetweenTwoIsSignedOnlyAroundAnAxis)
{
    EXPECT_EQ(vm_vec_delta_ang({0, 7_fix, 0}, RIGHT), QUARTER_TURN);
    // Up crossed with right points backward, against the axis given, hence the minus sign. Without
    // an axis the angle is not negative.
    EXPECT_EQ(vm_vec_delta_ang_norm(UP, RIGHT, &FORWARD), -QUARTER_TURN);
    EXPECT_EQ(vm_vec_delta_ang_norm(UP, vm_vec_negated(UP)), HALF_TURN);
}

TEST(Matrix, TurnsAreAboutTheObjectsOwnAxes)
{
    const vms_matrix facing_right = vm_angles_2_matrix(angles(0, 0, QUARTER_TURN));
    EXPECT_EQ(facing_right, (vms_matrix{vm_vec_negated(FORWARD), UP, RIGHT}));
    // Rotating expresses a vector in the matrix's own axes: what lies to the world's right is
    // straight ahead of this object.
    EXPECT_EQ(vm_vec_rotate(RIGHT, facing_right), FORWARD);

    // The dive turns about the object's own right axis and ends nose down. About the world's x
    // axis it would have left the nose pointing right.
    const vms_matrix then_diving = vm_matrix_x_matrix(facing_right, vm_angles_2_matrix(angles(QUARTER_TURN, 0, 0)));
    EXPECT_EQ(then_diving, (vms_matrix{vm_vec_negated(FORWARD), RIGHT, vm_vec_negated(UP)}));
}

TEST(Matrix, ADirectionGivesAnOrientationWhateverTheHint)
{
    const vms_vector down = vm_vec_negated(UP);
    vms_matrix m;
    vm_vector_2_matrix(m, down);
    EXPECT_EQ(m, (vms_matrix{RIGHT, FORWARD, down}));
    // The up hint is parallel to the direction and cannot be used. The right hint is not tried
    // instead: the result has the same right axis as with no hint.
    vm_vector_2_matrix(m, UP, &UP, &FORWARD);
    EXPECT_EQ(m, (vms_matrix{RIGHT, vm_vec_negated(FORWARD), UP}));
    vm_vector_2_matrix(m, {0, 0, 9_fix}, &RIGHT);
    EXPECT_EQ(m, (vms_matrix{down, RIGHT, FORWARD}));
    vm_vector_2_matrix(m, FORWARD, nullptr, &RIGHT);
    EXPECT_EQ(m, vmd_identity_matrix);
    vm_vector_2_matrix(m, vmd_zero_vector);
    EXPECT_EQ(m, vmd_identity_matrix);
}

TEST(Matrix, AnglesComeBackOut)
{
    // Pitches stay within a quarter turn; beyond it another set of angles describes the same
    // orientation, and the comparison would fail.
    for (const vms_angvec& original : {angles(0x1000, 0x2000, 0x3000), angles(-0x3000, 0x7000, -0x6000)}) {
        const vms_angvec found = vm_extract_angles_matrix(vm_angles_2_matrix(original));
        EXPECT_NEAR(found.p, original.p, 8);
        EXPECT_NEAR(found.b, original.b, 8);
        EXPECT_NEAR(found.h, original.h, 8);
    }
    // Odd starting values show that bank and heading are overwritten with 0 as well.
    vms_angvec of_direction = angles(1, 2, 3);
    vm_extract_angles_vector(of_direction, UP);
    EXPECT_EQ(of_direction, angles(-QUARTER_TURN, 0, 0));
}

TEST(Quaternion, TheIdentityPacksAsMinusOne)
{
    // 1.0 would be 32768, one more than 16 signed bits hold, so it wraps to -1.0. A quaternion and
    // its negative are the same rotation, so the identity still comes back.
    EXPECT_EQ(vms_quaternion_from_matrix(vmd_identity_matrix), (vms_quaternion{-32768, 0, 0, 0}));
    EXPECT_EQ(vms_matrix_from_quaternion({-32768, 0, 0, 0}), vmd_identity_matrix);
}

// Near the identity and the half turns one component reaches 1.0, and must not mirror the rotation as it wraps.
TEST(Quaternion, EveryOrientationSurvivesPacking)
{
    // 8 pitches, 8 banks and 256 headings make 16384 orientations, among them the quarter and half
    // turns.
    for (int pitch = 0; pitch < 0x10000; pitch += 0x2000)
        for (int bank = 0; bank < 0x10000; bank += 0x2000)
            for (int heading = 0; heading < 0x10000; heading += 0x100) {
                const vms_matrix m = vm_angles_2_matrix(angles(pitch, bank, heading));
                ASSERT_LT(difference(vms_matrix_from_quaternion(vms_quaternion_from_matrix(m)), m), 0.01_fix)
                    << angles(pitch, bank, heading);
            }
}

} // namespace
