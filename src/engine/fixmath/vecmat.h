// Vectors, orientations and angles in fixed point. The identity looks along +z, with +y up and +x to the right.
// Functions return their result; those that change their first argument take it by plain reference.
#pragma once

#include "engine/fixmath/fix.h"

#include <algorithm>

struct vms_vector {
    fix x = 0;
    fix y = 0;
    fix z = 0;

    bool operator==(const vms_vector&) const = default;
};

// An object's right, up and forward directions as unit vectors in the world.
struct vms_matrix {
    vms_vector rvec;
    vms_vector uvec;
    vms_vector fvec;

    bool operator==(const vms_matrix&) const = default;
};

// Pitch, bank and heading.
struct vms_angvec {
    fixang p = 0;
    fixang b = 0;
    fixang h = 0;

    bool operator==(const vms_angvec&) const = default;
};

// An orientation packed for the network. Each component is its fix value halved.
struct vms_quaternion {
    std::int16_t w = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;

    bool operator==(const vms_quaternion&) const = default;
};

inline constexpr vms_vector vmd_zero_vector{};
inline constexpr vms_matrix vmd_identity_matrix{{FIX_ONE, 0, 0}, {0, FIX_ONE, 0}, {0, 0, FIX_ONE}};

[[nodiscard]] constexpr vms_vector vm_vec_make(fix x, fix y, fix z)
{
    return {x, y, z};
}

