// What a destroyed object leaves behind: powerups or robots scattered from its position, and a dead player's
// equipment. In a network game the new objects are listed in Net_create_objnums.
#pragma once

#include "engine/fixmath/vecmat.h"

struct object;

// The number of the last object made; 0 when none was asked for, and -1 when the id is unknown or one could not be
// made. A type other than OBJ_POWERUP and OBJ_ROBOT is fatal, so whoever takes one from a peer asks is_droppable.
int drop_powerup(int type, int id, int count, const vms_vector& velocity, const vms_vector& pos, int segnum);
bool is_droppable(int type, int id);

// Drops what the object contains.
int object_create_egg(const object& obj);

// Makes the object contain these first; -1 for a count of 0 or less.
int call_object_create_egg(object& obj, int count, int type, int id);

// Before a robot's drop: what the player has already becomes energy, ammunition or nothing.
void maybe_replace_powerup_with_energy(object& obj);

// The first is for the local player's ship.
void drop_player_eggs(object& ship);
void drop_player_eggs_remote(object& ship, bool remote);
