/*
 * Builds solids out of triangles and renders them to pictures with a depth buffer. The shape
 * functions spin a profile about the x axis or extrude an outline, then move the result into
 * place; transformations return changed copies. In photograph, rasterize keeps the nearest surface
 * at each sample, shade lights what is left, and the result is shrunk to smooth its edges. Normals
 * may have any length or face away from the viewer on the way, because shade corrects both.
 */
#include "datagen/paint/figure.h"

#include <limits>

namespace datagen {
namespace {

constexpr int MOST_FACETED_SIDES = 8;
constexpr int SAMPLES_PER_PIXEL = 2;

// The normal in the profile's plane at one end of a stretch; gentle bends are smoothed, sharp ones stay creases.
Vec2 profile_normal(const std::vector<Vec2>& profile, std::size_t stretch, std::size_t neighbour)
{
    // Points that follow each other in the profile must differ, or the stretch has no length to
    // divide by.
    const auto normal_of = [&](std::size_t i) {
        const Vec2 along = profile[i + 1] - profile[i];
        return Vec2{-along.y, along.x} * (1 / length(along));
    };
    const Vec2 own = normal_of(stretch);
    // Catches both ends of the profile: for stretch 0 the caller's i - 1 wraps around to the
    // largest size_t.
    if (neighbour >= profile.size() - 1)
        return own;
    // The limit is the cosine of about 47 degrees. The 45 degree bends of a hoop (0.71) are
    // smoothed, while the square corners of a rod (0) stay sharp. The sum is not of unit length.
    return dot(own, normal_of(neighbour)) > 0.68F ? own + normal_of(neighbour) : own;
}

// Both ends are included, so there is one point more than there are stretches.
std::vector<Vec2> arc(Vec2 centre, float radius, float from_turns, float to_turns, int stretches)
{
    std::vector<Vec2> points;
    for (int i = 0; i <= stretches; ++i)
        points.push_back(centre + heading(mix(from_turns, to_turns, static_cast<float>(i) / stretches)) * radius);
    return points;
}

// The lowest depth lets the first surface win, and a null finish marks an empty sample. The
// pointer leads into the figure's own triangles, so the figure must outlive the film.
struct Sample {
    float depth = std::numeric_limits<float>::lowest();
    Vec3 normal;
    const Finish* finish = nullptr;
};

void rasterize(Grid<Sample>& film, const Figure::Triangle& triangle, float scale)
{
    const auto& [first, second, third] = triangle.corners;
    const auto project = [&](Vec3 p) { return Vec2{p.x, p.y} * scale + point(film.width - 1, film.height - 1) * 0.5F; };
    const Vec2 a = project(first.position);
    const Vec2 b = project(second.position);
    const Vec2 c = project(third.position);
    // Twice the signed area. Dividing by it below gives positive weights inside the triangle
    // whichever way its corners run. Triangles seen edge-on are dropped, which also avoids
    // dividing by almost nothing.
    const float area = cross(b - a, c - a);
    if (std::abs(area) < 1e-4F)
        return;
    // Samples sit at whole coordinates: a triangle from 2.3 to 5.7 covers columns 3 to 5. The
    // limits are also cut to the film.
    const int left = std::max(floor_int(std::min({a.x, b.x, c.x})) + 1, 0);
    const int right = std::min(floor_int(std::max({a.x, b.x, c.x})), film.width - 1);
    const int bottom = std::min(floor_int(std::max({a.y, b.y, c.y})), film.height - 1);
    for (int y = std::max(floor_int(std::min({a.y, b.y, c.y})) + 1, 0); y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            constexpr float OVERLAP = -1e-4F; // leaves no crack between neighbours
            const float of_second = cross(point(x, y) - a, c - a) / area;
            const float of_third = cross(b - a, point(x, y) - a) / area;
            const float of_first = 1 - of_second - of_third;
            if (of_first < OVERLAP || of_second < OVERLAP || of_third < OVERLAP)
                continue;
            const float depth =
                first.position.z * of_first + second.position.z * of_second + third.position.z * of_third;
            // Larger z is nearer to the viewer. At equal depth the triangle added first stays.
            if (depth > film.at(x, y).depth)
                film.at(x, y) = {depth, first.normal * of_first + second.normal * of_second + third.normal * of_third,
                                 &triangle.finish};
        }
    }
}

// A key light at the top left, and a cool rim light opposite that lifts the figure off dark walls.
Pixel shade(const Sample& sample)
{
    constexpr Vec3 TO_KEY{-0.28F, -0.56F, 0.78F};
    constexpr Vec3 BRIGHTEST_NORMAL{-0.15F, -0.36F, 0.92F};
    constexpr Vec3 TO_RIM{0.7F, 0.68F, 0.2F};
    if (sample.finish == nullptr)
        return CLEAR;
    const Finish& finish = *sample.finish;
    // Turned toward the viewer, so neither the winding of a face nor the direction of a profile
    // affects the light.
    const Vec3 normal = unit(sample.normal) * (sample.normal.z < 0 ? -1.0F : 1.0F);
    const float diffuse = 0.36F + 0.82F * saturate(dot(normal, TO_KEY));
    const float highlight = squared(ease(0.86F, 1, dot(normal, BRIGHTEST_NORMAL))) * finish.gloss;
    const float rim = ease(0.55F, 1, dot(normal, TO_RIM));
    // What gives off light looks hottest where it faces the viewer.
    const Color emitted = finish.light * (0.7F + 0.5F * squared(normal.z));
    return {finish.color * (diffuse + 0.4F * rim) + WHITE * highlight + ICE(0.5F) * (0.3F * rim * finish.gloss) +
            emitted};
}

} // namespace

