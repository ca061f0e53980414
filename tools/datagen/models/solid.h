// The modelling kit: solids made by lofting, and ways to place and repeat them. x runs right, y up and z forward.
// Sizes are whole drawing units, scaled when a model is finished; angles are degrees. All of it is fixed point.
#pragma once

#include "datagen/models/skin.h"
#include "engine/fixmath/vecmat.h"

#include <optional>
#include <vector>

namespace datagen::models {

struct Spot {
    int x = 0;
    int y = 0;
    int z = 0;
};

constexpr vms_vector to_vector(Spot spot)
{
    return {int_to_fix(spot.x), int_to_fix(spot.y), int_to_fix(spot.z)};
}

constexpr fixang degrees(int angle)
{
    return static_cast<fixang>(angle * FIX_ONE / 360);
}

// Flat and convex, with its corners clockwise as seen from outside.
struct Facet {
    std::vector<vms_vector> corners;
    Skin skin;
};

// The outward unit normal; the zero vector for a facet without area.
vms_vector normal_of(const Facet& facet);

struct Solid {
    std::vector<Facet> facets;

    Solid at(int x, int y, int z) const;
    Solid pitched(int angle) const; // nose down
    Solid turned(int angle) const;  // nose to the right
    Solid banked(int angle) const;  // right side up
    Solid upright() const { return pitched(-90); }
    Solid stretched(int x_percent, int y_percent, int z_percent) const;
    Solid mirrored() const; // left for right
    Solid covered(Skin skin) const;

    Solid& operator+=(const Solid& other);
};

Solid operator+(Solid a, const Solid& b);

// The solid and its mirror image.
Solid paired(const Solid& solid);

// Copies evenly spaced about the z axis, or about the y axis.
Solid spokes(const Solid& solid, int count);
Solid carousel(const Solid& solid, int count);

// The lofts run from back to front and are closed at both ends. A station's own skin covers the stretch that leads
// to it, and at either end the cap; so repeat the last station to give only the cap a skin.

struct Ring {
    int z = 0;
    int radius = 0;
    std::optional<Skin> skin{};
};
Solid lathe(Skin skin, int sides, const std::vector<Ring>& rings);

// A lathed loop without caps. List the rings from back to front on the outside, and back again on the inside.
Solid hoop(Skin skin, int sides, std::vector<Ring> rings);

struct Section {
    int z = 0;
    int half_width = 0;
    int half_height = 0;
    int y = 0;
    std::optional<Skin> skin{};
};
// Rectangular sections with their corners cut off, or left sharp.
Solid hull(Skin skin, const std::vector<Section>& sections);
Solid beam(Skin skin, const std::vector<Section>& sections);

struct Knot {
    int x = 0;
    int y = 0;
    int z = 0;
    int radius = 0;
    std::optional<Skin> skin{};
};
Solid tube(Skin skin, int sides, const std::vector<Knot>& path);

// These take half sizes, and lie about the origin.
Solid block(Skin skin, int x, int y, int z);
Solid bevelled_box(Skin skin, int x, int y, int z);
Solid ball(Skin skin, int radius);

// A convex outline made into a plate with sharpened edges: given as (x, y), as (x, z) and as (z, y).
struct Corner {
    int a = 0;
    int b = 0;
};
Solid shield(Skin skin, int half_thickness, std::vector<Corner> outline);
Solid wing(Skin skin, int half_thickness, const std::vector<Corner>& outline);
Solid fin(Skin skin, int half_thickness, const std::vector<Corner>& outline);

} // namespace datagen::models
