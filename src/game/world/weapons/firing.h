// Fires the ships' weapons: the local player's, with their rates, costs and warnings, and again here the shots that
// other players report.
#pragma once

#include "game/assets/weapon_ids.h"
#include "game/state/firing.h"
#include "game/world/objects/object.h"

#include <array>

// The weapon types that hold the cost and the rate of each primary_index and secondary_index.
constexpr std::array<weapon_id, 5> Primary_weapon_to_weapon_info{
    WEAPON_ID_LASER_1, WEAPON_ID_VULCAN, WEAPON_ID_SPREADFIRE, WEAPON_ID_PLASMA, WEAPON_ID_FUSION};
constexpr std::array<weapon_id, 5> Secondary_weapon_to_weapon_info{
    WEAPON_ID_CONCUSSION, WEAPON_ID_HOMING, WEAPON_ID_PROXIMITY, WEAPON_ID_SMART, WEAPON_ID_MEGA};

// A network message numbers a primary weapon by its index, and the others so.
constexpr int NET_WEAPON_FIRST_SECONDARY = 6;
constexpr int NET_WEAPON_FLARE = 15;

// The flags of do_laser_firing(), which travel with the shot.
constexpr int LASER_QUAD = 1;
constexpr int LASER_SPREADFIRE_TOGGLED = 2; // the fan lies flat
constexpr int FUSION_CHARGE_SHIFT = 12;     // a fusion shot sends Fusion_charge, shifted so, in their place

extern fix64 Last_laser_fired_time;       // a game time
extern int Missile_gun;                   // its low bit picks the launcher
extern int Proximity_dropped;             // bombs laid that have not yet come back as a pack of four
extern int Network_laser_track;           // the homing target that goes or came with a shot, -1 for none
extern int Player_fired_laser_this_frame; // the local player's latest shot, which robots dodge; -1 for none

// Whether the local player's weapons have waited long enough. A dead player's missiles that are due are dropped.
bool allowed_to_fire_laser();
bool allowed_to_fire_missile();

// Fires any ship's primary weapon, free of cost. Returns `shots`, or 0 for a weapon or level that does not exist.
int do_laser_firing(int objnum, int weapon_index, int level, int flags, int shots, vms_vector direction);

// Fires the local player's primary weapon as often as it is due in this frame, and returns how often.
int do_laser_firing_player();

// Fires the local player's secondary weapon, or lays a bomb whichever is selected.
void do_missile_firing(bool drop_bomb);

// Repeats another player's missile, bomb or flare.
void net_missile_firing(int player_num, int net_weapon, int gun_choice, const vms_vector& direction);

void Flare_create(const object& shooter);
