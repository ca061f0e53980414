/*
 * Digs tunnels as rows of cells, each spanning two successive rings of four corners. One kind
 * follows a smooth curve between two given openings, the other runs straight on from a single one.
 * Both leave through a straight collar before the chosen profile begins. An empty tunnel is the
 * answer when the way is too short, too sharp or would contain an unsound cell, so callers must
 * check for it.
 */
#include "datagen/levels/tunnels.h"

#include <algorithm>
#include <array>

namespace datagen {
namespace {

constexpr fix COLLAR_LENGTH = 18_fix;
constexpr fix CELL_LENGTH = 21_fix;
constexpr int FEWEST_CURVE_CELLS = 2;
constexpr fix SHARPEST_TURN = 0.87_fix; // the cosine of what one cell may turn by: 30 degrees

// A cubic curve that leaves one point and reaches another in given directions.
class Curve {
public:
    // Both directions point the way of travel, hence the negative pull at the end. The lengths add
    // up 16 short chords, starting from 0, for parameter_at to search.
    Curve(const vms_vector& start, const vms_vector& start_direction, const vms_vector& end,
          const vms_vector& end_direction)
    {
        const fix pull = fixmul(vm_vec_dist(start, end), 0.4_fix);
        controls_ = {start, vm_vec_scale_add(start, start_direction, pull), vm_vec_scale_add(end, end_direction, -pull),
                     end};
        for (int i = 1; i <= SAMPLES; ++i)
            lengths_[i] = lengths_[i - 1] + vm_vec_dist(point(i * STEP), point((i - 1) * STEP));
    }

    fix length() const { return lengths_.back(); }

    vms_vector point(fix t) const
    {
        const auto [a, b] = last_chord(t);
        return blend(a, b, t);
    }

    vms_vector direction(fix t) const
    {
        const auto [a, b] = last_chord(t);
        return vm_vec_normalized_dir(b, a).dir;
    }

    // The parameter at which this share of the length is behind.
    fix parameter_at(int done, int total) const
    {
        // Equal steps of t would give cells of unequal length, so this finds the sample where the
        // distance is passed and interpolates within it. With lengths 0, 10 and 30, a distance of
        // 20 lies halfway between the second and third, at 1.5 steps.
        const fix distance = fixmuldiv(length(), done, total);
        int i = 1;
        while (i < SAMPLES && lengths_[i] < distance)
            ++i;
        return (i - 1) * STEP + fixmuldiv(STEP, distance - lengths_[i - 1], lengths_[i] - lengths_[i - 1]);
    }

    static vms_vector blend(const vms_vector& a, const vms_vector& b, fix t)
    {
        return vm_vec_scale_add(a, vm_vec_sub(b, a), t);
    }

private:
    static constexpr int SAMPLES = 16;
    static constexpr fix STEP = FIX_ONE / SAMPLES;

    // De Casteljau's construction but for its last step. The chord touches the curve.
    std::pair<vms_vector, vms_vector> last_chord(fix t) const
    {
        const vms_vector middle = blend(controls_[1], controls_[2], t);
        return {blend(blend(controls_[0], controls_[1], t), middle, t),
                blend(middle, blend(controls_[2], controls_[3], t), t)};
    }

