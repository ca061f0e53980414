/*
 * Adds up the light that muzzle flashes and objects cast on the corners of the visible segments,
 * then reads it back for the objects themselves. Each pass of set_dynamic_light collects those
 * vertices from Render_list, zeroes their sums and only then adds each source; between passes the
 * old sums stay in use. Strong lights run through all collected vertices, weak ones only through
 * the eight of their own segment. compute_object_light joins the result to the stored light of the
 * segment, which it follows by degrees unless start_lighting_frame has seen the viewer change.
 */
#include "game/render/lighting.h"

#include "engine/platform/timer.h"
#include "game/render/light_emission.h"
#include "game/render/visibility.h"
#include "game/state/game_clock.h"
#include "game/world/weapons/laser.h"

#include <algorithm>

std::array<g3_lrgb, MAX_VERTICES> Dynamic_light;
bool Do_dynamic_light = true;

namespace {

constexpr fix LIGHT_INTERVAL = FIX_ONE / 60;
constexpr fix FAINTEST_LIGHT = 3; // of the three channels together
constexpr int RANGE_PER_INTENSITY = 64;
constexpr fix WEAK_LIGHT_RANGE = 8_fix;
constexpr fix NEAREST_DISTANCE = 4_fix;

constexpr fix MUZZLE_FLASH_TIME = FIX_ONE / 3;
// A flash starts at 9 / 3 = 3 and reaches 0 just as MUZZLE_FLASH_TIME ends.
constexpr int MUZZLE_FADE_RATE = 9; // intensity a second

constexpr fix OBJECT_LIGHT_RATE = 4_fix; // change a second

// The vertices of the visible segments, each once.
class LitVertices {
public:
    void collect()
    {
        list_.clear();
        // The box starts at a real vertex so that it encloses nothing else; Render_list must
        // therefore hold at least one segment.
        low_ = high_ = Vertices[Segments[Render_list[0].segnum].verts[0]];
        for (const VisibleSegment& visible : Render_list) {
            for (const int vertex : Segments[visible.segnum].verts) {
                if (!contains(vertex))
                    add(vertex);
            }
        }
    }

    // Both tests are needed, as place_ may be left over from an earlier pass: if vertex 7 still
    // has place 3 but the list now holds 12 there, 7 is not in it.
    bool contains(int vertex) const { return place_[vertex] < list_.size() && list_[place_[vertex]] == vertex; }
    std::span<const int> all() const { return list_; }

    // No vertex is nearer to the point than this, by the quick measure or the true one.
    fix least_distance(const vms_vector& point) const
    {
        // The largest of the six signed gaps to the box around the vertices. With x from 0 to 10,
        // a point at x = 15 is at least 5 away; inside the box no gap is positive, so nothing is
        // ruled out.
        return std::max({low_.x - point.x, point.x - high_.x, low_.y - point.y, point.y - high_.y, low_.z - point.z,
                         point.z - high_.z});
    }

private:
    void add(int vertex)
    {
        // Must come before the push, while the size is still the index that the vertex will get.
        place_[vertex] = static_cast<std::uint16_t>(list_.size());
        list_.push_back(vertex);
        const auto [x, y, z] = Vertices[vertex];
        low_ = {std::min(low_.x, x), std::min(low_.y, y), std::min(low_.z, z)};
        high_ = {std::max(high_.x, x), std::max(high_.y, y), std::max(high_.z, z)};
    }

