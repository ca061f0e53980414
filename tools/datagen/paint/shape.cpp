/*
 * Builds shapes as a bounding box plus a function giving the signed distance to the edge. The
 * combining functions wrap the distance of the shapes they are given and adjust the box to match,
 * so ring, stroke and polygon are made from simpler parts. The lambdas capture by value, so a
 * shape stays usable after its arguments are gone. The box matters as much as the distance,
 * because drawing visits only pixels near it.
 */
#include "datagen/paint/shape.h"

#include <limits>

namespace datagen {
namespace {

Vec2 least(Vec2 a, Vec2 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vec2 greatest(Vec2 a, Vec2 b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// How far the point lies beyond the box along each axis.
Vec2 beyond(Vec2 p, Vec2 low, Vec2 high)
{
    return greatest(low - p, p - high);
}

float distance_to_path(Vec2 p, const std::vector<Vec2>& points)
{
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 along = points[i] - points[i - 1];
        const Vec2 from_start = p - points[i - 1];
        // Clamping the projection to the segment is what rounds the ends. The tiny minimum avoids
        // dividing by 0 when two successive points coincide; the segment then acts as a single
        // point.
        const Vec2 aside = from_start - along * saturate(dot(from_start, along) / std::max(dot(along, along), 1e-9F));
        nearest = std::min(nearest, dot(aside, aside));
    }
    return std::sqrt(nearest);
}

bool is_inside_loop(Vec2 p, const std::vector<Vec2>& loop)
{
    bool inside = false;
    for (std::size_t i = 1; i < loop.size(); ++i) {
        const Vec2 a = loop[i - 1];
        const Vec2 b = loop[i];
        // Counts the edges crossed to the right of p; an odd count means inside. The first test
        // rejects level edges, so b.y - a.y is not 0 in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < mix(a.x, b.x, (p.y - a.y) / (b.y - a.y)))
            inside = !inside;
    }
    return inside;
}

Shape around_points(const std::vector<Vec2>& points, std::function<float(Vec2)> distance)
{
    // Needs at least one point. The box holds only the points themselves; stroke widens it through
    // grown.
    Shape shape{points.front(), points.front(), std::move(distance)};
    for (const Vec2 p : points) {
        shape.low = least(shape.low, p);
        shape.high = greatest(shape.high, p);
    }
    return shape;
}

} // namespace

Shape disc(Vec2 centre, float radius)
{
    const Vec2 reach{radius, radius};
    return {centre - reach, centre + reach, [=](Vec2 p) { return length(p - centre) - radius; }};
}

Shape ring(Vec2 centre, float radius, float width)
{
    return outline(disc(centre, radius), width);
}

Shape box(Vec2 low, Vec2 high, float corner_radius)
{
    return {low, high, [=](Vec2 p) {
                const Vec2 out = beyond(p, low, high) + Vec2{corner_radius, corner_radius};
                // Measured from a box shrunk by the radius. With a radius of 2, the square corner
                // itself has out = (2, 2) and lies 2.83 - 2 = 0.83 outside.
                return (out.x > 0 && out.y > 0 ? length(out) : std::max(out.x, out.y)) - corner_radius;
            }};
}

Shape chamfered_box(Vec2 low, Vec2 high, float cut)
{
    return {low, high, [=](Vec2 p) {
                const Vec2 out = beyond(p, low, high);
                // The last term is the distance to the slanting line, which meets each side `cut`
                // pixels from the corner.
                return std::max({out.x, out.y, (out.x + out.y + cut) / std::numbers::sqrt2_v<float>});
            }};
}

Shape stroke(const std::vector<Vec2>& points, float width)
{
    return grown(around_points(points, [points](Vec2 p) { return distance_to_path(p, points); }), width / 2);
}

Shape polygon(std::vector<Vec2> corners)
{
    // Repeating the first corner closes the loop, which both the inside test and the path distance
    // need.
    corners.push_back(corners.front());
    return around_points(corners, [corners](Vec2 p) {
        return is_inside_loop(p, corners) ? -distance_to_path(p, corners) : distance_to_path(p, corners);
    });
}

Shape regular_polygon(Vec2 centre, float radius, int sides, float first_corner_turns)
{
    std::vector<Vec2> corners;
    corners.reserve(sides);
    for (int i = 0; i < sides; ++i)
        corners.push_back(centre + heading(first_corner_turns + static_cast<float>(i) / sides) * radius);
    return polygon(std::move(corners));
}

Shape grown(const Shape& shape, float margin)
{
    const Vec2 reach{margin, margin};
    // Lowering every distance moves the edge outwards; a negative margin shrinks the shape.
    return {shape.low - reach, shape.high + reach, [=](Vec2 p) { return shape.distance(p) - margin; }};
}

Shape outline(const Shape& shape, float width)
{
    // The absolute value makes both sides of the edge positive, so a width of 2 covers 1 pixel
    // inside and 1 outside.
    return grown({shape.low, shape.high, [=](Vec2 p) { return std::abs(shape.distance(p)); }}, width / 2);
}

Shape moved(const Shape& shape, Vec2 offset)
{
    return {shape.low + offset, shape.high + offset, [=](Vec2 p) { return shape.distance(p - offset); }};
}

Shape scaled(const Shape& shape, float factor)
{
    // Scales about the origin, and the factor must be positive. The result is multiplied back to
    // stay in pixels: for a disc of radius 5 at the origin doubled, a point 14 away gives (7 - 5)
    // * 2 = 4.
    return {shape.low * factor, shape.high * factor, [=](Vec2 p) { return shape.distance(p * (1 / factor)) * factor; }};
}

Shape operator|(const Shape& a, const Shape& b)
{
    return {least(a.low, b.low), greatest(a.high, b.high),
            [=](Vec2 p) { return std::min(a.distance(p), b.distance(p)); }};
}

Shape operator&(const Shape& a, const Shape& b)
{
    return {greatest(a.low, b.low), least(a.high, b.high),
            [=](Vec2 p) { return std::max(a.distance(p), b.distance(p)); }};
}

Shape operator-(const Shape& a, const Shape& b)
{
    // Negating b's distance swaps its inside and outside. Taking away never enlarges a, so its box
    // still fits.
    return {a.low, a.high, [=](Vec2 p) { return std::max(a.distance(p), -b.distance(p)); }};
}

} // namespace datagen