    std::array<vms_vector, 4> controls_;
    std::array<fix, SAMPLES + 1> lengths_{};
};

// Where up has got to at the end of the curve, for a ship that never rolls.
vms_vector carried_up(const Curve& curve, vms_matrix frame)
{
    // Each step starts from the up of the one before, so it changes gradually along the bend
    // instead of being chosen afresh.
    for (fix t = 0; t <= FIX_ONE; t += FIX_ONE / 8)
        vm_vector_2_matrix(frame, curve.direction(t), &frame.uvec);
    return frame.uvec;
}

Tunnel cells_along(const std::vector<Ring>& rings)
{
    Tunnel tunnel;
    for (std::size_t i = 1; i < rings.size(); ++i)
        tunnel.push_back(cell_between(rings[i - 1], rings[i]));
    // One unsound cell spoils the whole tunnel, as a gap could not be joined.
    return std::ranges::all_of(tunnel, is_sound) ? tunnel : Tunnel{};
}

} // namespace

Profile random_profile(bool raw_rock, Random& random)
{
    constexpr auto BUILT = std::to_array<Profile>(
        {{10_fix, 10_fix, 10_fix}, {7.5_fix, 12_fix, 10_fix}, {12.5_fix, 12.5_fix, 9_fix}, {12_fix, 8_fix, 10.5_fix}});
    constexpr auto RAW = std::to_array<Profile>(
        {{8.5_fix, 13_fix, 11_fix, 1.5_fix}, {11_fix, 11_fix, 11.5_fix, 1.5_fix}, {10_fix, 14_fix, 10_fix, 1.5_fix}});
    return raw_rock ? random.pick(RAW) : random.pick(BUILT);
}

Ring ring_at(const vms_vector& centre, const vms_matrix& frame, const Profile& profile)
{
    const auto corner = [&](fix right, fix up) {
        return vm_vec_scale_add(vm_vec_scale_add(centre, frame.rvec, right), frame.uvec, up);
    };
    // Top right, bottom right, bottom left, top left, the same order as the first four corners of
    // a room's cell. The profile's measures count from the centre, so they are half widths and
    // half heights.
    return {corner(profile.roof, profile.height), corner(profile.floor, -profile.height),
            corner(-profile.floor, -profile.height), corner(-profile.roof, profile.height)};
}

Tunnel dig_between(const Ring& from, const Ring& to, const Profile& profile, Random& random)
{
    const vms_matrix first = frame_of(from);
    const vms_vector start = vm_vec_scale_add(centre_of(from), first.fvec, COLLAR_LENGTH);
    // The target ring faces the way of travel, so the curve ends one collar short of it.
    const vms_vector end = vm_vec_scale_add(centre_of(to), frame_of(to).fvec, -COLLAR_LENGTH);
    const Curve curve(start, first.fvec, end, frame_of(to).fvec);
    // Rounds to the nearest whole cell: a length of 50 gives 2 and one of 53 gives 3.
    const int count = (curve.length() + CELL_LENGTH / 2) / CELL_LENGTH;
    if (count < FEWEST_CURVE_CELLS)
        return {};

    // Turning the target ring toward the up that the curve arrives with keeps the tunnel from
    // twisting on its way.
    const Ring mouth = turned_toward(to, carried_up(curve, first));
    const vms_matrix last = frame_of(mouth);
    std::vector<Ring> rings = {from, ring_at(start, first)};
    vms_matrix frame = first;
    for (int i = 1; i <= count; ++i) {
        const fix t = curve.parameter_at(i, count);
        // Compares with the direction of the previous ring, so the limit holds for each cell and
        // not for the whole bend.
        if (vm_vec_dotprod(curve.direction(t), frame.fvec) < SHARPEST_TURN)
            return {};
        // Blending the two ends' ups keeps the floor level wherever both of them are.
        const vms_vector up = Curve::blend(first.uvec, last.uvec, t);
        vm_vector_2_matrix(frame, curve.direction(t), &up);
        rings.push_back(ring_at(curve.point(t), frame, profile));
        // The two cells on either side of a ring both take its moved corners, so roughness opens
        // no gaps.
        for (vms_vector& corner : rings.back())
            vm_vec_add2(corner, random_offset(profile.roughness, random));
    }
    // Replaces the last rough ring with an exact one, so that the collar to the mouth is straight.
    // A count of 3 makes six rings and thus five cells.
    rings.back() = ring_at(end, last);
    rings.push_back(mouth);
    return cells_along(rings);
}

Tunnel dig_straight(const Ring& from, int cells, const Profile& profile)
{
    const vms_matrix frame = frame_of(from);
    std::vector<Ring> rings = {from};
    // The collar comes on top of the number asked for: 2 cells put rings at 18, 39 and 60 from the
    // opening, which makes three.
    for (int i = 0; i <= cells; ++i) {
        const vms_vector centre = vm_vec_scale_add(centre_of(from), frame.fvec, COLLAR_LENGTH + i * CELL_LENGTH);
        rings.push_back(ring_at(centre, frame, i == 0 ? Profile{} : profile));
    }
    return cells_along(rings);
}

} // namespace datagen
