// Every shot in flight is a weapon object, whoever fired it. This module makes them, runs them from frame to frame
// and knows whom they must not hit.
#pragma once

#include "game/world/objects/object.h"

#include <array>

// Where a robot fired lately; the dynamic lighting makes a flash of it.
struct muzzle_info {
    fix64 create_time = 0; // by timer_query(); 0 in an empty slot
    int segnum = 0;
    vms_vector pos;
};

constexpr int MUZZLE_QUEUE_MAX = 8;

extern std::array<muzzle_info, MUZZLE_QUEUE_MAX> Muzzle_data;

void do_muzzle_stuff(int segnum, const vms_vector& pos);

// The new weapon's object number, or -1. The direction's length scales its speed.
int Laser_create_new(const vms_vector& direction, const vms_vector& position, int segnum, int parent, int weapon_type,
                     bool make_sound);

// The same from a gun whose segment is unknown; -1 also when something lies between the parent and its gun.
int Laser_create_new_easy(const vms_vector& direction, const vms_vector& position, int parent, int weapon_type,
                          bool make_sound);

// One frame of a weapon. Homing runs on a slower clock of its own, which ticks in the frames with `homing_frame`.
void Laser_do_weapon_sequence(object& weapon, bool homing_frame, fix homing_frame_time, int homing_frame_count);

// Whether one object fired the other, or one shooter fired both. Such objects pass through each other.
bool laser_are_related(int o1, int o2);