    FixedVector<int, MAX_RENDER_SEGS * VERTICES_PER_SEGMENT> list_;
    std::array<std::uint16_t, MAX_VERTICES> place_{}; // never cleared: it counts only where the list agrees
    vms_vector low_;
    vms_vector high_;
};

// The stored light that an object was last drawn in.
struct SmoothedLight {
    // Tells a new object from the one that used the same slot before it.
    int signature = 0;
    fix level = 0;
};

LitVertices lit_vertices;
fix light_time = 0;
std::array<SmoothedLight, MAX_OBJECTS> object_light;
// Only compared by address and never read through, so the object may be gone.
const object* old_viewer = nullptr;
bool viewer_is_new = false;

void light_vertex(int vertex, const g3_lrgb& light, fix distance)
{
    // Keeps the divisor from zero and limits what one light adds to a quarter of its intensity.
    distance = std::max(distance, NEAREST_DISTANCE);
    g3_lrgb& sum = Dynamic_light[vertex];
    sum = {sum.r + fixdiv(light.r, distance), sum.g + fixdiv(light.g, distance), sum.b + fixdiv(light.b, distance)};
}

// It reaches only the corners of its own segment, and falls off with the square of the distance.
void apply_weak_light(const g3_lrgb& light, fix range, int segnum, const vms_vector& pos)
{
    for (const int vertex : Segments[segnum].verts) {
        const fix quarter = vm_vec_dist_quick(pos, Vertices[vertex]) / 4;
        // In 64 bits, since the square of a long distance does not fit a fix; the cast below is
        // reached only when it is under the range. At distance 8 the quarter is 2 and the light is
        // divided by 4.
        const fix64 squared = fixmul64(quarter, quarter);
        // Vertices outside the list were not zeroed in this pass, so light added to them would
        // pile up.
        if (squared < range && lit_vertices.contains(vertex))
            light_vertex(vertex, light, static_cast<fix>(squared));
    }
}

void apply_strong_light(const g3_lrgb& light, fix range, const vms_vector& pos)
{
    // Spares the walk through all vertices when even the nearest edge of their box is out of
    // reach.
    if (lit_vertices.least_distance(pos) >= range)
        return;
    for (const int vertex : lit_vertices.all()) {
        const fix distance = vm_vec_dist_quick(pos, Vertices[vertex]);
        if (distance < range)
            light_vertex(vertex, light, distance);
    }
}

void apply_light(const g3_lrgb& light, int segnum, const vms_vector& pos)
{
    const fix total = light.r + light.g + light.b;
    // Also drops the objects that give no light at all.
    if (total < FAINTEST_LIGHT)
        return;
    // Dividing first keeps the product smaller. An intensity of 0.5 reaches 32 units; 0.125
    // reaches 8 and is the strongest that still counts as weak.
    const fix range = total / 3 * RANGE_PER_INTENSITY;
    if (range > WEAK_LIGHT_RANGE)
        apply_strong_light(light, range, pos);
    else if (is_valid_segment(segnum))
        apply_weak_light(light, range, segnum, pos);
}

void cast_muzzle_flash_light()
{
    for (muzzle_info& muzzle : Muzzle_data) {
        // A creation time of zero marks a free entry, and an expired flash is freed the same way.
        if (muzzle.create_time == 0)
            continue;
        const fix64 age = timer_query() - muzzle.create_time;
        if (age >= MUZZLE_FLASH_TIME) {
            muzzle.create_time = 0;
            continue;
        }
        const auto intensity = static_cast<fix>((MUZZLE_FLASH_TIME - age) * MUZZLE_FADE_RATE);
        apply_light({intensity, intensity, intensity}, muzzle.segnum, muzzle.pos);
    }
}

bool light_is_due()
{
    // With frames of 5 ms the fourth one brings the sum to 20 ms and is due; the 3.3 ms above the
    // interval carry over to the next.
    light_time += FrameTime;
    if (light_time < LIGHT_INTERVAL)
        return false;
    // Slow frames cannot catch up, and their debt would grow until it overflowed.
    light_time = std::min(light_time - LIGHT_INTERVAL, LIGHT_INTERVAL);
    return true;
}

} // namespace

void start_lighting_frame(const object& viewer)
{
    viewer_is_new = &viewer != old_viewer;
    old_viewer = &viewer;
}

void set_dynamic_light()
{
    // While dynamic light is off the clock is not advanced either, because the second test is
    // skipped.
    if (!Do_dynamic_light || !light_is_due())
        return;
    lit_vertices.collect();
    for (const int vertex : lit_vertices.all())
        Dynamic_light[vertex] = {};
    cast_muzzle_flash_light();
    for (const object& obj : object_slots())
        apply_light(compute_light_emission(obj), obj.segnum, obj.pos);
}

namespace {

// The average over the segment's corners.
g3_lrgb compute_seg_dynamic_light(int segnum)
{
    g3_lrgb sum;
    for (const int vertex : Segments[segnum].verts) {
        const g3_lrgb& light = Dynamic_light[vertex];
        sum = {sum.r + light.r, sum.g + light.g, sum.b + light.b};
    }
    return {sum.r / VERTICES_PER_SEGMENT, sum.g / VERTICES_PER_SEGMENT, sum.b / VERTICES_PER_SEGMENT};
}

} // namespace

g3_lrgb compute_object_light(const object& obj)
{
    const fix stored = Segments[obj.segnum].static_light;
    SmoothedLight& smoothed = object_light[object_number(obj)];
    if (viewer_is_new || smoothed.signature != obj.signature) {
        smoothed = {obj.signature, stored};
    } else {
        // The magnitude keeps the lower bound of the clamp below the upper one, which std::clamp
        // requires. At 60 frames a second the step is about 0.067, so a change of 0.2 takes three
        // frames.
        const fix step = fix_abs(fixmul(OBJECT_LIGHT_RATE, FrameTime));
        smoothed.level += std::clamp(stored - smoothed.level, -step, step);
    }
    // Added after the smoothing, so an object shows a flash or an explosion without delay.
    const g3_lrgb dynamic = compute_seg_dynamic_light(obj.segnum);
    return {smoothed.level + dynamic.r, smoothed.level + dynamic.g, smoothed.level + dynamic.b};
}
