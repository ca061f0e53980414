// The ways in which a robot steers. They change its velocity and orientation; the physics then moves it.
// Directions are unit vectors.
#pragma once

#include "game/world/robots/ai.h"

struct wall;

void ai_turn_towards_vector(const vms_vector& goal, object& robot, fix turn_time);

// Tumbles. A robot that saw the player last time now and then turns toward the goal instead.
void ai_turn_randomly(const vms_vector& goal, object& robot, fix turn_time, Visibility previous_visibility);

void move_towards_vector(object& robot, const vms_vector& direction);

// Sidesteps. `fast_flag` is 0 to stay put, CIRCLE_STEADILY, or the speed of a dodge.
constexpr int CIRCLE_STEADILY = -1;

void move_away_from_player(object& robot, const vms_vector& to_player, bool sideways);

// Dodges the shot that threatens the robot, or else closes in, circles or backs off. True when it dodged.
bool ai_move_relative_to_player(object& robot, fix dist_to_player, const vms_vector& to_player, fix circle_distance,
                                bool evade_only);

// Frees a robot that is stuck at a wall.
void move_towards_segment_center(object& robot);

// A door that is not locked and needs no key: the only kind that a robot can open.
bool is_plain_door(const wall& w);

// The first side of the robot's segment where such a door is closed, or -1.
int openable_doors_in_segment(const object& robot);