// Splits the polygon into a fan around its first corner: four corners give two triangles, fewer
// than three give none. Where two corners coincide, as at a tip on the axis, unit copes with the
// zero normal and rasterize drops the triangle.
void Figure::add_face(const std::vector<Vec3>& corners, const Finish& finish)
{
    for (std::size_t i = 2; i < corners.size(); ++i) {
        const Vec3 normal = unit(cross(corners[i - 1] - corners[0], corners[i] - corners[0]));
        add_triangle({{{{corners[0], normal}, {corners[i - 1], normal}, {corners[i], normal}}}, finish});
    }
}

Figure& Figure::operator+=(const Figure& other)
{
    faces_.insert(faces_.end(), other.faces_.begin(), other.faces_.end());
    return *this;
}

// The left side is a copy, so adding a figure to itself does not insert a vector into itself.
Figure operator+(Figure a, const Figure& b)
{
    a += b;
    return a;
}

Figure Figure::moved(Vec3 offset) const
{
    Figure result = *this;
    for (Triangle& triangle : result.faces_)
        for (Corner& corner : triangle.corners)
            corner.position = corner.position + offset;
    return result;
}

// Dividing by the squared length keeps normals square to the surface: with x doubled, a normal
// (0.7, 0.7, 0) becomes (0.35, 0.7, 0). No axis may have zero length; a negative factor mirrors
// the figure.
Figure Figure::mapped(Vec3 x, Vec3 y, Vec3 z) const
{
    // A normal shrinks along an axis that is stretched.
    const Vec3 normal_x = x * (1 / dot(x, x));
    const Vec3 normal_y = y * (1 / dot(y, y));
    const Vec3 normal_z = z * (1 / dot(z, z));
    Figure result = *this;
    for (Triangle& triangle : result.faces_) {
        for (auto& [position, normal] : triangle.corners) {
            position = x * position.x + y * position.y + z * position.z;
            normal = normal_x * normal.x + normal_y * normal.y + normal_z * normal.z;
        }
    }
    return result;
}

Figure Figure::stretched(Vec3 factors) const
{
    return mapped({factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z});
}

Figure Figure::pitched(float turns) const
{
    const Vec2 to = heading(turns);
    return mapped({1, 0, 0}, {0, to.x, to.y}, {0, -to.y, to.x});
}

Figure Figure::yawed(float turns) const
{
    const Vec2 to = heading(turns);
    return mapped({to.x, 0, -to.y}, {0, 1, 0}, {to.y, 0, to.x});
}

Figure Figure::rolled(float turns) const
{
    const Vec2 to = heading(turns);
    return mapped({to.x, to.y, 0}, {-to.y, to.x, 0}, {0, 0, 1});
}

// The first copy is the figure unturned; a count of 4 adds others at 0.25, 0.5 and 0.75 turns. A
// count of 0 gives an empty figure.
Figure Figure::repeated_around(int count) const
{
    Figure result;
    for (int i = 0; i < count; ++i)
        result += pitched(static_cast<float>(i) / count);
    return result;
}

