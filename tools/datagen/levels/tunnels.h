// Tunnels: chains of cells along a smooth curve. Each begins, and one between two rooms also ends, with a straight
// collar whose inner end is a plain square, fit for a door.
#pragma once

#include "datagen/levels/geometry.h"
#include "datagen/random.h"

#include <vector>

namespace datagen {

// A cross-section, by its half measures.
struct Profile {
    fix roof = 10_fix;
    fix floor = 10_fix;
    fix height = 10_fix;
    fix roughness = 0;
};

using Tunnel = std::vector<CellShape>;

Profile random_profile(bool raw_rock, Random& random);

Ring ring_at(const vms_vector& centre, const vms_matrix& frame, const Profile& profile = {});

// Both rings face the way of travel. Empty when no gentle curve joins them.
Tunnel dig_between(const Ring& from, const Ring& to, const Profile& profile, Random& random);

// A straight dead end: the collar, and this many cells of the profile.
Tunnel dig_straight(const Ring& from, int cells, const Profile& profile = {});

} // namespace datagen
