// Flies an object through the exit tunnel without physics: straight toward the side by which it will leave each
// segment, while it turns toward the next. Also the slow turn that the ship makes once it is outside.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <vector>

struct object;

// The segments beyond the object's own, each left by the side opposite its entry, as far as the one that opens to the
// outside. Empty when the way leads elsewhere.
std::vector<int> find_exit_tunnel(const object& obj);

struct flythrough_data {
    object* flown = nullptr;
    fix speed = 0;
    fix side_offset_fraction = 0; // the share of the tunnel's width by which it keeps to the right

    vms_angvec angles{};
    vms_vector velocity{};
    vms_vector angle_rates{}; // pitch, heading and bank, a second
    fix side_offset = 0;      // reached so far
    bool first_step = true;
};

// False when the object is no longer in the mine, or finds no way on.
bool do_endlevel_flythrough(flythrough_data& flight, fix seconds);

// Turns by a sixteenth of a turn a second on each axis.
void chase_angles(vms_angvec& current, const vms_angvec& goal, fix seconds);
