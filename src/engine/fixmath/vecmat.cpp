/*
 * Scales vectors, measures angles and converts orientations between matrices, angles and
 * quaternions, without shared state. vm_vector_2_matrix normalizes the forward direction, tries
 * one completing helper if it has a hint, and falls back on the bankless one. The conversions to
 * angles and quaternions invert the formulas of the opposite conversions, so the signs in each
 * pair have to change together.
 */
#include "engine/fixmath/vecmat.h"

#include <array>

namespace {

// Brings an edge to between 15 and 18 significant bits, so that a cross product neither overflows nor vanishes.
vms_vector scaled_for_product(const vms_vector& v)
{
    // The OR has the same top bit as the largest magnitude, so one shift serves all three
    // components and keeps the direction. An edge of 100.0 along one axis, 6553600, shifts by 4
    // and then 2 to 102400.
    auto bits = static_cast<std::uint32_t>(fix_abs(v.x) | fix_abs(v.y) | fix_abs(v.z));
    // Zero would never reach the lower bound, and the loops below would not end.
    if (bits == 0)
        return v;

    int shift = 0;
    if (bits >= 1U << 18) {
        for (; bits >= 1U << 20; bits >>= 4)
            shift += 4;
        for (; bits >= 1U << 18; bits >>= 2)
            shift += 2;
        return {v.x >> shift, v.y >> shift, v.z >> shift};
    }
    for (; bits < 1U << 12; bits <<= 4)
        shift += 4;
    for (; bits < 1U << 15; bits <<= 2)
        shift += 2;
    const int factor = 1 << shift;
    return {v.x * factor, v.y * factor, v.z * factor};
}

// These two complete a matrix from its fvec, and fail when the hint is zero or parallel to that.
bool complete_from_up(vms_matrix& m, vms_vector up)
{
    if (vm_vec_normalize(up) == 0)
        return false;
    m.rvec = vm_vec_crossprod(up, m.fvec);
    // The product's length is the sine of the angle between up and fvec, so it needs normalizing.
    // The next product joins two perpendicular unit vectors and does not.
    if (vm_vec_normalize(m.rvec) == 0)
        return false;
    m.uvec = vm_vec_crossprod(m.fvec, m.rvec);
    return true;
}

bool complete_from_right(vms_matrix& m, vms_vector right)
{
    if (vm_vec_normalize(right) == 0)
        return false;
    m.uvec = vm_vec_crossprod(m.fvec, right);
    if (vm_vec_normalize(m.uvec) == 0)
        return false;
    m.rvec = vm_vec_crossprod(m.uvec, m.fvec);
    return true;
}

void complete_without_bank(vms_matrix& m)
{
    // Straight up or down there is no horizontal part to take rvec from, so world +x serves
    // instead.
    if (m.fvec.x == 0 && m.fvec.z == 0) {
        m.rvec = {FIX_ONE, 0, 0};
        m.uvec = {0, 0, m.fvec.y < 0 ? FIX_ONE : -FIX_ONE};
        return;
    }
    m.rvec = vm_vec_normalized({m.fvec.z, 0, -m.fvec.x});
    m.uvec = vm_vec_crossprod(m.fvec, m.rvec);
}

// In the order w, x, y, z. The largest component comes from a root and the others are divided by it.
std::array<fix, 4> quaternion_components(const vms_matrix& m)
{
    const auto& [r, u, f] = m;
    // In each branch s is four times the chosen component: for the identity the root is 2.0, s is
    // 4.0 and w is 1.0. For a rotation the root is at least about 1.0, which keeps the divisor
    // away from zero.
    if (r.x + u.y + f.z > 0) {
        const fix s = 2 * fix_sqrt(FIX_ONE + r.x + u.y + f.z);
        return {s / 4, fixdiv(f.y - u.z, s), fixdiv(r.z - f.x, s), fixdiv(u.x - r.y, s)};
    }
    if (r.x > f.z && r.x > u.y) {
        const fix s = 2 * fix_sqrt(FIX_ONE + r.x - u.y - f.z);
        return {fixdiv(f.y - u.z, s), s / 4, fixdiv(u.x + r.y, s), fixdiv(f.x + r.z, s)};
    }
    if (u.y > f.z) {
        const fix s = 2 * fix_sqrt(FIX_ONE + u.y - r.x - f.z);
        return {fixdiv(r.z - f.x, s), fixdiv(u.x + r.y, s), s / 4, fixdiv(f.y + u.z, s)};
    }
    const fix s = 2 * fix_sqrt(FIX_ONE + f.z - r.x - u.y);
    return {fixdiv(u.x - r.y, s), fixdiv(f.x + r.z, s), fixdiv(f.y + u.z, s), s / 4};
}

} // namespace

void vm_vec_scale2(vms_vector& v, fix n, fix d)
{
    if (d == 0)
        return;
    const double ratio = static_cast<float>(static_cast<double>(n) / d);
    const auto scaled = [ratio](fix value) { return float_to_fix(static_cast<double>(value) / FIX_ONE * ratio); };
    v = {scaled(v.x), scaled(v.y), scaled(v.z)};
}

vms_vector vm_vec_perp(const vms_vector& p0, const vms_vector& p1, const vms_vector& p2)
{
    return vm_vec_crossprod(scaled_for_product(vm_vec_sub(p1, p0)), scaled_for_product(vm_vec_sub(p2, p1)));
}