Figure turned(const std::vector<Vec2>& profile, const Finish& finish, int sides)
{
    const auto spun = [](Vec2 p, Vec2 around) { return Vec3{p.x, p.y * around.x, p.y * around.y}; };
    Figure figure;
    for (int side = 0; side < sides; ++side) {
        const Vec2 near = heading(static_cast<float>(side) / sides);
        const Vec2 far = heading(static_cast<float>(side + 1) / sides);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const Vec2 from = profile[i];
            const Vec2 to = profile[i + 1];
            if (sides <= MOST_FACETED_SIDES) {
                figure.add_face({spun(from, near), spun(to, near), spun(to, far), spun(from, far)}, finish);
                continue;
            }
            // Corners get the normal at their own angle, so the two sides that meet there agree
            // and the shading runs on smoothly. Faceted figures get one flat normal per triangle
            // instead.
            const auto start = [&](Vec2 around) {
                return Figure::Corner{spun(from, around), unit(spun(profile_normal(profile, i, i - 1), around))};
            };
            const auto end = [&](Vec2 around) {
                return Figure::Corner{spun(to, around), unit(spun(profile_normal(profile, i, i + 1), around))};
            };
            figure.add_triangle({{start(near), end(near), end(far)}, finish});
            figure.add_triangle({{start(near), end(far), start(far)}, finish});
        }
    }
    return figure;
}

Figure rod(float from, float to, float radius, const Finish& finish, int sides)
{
    // Starting and ending at radius 0 closes the rod with a disc at either end.
    return turned({{from, 0}, {from, radius}, {to, radius}, {to, 0}}, finish, sides);
}

// The profile is a full circle away from the axis, so the radius reaches to the middle of the
// tube.
Figure hoop(float radius, float thickness, const Finish& finish)
{
    return turned(arc({0, radius}, thickness / 2, 0, 1, 8), finish, 24);
}

Figure ball(Vec3 centre, float radius, const Finish& finish)
{
    // Spun about the origin first and moved afterwards, because turned knows no axis but x.
    return turned(arc({}, radius, 0, 0.5F, 8), finish, 14).moved(centre);
}

Figure limb(Vec3 from, Vec3 to, float radius, const Finish& finish)
{
    const Vec3 along = to - from;
    // A quarter circle for each cap; the stretch between the last point of one and the first of
    // the other forms the straight side.
    std::vector<Vec2> profile = arc({}, radius, 0.5F, 0.25F, 3);
    for (const Vec2 p : arc({length(along), 0}, radius, 0.25F, 0, 3))
        profile.push_back(p);
    const Vec2 flat{along.x, along.y};
    // The yaw lifts the x axis to the right slope in z, then the roll swings it to its heading in
    // the picture; the other order would miss the target. A limb along z has no such heading, and
    // there any roll will do.
    return turned(profile, finish, 10).yawed(turns_of({length(flat), -along.z})).rolled(turns_of(flat)).moved(from);
}

Figure slab(const std::vector<Vec2>& outline, float depth, const Finish& finish, float taper)
{
    Vec2 centre;
    for (const Vec2 p : outline)
        centre = centre + p * (1.0F / outline.size());
    // The front half runs from the inset face at depth / 2 to the full outline at z = 0, and its
    // mirror image supplies the back. The cut between them needs no face.
    Figure half;
    std::vector<Vec3> face;
    for (const Vec2 p : outline) {
        const Vec2 inset = mix(p, centre, taper);
        face.push_back({inset.x, inset.y, depth / 2});
    }
    half.add_face(face, finish);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t next = (i + 1) % outline.size();
        half.add_face({face[i], face[next], {outline[next].x, outline[next].y, 0}, {outline[i].x, outline[i].y, 0}},
                      finish);
    }
    return half + half.stretched({1, 1, -1});
}

Figure block(Vec3 low, Vec3 high, const Finish& finish)
{
    // A slab is centred on z = 0, so a block from 2 to 6 is made from -2 to 2 and moved by 4.
    return slab({{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}}, high.z - low.z, finish)
        .moved({0, 0, (low.z + high.z) / 2});
}

Image photograph(const Figure& figure, int width, int height, float scale)
{
    // Film and scale grow alike, so the figure keeps its size while each pixel gets 2 by 2
    // samples.
    Grid<Sample> film(width * SAMPLES_PER_PIXEL, height * SAMPLES_PER_PIXEL);
    for (const Figure::Triangle& triangle : figure.triangles())
        rasterize(film, triangle, scale * SAMPLES_PER_PIXEL);
    return shrunk(make_grid(film.width, film.height, [&](int x, int y) { return shade(film.at(x, y)); }),
                  SAMPLES_PER_PIXEL);
}

} // namespace datagen
