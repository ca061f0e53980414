// How robots fight: when they raise their guns, the shots with their scatter and bursts, and the blows of those that
// have claws.
#pragma once

#include "game/world/robots/ai_senses.h"

// Raises the goal state toward firing as the robot comes to face the player.
void do_firing_stuff(object& robot, const PlayerSighting& sighting);

// Fires or strikes if the time has come. `gun_point` is zero when the current gun's place was not worked out;
// `animates` is false for a robot whose joints are not being moved.
void ai_do_actual_firing_stuff(object& robot, const PlayerSighting& sighting, fix dist_to_player,
                               const vms_vector& gun_point, bool animates);

// A blow, if the robot is of a kind that strikes and is ready to.
void do_ai_robot_hit_attack(object& robot, object& ship, const vms_vector& collision_point);

// The robot was shot or rammed.
void do_ai_robot_hit(object& robot, awareness_type type);

void advance_current_gun(object& robot);
