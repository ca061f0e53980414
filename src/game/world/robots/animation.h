// A robot's submodels are joints. This module moves them toward the pose of the robot's state, and finds where a gun
// is at the end of its chain of joints.
#pragma once

#include "game/world/objects/object.h"

// In the world. A gun that the robot does not have means gun 0.
vms_vector calc_gun_point(const object& robot, int gun);

// Sets the joints' goals and rates from the goal state, and advances the states whose pose is reached.
// False for a robot without guns, which has no poses.
bool do_silly_animation(object& robot);

// Turns the joints one frame's worth toward their goals.
void ai_frame_animation(object& robot);
