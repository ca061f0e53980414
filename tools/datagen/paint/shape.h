// Flat shapes, known by the distance to their edge, which gives smooth outlines, bevels and halos alike.
// Coordinates are in pixels; pixel (x, y) covers the square from there to (x + 1, y + 1).
#pragma once

#include "datagen/paint/geometry.h"

#include <functional>
#include <vector>

namespace datagen {

struct Shape {
    // Two opposite corners of a box around it.
    Vec2 low;
    Vec2 high;
    std::function<float(Vec2)> distance; // negative inside
};

Shape disc(Vec2 centre, float radius);
Shape ring(Vec2 centre, float radius, float width);
Shape box(Vec2 low, Vec2 high, float corner_radius = 0);

// A box with its corners cut off at 45 degrees.
Shape chamfered_box(Vec2 low, Vec2 high, float cut);

// A line through the points, with round ends and bends.
Shape stroke(const std::vector<Vec2>& points, float width);

Shape polygon(std::vector<Vec2> corners);
Shape regular_polygon(Vec2 centre, float radius, int sides, float first_corner_turns);

Shape grown(const Shape& shape, float margin);
Shape outline(const Shape& shape, float width);
Shape moved(const Shape& shape, Vec2 offset);
Shape scaled(const Shape& shape, float factor);

// Union, intersection and difference.
Shape operator|(const Shape& a, const Shape& b);
Shape operator&(const Shape& a, const Shape& b);
Shape operator-(const Shape& a, const Shape& b);

} // namespace datagen
