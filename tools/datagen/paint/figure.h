// Small solid figures, built from turned and extruded pieces and photographed into sprites.
// As in a picture, x runs right, y down and z toward the viewer.
#pragma once

#include "datagen/paint/surface.h"

namespace datagen {

class Figure {
public:
    struct Corner {
        Vec3 position;
        Vec3 normal;
    };

    struct Triangle {
        std::array<Corner, 3> corners;
        Finish finish;
    };

    // Adds a flat convex polygon.
    void add_face(const std::vector<Vec3>& corners, const Finish& finish);
    void add_triangle(const Triangle& triangle) { faces_.push_back(triangle); }
    Figure& operator+=(const Figure& other);

    Figure moved(Vec3 offset) const;
    Figure stretched(Vec3 factors) const;
    Figure scaled(float factor) const { return stretched({factor, factor, factor}); }

    // In turns: about x (y toward z), about y (z toward x) and about z (x toward y).
    Figure pitched(float turns) const;
    Figure yawed(float turns) const;
    Figure rolled(float turns) const;

    // The figure `count` times, evenly spaced about the x axis.
    Figure repeated_around(int count) const;

    const std::vector<Triangle>& triangles() const { return faces_; }

private:
    // Maps the three axes to the given vectors, which are square to each other.
    Figure mapped(Vec3 x, Vec3 y, Vec3 z) const;

    std::vector<Triangle> faces_;
};

Figure operator+(Figure a, const Figure& b);

// A profile of (x, radius) points spun about the x axis. Up to 8 sides show as facets, more as a round surface.
Figure turned(const std::vector<Vec2>& profile, const Finish& finish, int sides = 12);

// These lie along the x axis, or around it.
Figure rod(float from, float to, float radius, const Finish& finish, int sides = 12);
Figure hoop(float radius, float thickness, const Finish& finish);

Figure ball(Vec3 centre, float radius, const Finish& finish);

// A capsule between two points.
Figure limb(Vec3 from, Vec3 to, float radius, const Finish& finish);

// A convex outline in the xy plane, `depth` thick, whose two faces are smaller by the share `taper`.
Figure slab(const std::vector<Vec2>& outline, float depth, const Finish& finish, float taper = 0);
Figure block(Vec3 low, Vec3 high, const Finish& finish);

// Seen along z without perspective, with the origin in the middle and `scale` pixels to the unit.
Image photograph(const Figure& figure, int width, int height, float scale);

} // namespace datagen