[[nodiscard]] constexpr vms_vector vm_vec_add(const vms_vector& a, const vms_vector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

[[nodiscard]] constexpr vms_vector vm_vec_sub(const vms_vector& a, const vms_vector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

[[nodiscard]] constexpr vms_vector vm_vec_negated(const vms_vector& v)
{
    return {-v.x, -v.y, -v.z};
}

constexpr void vm_vec_add2(vms_vector& dest, const vms_vector& v)
{
    dest = vm_vec_add(dest, v);
}

constexpr void vm_vec_sub2(vms_vector& dest, const vms_vector& v)
{
    dest = vm_vec_sub(dest, v);
}

[[nodiscard]] constexpr vms_vector vm_vec_avg(const vms_vector& a, const vms_vector& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

[[nodiscard]] constexpr vms_vector vm_vec_copy_scale(const vms_vector& v, fix k)
{
    return {fixmul(v.x, k), fixmul(v.y, k), fixmul(v.z, k)};
}

constexpr void vm_vec_scale(vms_vector& v, fix k)
{
    v = vm_vec_copy_scale(v, k);
}

// a + b x k
[[nodiscard]] constexpr vms_vector vm_vec_scale_add(const vms_vector& a, const vms_vector& b, fix k)
{
    return vm_vec_add(a, vm_vec_copy_scale(b, k));
}

constexpr void vm_vec_scale_add2(vms_vector& dest, const vms_vector& v, fix k)
{
    dest = vm_vec_scale_add(dest, v, k);
}

// Scales by n / d in floating point, for ratios that a fix cannot hold. A zero d leaves the vector alone.
void vm_vec_scale2(vms_vector& v, fix n, fix d);

// The dot product before it is rounded.
[[nodiscard]] constexpr quadint vm_vec_dot_exact(const vms_vector& a, const vms_vector& b)
{
    return quadint{a.x} * b.x + quadint{a.y} * b.y + quadint{a.z} * b.z;
}

[[nodiscard]] constexpr fix vm_vec_dotprod(const vms_vector& a, const vms_vector& b)
{
    return fixquadadjust(vm_vec_dot_exact(a, b));
}

[[nodiscard]] constexpr vms_vector vm_vec_crossprod(const vms_vector& a, const vms_vector& b)
{
    return {fixquadadjust(quadint{a.y} * b.z - quadint{a.z} * b.y),
            fixquadadjust(quadint{a.z} * b.x - quadint{a.x} * b.z),
            fixquadadjust(quadint{a.x} * b.y - quadint{a.y} * b.x)};
}

[[nodiscard]] inline fix vm_vec_mag(const vms_vector& v)
{
    return quad_sqrt(vm_vec_dot_exact(v, v));
}

[[nodiscard]] inline fix vm_vec_dist(const vms_vector& a, const vms_vector& b)
{
    return vm_vec_mag(vm_vec_sub(a, b));
}

// Within a tenth of the true length, and without a root.
[[nodiscard]] constexpr fix vm_vec_mag_quick(const vms_vector& v)
{
    const fix x = fix_abs(v.x);
    const fix y = fix_abs(v.y);
    const fix z = fix_abs(v.z);
    const fix largest = std::max(x, std::max(y, z));
    const fix smallest = std::min(x, std::min(y, z));
    const fix middle = x ^ y ^ z ^ largest ^ smallest;
    const fix rest = (middle >> 2) + (smallest >> 3);
    return largest + rest + (rest >> 1);
}

[[nodiscard]] constexpr fix vm_vec_dist_quick(const vms_vector& a, const vms_vector& b)
{
    return vm_vec_mag_quick(vm_vec_sub(a, b));
}

[[nodiscard]] constexpr vms_vector vm_vec_divided(const vms_vector& v, fix d)
{
    return {fixdiv(v.x, d), fixdiv(v.y, d), fixdiv(v.z, d)};
}

// Each component rounds toward zero.
[[nodiscard]] constexpr vms_vector vm_vec_divided_by_int(const vms_vector& v, int d)
{
    return {v.x / d, v.y / d, v.z / d};
}

// The normalising functions return the length that they divided by, and leave dest alone when it is 0.
inline fix vm_vec_copy_normalize(vms_vector& dest, const vms_vector& v)
{
    const fix length = vm_vec_mag(v);
    if (length > 0)
        dest = vm_vec_divided(v, length);
    return length;
}

constexpr fix vm_vec_copy_normalize_quick(vms_vector& dest, const vms_vector& v)
{
    const fix length = vm_vec_mag_quick(v);
    if (length > 0)
        dest = vm_vec_divided(v, length);
    return length;
}

inline fix vm_vec_normalize(vms_vector& v)
{
    return vm_vec_copy_normalize(v, v);
}

constexpr fix vm_vec_normalize_quick(vms_vector& v)
{
    return vm_vec_copy_normalize_quick(v, v);
}

// The same for callers that do not need the length.
[[nodiscard]] inline vms_vector vm_vec_normalized(vms_vector v)
{
    vm_vec_normalize(v);
    return v;
}

[[nodiscard]] constexpr vms_vector vm_vec_normalized_quick(vms_vector v)
{
    vm_vec_normalize_quick(v);
    return v;
}

struct Bearing {
    vms_vector dir; // the zero vector between equal points
    fix dist = 0;
};

[[nodiscard]] inline Bearing vm_vec_normalized_dir(const vms_vector& end, const vms_vector& start)
{
    Bearing bearing{vm_vec_sub(end, start)};
    bearing.dist = vm_vec_normalize(bearing.dir);
    return bearing;
}

[[nodiscard]] constexpr Bearing vm_vec_normalized_dir_quick(const vms_vector& end, const vms_vector& start)
{
    Bearing bearing{vm_vec_sub(end, start)};
    bearing.dist = vm_vec_normalize_quick(bearing.dir);
    return bearing;
}

// A triangle's normal, of no particular length.
[[nodiscard]] vms_vector vm_vec_perp(const vms_vector& p0, const vms_vector& p1, const vms_vector& p2);

[[nodiscard]] inline vms_vector vm_vec_normal(const vms_vector& p0, const vms_vector& p1, const vms_vector& p2)
{
    return vm_vec_normalized(vm_vec_perp(p0, p1, p2));
}

[[nodiscard]] constexpr fix vm_dist_to_plane(const vms_vector& point, const vms_vector& normal,
                                             const vms_vector& plane_point)
{
    return vm_vec_dotprod(vm_vec_sub(point, plane_point), normal);
}

// The angle from a to b: signed as seen along fvec, or without it 0 to a half turn. The first takes unit vectors.
[[nodiscard]] fixang vm_vec_delta_ang_norm(const vms_vector& a, const vms_vector& b, const vms_vector* fvec = nullptr);
[[nodiscard]] fixang vm_vec_delta_ang(const vms_vector& a, const vms_vector& b, const vms_vector* fvec = nullptr);

// From the world into the frame of m; the transpose of m leads back.
[[nodiscard]] constexpr vms_vector vm_vec_rotate(const vms_vector& v, const vms_matrix& m)
{
    return {vm_vec_dotprod(v, m.rvec), vm_vec_dotprod(v, m.uvec), vm_vec_dotprod(v, m.fvec)};
}

[[nodiscard]] constexpr vms_matrix vm_copy_transpose_matrix(const vms_matrix& m)
{
    return {{m.rvec.x, m.uvec.x, m.fvec.x}, {m.rvec.y, m.uvec.y, m.fvec.y}, {m.rvec.z, m.uvec.z, m.fvec.z}};
}

constexpr void vm_transpose_matrix(vms_matrix& m)
{
    m = vm_copy_transpose_matrix(m);
}

// The orientation s0 turned by s1 about its own axes.
[[nodiscard]] constexpr vms_matrix vm_matrix_x_matrix(const vms_matrix& s0, const vms_matrix& s1)
{
    const vms_matrix columns = vm_copy_transpose_matrix(s0);
    return {vm_vec_rotate(s1.rvec, columns), vm_vec_rotate(s1.uvec, columns), vm_vec_rotate(s1.fvec, columns)};
}

[[nodiscard]] vms_matrix vm_angles_2_matrix(const vms_angvec& angles);

// Turns dest to look along fvec, rolled toward uvec or else rvec where one is given. A zero fvec leaves it alone.
void vm_vector_2_matrix(vms_matrix& dest, const vms_vector& fvec, const vms_vector* uvec = nullptr,
                        const vms_vector* rvec = nullptr);

[[nodiscard]] vms_angvec vm_extract_angles_matrix(const vms_matrix& m);

// Pitch and heading of a direction, with no bank. A zero vector leaves dest alone.
void vm_extract_angles_vector(vms_angvec& dest, const vms_vector& v);

[[nodiscard]] vms_quaternion vms_quaternion_from_matrix(const vms_matrix& m);
[[nodiscard]] vms_matrix vms_matrix_from_quaternion(const vms_quaternion& q);