fixang vm_vec_delta_ang_norm(const vms_vector& a, const vms_vector& b, const vms_vector* fvec)
{
    const fixang angle = fix_acos(vm_vec_dotprod(a, b));
    // The arccosine carries no sign, so the cross product supplies it: from +z to +x it points
    // along +y, which counts as positive for an fvec of +y.
    const bool backward = fvec != nullptr && vm_vec_dotprod(vm_vec_crossprod(a, b), *fvec) < 0;
    return static_cast<fixang>(backward ? -angle : angle);
}

fixang vm_vec_delta_ang(const vms_vector& a, const vms_vector& b, const vms_vector* fvec)
{
    return vm_vec_delta_ang_norm(vm_vec_normalized(a), vm_vec_normalized(b), fvec);
}

// Positive pitch lowers fvec, positive bank raises rvec, and positive heading swings fvec from +z
// toward +x.
vms_matrix vm_angles_2_matrix(const vms_angvec& angles)
{
    const auto [sp, cp] = fix_sincos(angles.p);
    const auto [sb, cb] = fix_sincos(angles.b);
    const auto [sh, ch] = fix_sincos(angles.h);
    const fix sbsh = fixmul(sb, sh);
    const fix cbch = fixmul(cb, ch);
    const fix cbsh = fixmul(cb, sh);
    const fix sbch = fixmul(sb, ch);
    return {{cbch + fixmul(sp, sbsh), fixmul(sb, cp), fixmul(sp, sbch) - cbsh},
            {fixmul(sp, cbsh) - sbch, fixmul(cb, cp), sbsh + fixmul(sp, cbch)},
            {fixmul(sh, cp), -sp, fixmul(ch, cp)}};
}

void vm_vector_2_matrix(vms_matrix& dest, const vms_vector& fvec, const vms_vector* uvec, const vms_vector* rvec)
{
    // Built aside, since the arguments are often rows of dest.
    vms_matrix m = dest;
    if (vm_vec_copy_normalize(m.fvec, fvec) == 0)
        return;
    // A given uvec rules out rvec even when it fails. Whatever a failed helper leaves in rvec and
    // uvec is overwritten by complete_without_bank.
    const bool hinted = uvec != nullptr ? complete_from_up(m, *uvec) : rvec != nullptr && complete_from_right(m, *rvec);
    if (!hinted)
        complete_without_bank(m);
    dest = m;
}

vms_angvec vm_extract_angles_matrix(const vms_matrix& m)
{
    vms_angvec angles;
    angles.h = fix_atan2(m.fvec.z, m.fvec.x);

    const auto [sh, ch] = fix_sincos(angles.h);
    // fvec.z is cos p times cos h and fvec.x is cos p times sin h. Dividing by the larger factor,
    // at least about 0.7, avoids a zero divisor.
    const fix cosp = fix_abs(ch) >= fix_abs(sh) ? fixdiv(m.fvec.z, ch) : fixdiv(m.fvec.x, sh);
    angles.p = fix_atan2(cosp, -m.fvec.y);
    // Looking straight up or down, bank and heading turn about the same axis, so bank stays 0.
    if (cosp != 0)
        angles.b = fix_atan2(fixdiv(m.uvec.y, cosp), fixdiv(m.rvec.y, cosp));
    return angles;
}

void vm_extract_angles_vector(vms_angvec& dest, const vms_vector& v)
{
    vms_vector unit;
    if (vm_vec_copy_normalize(unit, v) != 0)
        dest = {fix_asin(-unit.y), 0, fix_atan2(unit.z, unit.x)};
}

vms_quaternion vms_quaternion_from_matrix(const vms_matrix& m)
{
    std::array<fix, 4> q = quaternion_components(m);

    // A component of 1.0 can only be stored as -1.0. The negated quaternion is the same orientation.
    const bool wraps = std::any_of(q.begin(), q.end(), [](fix component) { return component >= FIX_ONE; });
    // For the identity w is 65536, which halves to 32768, one too many for 16 bits; negated, it
    // packs as -32768. The max holds back components that rounding has pushed past 1.0.
    const auto packed = [wraps](fix component) {
        return static_cast<std::int16_t>(std::max(wraps ? -component : component, -FIX_ONE) / 2);
    };
    return {packed(q[0]), packed(q[1]), packed(q[2]), packed(q[3])};
}

vms_matrix vms_matrix_from_quaternion(const vms_quaternion& q)
{
    const fix w = q.w * 2;
    const fix x = q.x * 2;
    const fix y = q.y * 2;
    const fix z = q.z * 2;
    const fix ww = fixmul(w, w);
    const fix xx = fixmul(x, x);
    const fix yy = fixmul(y, y);
    const fix zz = fixmul(z, z);
    const fix xy = fixmul(x, y);
    const fix xz = fixmul(x, z);
    const fix yz = fixmul(y, z);
    const fix xw = fixmul(x, w);
    const fix yw = fixmul(y, w);
    const fix zw = fixmul(z, w);
    // Dividing by the squared length makes up for precision lost in packing. An all-zero
    // quaternion gives a zero matrix.
    const fix k = fixdiv(FIX_ONE, ww + xx + yy + zz);
    return {vm_vec_copy_scale({xx + ww - yy - zz, 2 * (xy - zw), 2 * (xz + yw)}, k),
            vm_vec_copy_scale({2 * (xy + zw), yy + ww - xx - zz, 2 * (yz - xw)}, k),
            vm_vec_copy_scale({2 * (xz - yw), 2 * (yz + xw), ww + zz - xx - yy}, k)};
}
