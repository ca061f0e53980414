// The local player's armoury: which weapons can fire, which are selected, and the switching between them, by key or
// automatically. What is owned and how much ammunition is left stands in the player record.
#pragma once

#include "game/assets/weapon_ids.h"
#include "game/state/player.h"

enum class WeaponKind { primary, secondary };

constexpr int VULCAN_AMMO_MAX = 784;
constexpr int VULCAN_CANNON_ROUNDS = 196; // the least that a cannon comes with
constexpr int VULCAN_BOX_ROUNDS = 98;

// The gauges show many more rounds than are counted: 10000 for a full load.
constexpr int vulcan_rounds_shown(int rounds)
{
    return static_cast<int>(fix64{rounds} * 0xCC180 >> 16);
}

inline constexpr std::array<int, MAX_PRIMARY_WEAPONS> Primary_ammo_max = {0, VULCAN_AMMO_MAX, 0, 0, 0};
inline constexpr std::array<int, MAX_SECONDARY_WEAPONS> Secondary_ammo_max = {20, 10, 10, 5, 5};

// A primary_index and a secondary_index.
extern int Primary_weapon;
extern int Secondary_weapon;

// A weapon's bit in the player's weapon flags.
constexpr std::uint8_t weapon_bit(int index)
{
    return static_cast<std::uint8_t>(1 << index);
}

const char* weapon_name(int index, WeaponKind kind);

enum has_weapon_flags { HAS_WEAPON_FLAG = 1, HAS_ENERGY_FLAG = 2, HAS_AMMO_FLAG = 4, HAS_ALL_FLAGS = 7 };

// Primaries 5 to 8 stand for the four laser levels without quad lasers and 9 to 12 for them with.
int player_has_weapon(int index, WeaponKind kind);

enum select_flags {
    SELECT_QUIETLY = 0,
    SELECT_ANNOUNCE = 1, // names the weapon on the HUD
    SELECT_REARM = 2,    // with its sound, and a second before it can fire
};

void select_weapon(int index, WeaponKind kind, int flags);

// The weapon keys: select, or say why not.
void do_weapon_select(int index, WeaponKind kind);
void CyclePrimary();
void CycleSecondary();

// Moves on down the pilot's order list when the selected weapon cannot fire.
void auto_select_weapon(WeaponKind kind);

// For a weapon that has just become usable: selects it if the pilot prefers it, now or when the trigger is released.
void select_if_better(int index, WeaponKind kind);

// Once a frame.
void delayed_autoselect();
