// Moves MT_PHYSICS objects: drag and thrust, the sweep through the mine, sliding, bouncing and levelling.
// Also the impulses with which other modules push and turn them.
#pragma once

#include "game/world/mine/fvi.h"
#include "game/world/objects/object.h"

// The segments that the last moving object passed, if it was a player's ship.
extern SegmentList phys_seglist;

// One frame of one object. `last_pos` must hold its position at the start of the frame.
void do_physics_sim(object& obj);

void do_physics_sim_rot(object& obj);
void do_physics_align_object(object& obj);

// Makes the matrix orthonormal again, keeping its forward direction.
void check_and_fix_matrix(vms_matrix& m);

// The angles that a rotational velocity covers in this frame.
vms_angvec turn_of_frame(const vms_vector& rotvel);

// Turns the object about its own axes.
void turn_object(object& obj, const vms_angvec& angles);

void phys_apply_force(object& obj, const vms_vector& force);
void phys_apply_rot(object& obj, const vms_vector& force);

// Sets the rotational velocity so that the object faces `goal` in about `rate` seconds.
void physics_turn_towards_vector(const vms_vector& goal, object& obj, fix rate);

// Sets the thrust that holds the present velocity against drag.
void set_thrust_from_velocity(object& obj);
