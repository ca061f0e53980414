// Powerups as they lie in the mine: their animation, their expiry, and what touching one does.
#pragma once

#include "game/assets/powerup_ids.h"
#include "game/state/player.h"

struct object;

inline constexpr std::array<powerup_id, MAX_PRIMARY_WEAPONS> Primary_weapon_to_powerup = {
    POW_LASER, POW_VULCAN, POW_SPREADFIRE, POW_PLASMA, POW_FUSION};
inline constexpr std::array<powerup_id, MAX_SECONDARY_WEAPONS> Secondary_weapon_to_powerup = {
    POW_CONCUSSION_1, POW_HOMING_1, POW_PROXIMITY, POW_SMART, POW_MEGA};

// Bombs, and the packs of missiles, come in fours. A pack's id follows that of its single missile.
constexpr int PACK_SIZE = 4;

constexpr bool multi_powerup_is_4pack(int id)
{
    return id == POW_CONCUSSION_4 || id == POW_HOMING_4;
}

constexpr bool is_key_powerup(int id)
{
    return id >= POW_KEY_BLUE && id <= POW_KEY_GOLD;
}

// Whether this is a multiplayer game in which concussion missiles go back into the mine.
bool concussions_respawn();

// The rounds that a vulcan cannon comes with when it is said to hold so many.
int vulcan_cannon_rounds(int carried);

// The local player touches the powerup. True when it is used up, and the caller is to remove it.
bool do_powerup(const object& powerup);

void do_powerup_frame(object& powerup);
