// How homing weapons choose a target, keep it and steer toward it, and how a smart missile breaks up into such
// weapons. A target is an object number, -1 for none.
#pragma once

#include "game/assets/weapon_ids.h"
#include "game/world/objects/object.h"

constexpr int NUM_SMART_CHILDREN = 6;

inline bool is_smart_blob(const object& weapon)
{
    return weapon.id == WEAPON_ID_PLAYER_SMART_BLOB || weapon.id == WEAPON_ID_ROBOT_SMART_BLOB;
}

// Whether no wall stands between the two; `flags` are fvi_flags.
bool object_to_object_visibility(const object& from, const object& to, int flags);

// The first target of a homing weapon that was just fired.
int find_homing_object(const vms_vector& pos, const object& weapon);

// A homing weapon's share of Laser_do_weapon_sequence().
void do_homing_frame(object& weapon, bool homing_frame, fix homing_frame_time, int homing_frame_count);

// Does nothing unless the object is a smart missile.
void create_smart_children(const object& missile, int count);
