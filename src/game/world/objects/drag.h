// Drag and thrust, shared by the linear and the rotational step of physics.
#pragma once

#include "game/world/objects/object.h"

// A velocity after this frame's drag and, with PF_USES_THRUST, thrust. Without drag there is no thrust either.
vms_vector apply_drag_and_thrust(const physics_info& physics, vms_vector velocity, const vms_vector& thrust, fix drag);
