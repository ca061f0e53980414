// The automap's eye, which the flight controls move. It circles a point near the ship, or flies freely if the pilot
// has chosen that.
#pragma once

#include "engine/fixmath/vecmat.h"

struct control_state;
struct object;

struct AutomapCamera {
    vms_vector view_position;
    vms_matrix view_matrix;

    // For circling.
    vms_vector view_target;
    vms_angvec tangles; // from the ship's orientation
    fix view_dist = 0;
};

// Behind the ship, and looking at it.
AutomapCamera automap_start_camera(const object& ship);

// Applies a frame of the controls. The primary fire key, whose presses it uses up, brings the camera back to the start.
void automap_move_camera(AutomapCamera& camera, control_state& controls, const object& ship);
