// Which kinds of object can touch, and what happens when they touch each other or a wall. Physics reports the
// contacts; the rules of damage that they apply are in damage.h.
#pragma once

#include "game/world/objects/object.h"

#include <array>

// By two object types; OBJ_WALL stands for the walls. The sweep passes through what is false here.
extern std::array<std::array<bool, MAX_OBJECT_TYPES>, MAX_OBJECT_TYPES> CollisionResult;

void collide_init();

// The first object is the one that moves.
void collide_two_objects(object& a, object& b, const vms_vector& point);
void collide_object_with_wall(object& obj, fix hit_speed, int segnum, int sidenum, const vms_vector& point);

// For every wall contact of a ship, however gentle: lava burns it and throws it off.
void scrape_player_on_wall(object& ship, int segnum, int sidenum, const vms_vector& point);

void collide_player_and_powerup(object& ship, object& powerup);

// A robot's claws have struck.
void collide_player_and_nasty_robot(object& ship, object& robot, const vms_vector& point);

// The object is in the way of a robot maker, which hurts it and throws it out.
void collide_player_and_materialization_center(object& ship);
void collide_robot_and_materialization_center(object& robot);

// Another machine has destroyed the reactor; null when the message names no object.
void net_destroy_controlcen(object* reactor_obj);
