// Damage to ships, robots, the reactor and clutter, and the warnings about failing shields.
// Each machine takes only from its own ship's shields.
#pragma once

#include "engine/fixmath/fix.h"

struct object;

// The killer may be null. A hit that is possibly friendly does nothing where friendly fire is off.
void apply_damage_to_player(object& ship, const object* killer, fix damage, bool possibly_friendly);

// True when this destroyed it.
bool apply_damage_to_robot(object& robot, fix damage, int killer_objnum);

// Only a player's ship can hurt the reactor.
void apply_damage_to_controlcen(object& reactor, fix damage, int attacker_objnum);

// The damage of being bumped by the other object.
void apply_force_damage(object& obj, fix force, const object& other);

// Gives, in a later frame, the one warning that hits in quick succession add up to.
void do_shield_warnings();
