// The handlers behind collide.h, one for each pair of things that can touch, and the effects that they share.
#pragma once

#include "game/world/objects/object.h"

// Shots (weapon_hits.cpp)

void collide_robot_and_weapon(object& robot, object& weapon, const vms_vector& point);
void collide_player_and_weapon(object& ship, object& weapon, const vms_vector& point);
void collide_weapon_and_weapon(object& a, object& b, const vms_vector& point);
void collide_weapon_and_debris(object& weapon, object& debris, const vms_vector& point);
void collide_weapon_and_controlcen(object& weapon, object& reactor_obj, const vms_vector& point);
void collide_weapon_and_clutter(object& weapon, object& clutter, const vms_vector& point);

bool was_fired_by_local_ship(const object& weapon);

// Ships (ship_contacts.cpp)

void collide_robot_and_player(object& robot, object& ship, const vms_vector& point);
void collide_hostage_and_player(object& hostage, const object& ship);
void collide_player_and_player(object& a, object& b, const vms_vector& point);
void collide_player_and_controlcen(object& ship, object& reactor_obj, const vms_vector& point);
void collide_player_and_clutter(object& ship, object& clutter, const vms_vector& point);

// A sound of the local ship, which the other players hear at that ship too.
void play_ship_sound(int sound, int segnum, const vms_vector& point, fix volume);

void show_ship_hit(const object& ship, const vms_vector& point);

// Null for a type of robot that shows no hits.
object* show_robot_hit(const object& robot, int segnum, const vms_vector& point);
