/*
 * Keeps two tables, indexed by powerup id: how many of each lie in the mine, and how many may
 * exist. The first follows powerups as they come and go, the second grows with what players carry
 * and with the tables other machines send. Their difference is the room left, and
 * multi_powcap_cap_objects uses it to trim the local ship before it drops its equipment. Both
 * tables must be filled by then, since a powerup with a cap of zero has no room at all.
 */
#include "game/multi/powerup_caps.h"

#include "engine/util/bounds.h"
#include "engine/util/log.h"
#include "game/multi/outgoing.h"
#include "game/multi/receivers.h"
#include "game/ports/multi.h"
#include "game/state/net_powerups.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>
#include <utility>

namespace {

using PowerupCounts = std::array<std::uint8_t, NUM_COUNTED_POWERUPS>;

// What a powerup counts as.
struct Share {
    int id = 0;
    int count = 0;
};

// The id of a four-pack comes right after that of the single powerup, so a pack counts as
// PACK_SIZE of the id before it.
Share share_of(int powerup)
{
    return multi_powerup_is_4pack(powerup) ? Share{powerup - 1, PACK_SIZE} : Share{powerup, 1};
}

void add_to_mine(int powerup)
{
    // Powerups with ids beyond the table are not counted.
    if (const auto [id, count] = share_of(powerup); is_index_of(id, PowerupsInMine))
        PowerupsInMine[id] += count;
}

void add_inventory(PowerupCounts& counts, const player& pilot, int bombs_per_count)
{
    if (!game_mode_has(GM_NETWORK))
        return;
    for (int index = 0; index < MAX_PRIMARY_WEAPONS; ++index)
        if (pilot.primary_weapon_flags & weapon_bit(index))
            ++counts[Primary_weapon_to_powerup[index]];
    // Missiles count one by one, while bombs are divided and rounded down. With packs of 4, ten
    // bombs add 2 when bombs_per_count is PACK_SIZE, and 10 when it is 1.
    for (int index = 0; index < MAX_SECONDARY_WEAPONS; ++index)
        counts[Secondary_weapon_to_powerup[index]] +=
            pilot.secondary_ammo[index] / (index == PROXIMITY_INDEX ? bombs_per_count : 1);
    if (pilot.flags & PLAYER_FLAGS_QUAD_LASERS)
        ++counts[POW_QUAD_LASER];
    if (pilot.flags & PLAYER_FLAGS_CLOAKED)
        ++counts[POW_CLOAK];
}

// With copies in the mine, or the tighter limit on missiles, the counts no longer describe it.
bool caps_apply()
{
    return game_mode_has(GM_NETWORK) && !game_mode_has(GM_MULTI_COOP) && Netgame.DuplicatePrimaries < 2 &&
           Netgame.DuplicateSecondaries < 2 && Netgame.SecondaryCap < 2;
}

// Can be negative when the mine holds more than the cap: 2 allowed and 3 present give -1. Callers
// must treat that like zero.
int room_for(int powerup)
{
    return MaxPowerupsAllowed[powerup] - PowerupsInMine[powerup];
}

void cap_primaries(player& me)
{
    for (int index = 0; index < MAX_PRIMARY_WEAPONS; ++index) {
        const int id = Primary_weapon_to_powerup[index];
        // No room means that dropping this weapon would put one too many in the mine, so the ship
        // loses it beforehand.
        if (room_for(id) <= 0 && (me.primary_weapon_flags & weapon_bit(index))) {
            con_printf(CON_VERBOSE, "PIM=%d MPA=%d\n", PowerupsInMine[id], MaxPowerupsAllowed[id]);
            con_printf(CON_VERBOSE, "Killing a primary cuz there's too many! (%d)\n", id);
            me.primary_weapon_flags &= ~weapon_bit(index);
        }
    }
}

void cap_secondaries(player& me)
{
    std::uint16_t& bombs = me.secondary_ammo[PROXIMITY_INDEX];
    // Bombs are compared by the pack, so they are turned into packs for the loop and back
    // afterwards; bombs refers to the same entry the loop trims. Those counted in
    // Proximity_dropped are added once and the counter is cleared. With packs of 4, ten bombs and
    // 3 dropped make 3 packs, which come back as 12 bombs, or as 8 if there is room for only 2.
    // Bombs short of a full pack are lost.
    bombs = static_cast<std::uint16_t>((bombs + std::exchange(Proximity_dropped, 0)) / PACK_SIZE);
    for (int index = 0; index < MAX_SECONDARY_WEAPONS; ++index) {
        const int id = Secondary_weapon_to_powerup[index];
        if (me.secondary_ammo[index] > room_for(id)) {
            me.secondary_ammo[index] = static_cast<std::uint16_t>(std::max(room_for(id), 0));
            con_printf(CON_VERBOSE, "Hey! I killed secondary type %d because PIM=%d MPA=%d\n", id, PowerupsInMine[id],
                       MaxPowerupsAllowed[id]);
        }
    }
    bombs *= PACK_SIZE;
}

} // namespace

void multi_powcap_clear()
{
    PowerupsInMine = MaxPowerupsAllowed = {};
}

void multi_powcap_count_powerups_in_mine()
{
    // Starts from zero, so counting again replaces the old numbers instead of adding to them.
    PowerupsInMine = {};
    for (const object& obj : object_slots())
        if (obj.type == OBJ_POWERUP)
            add_to_mine(obj.id);
}

void multi_powcap_count_added(int powerup)
{
    if (game_mode_has(GM_NETWORK))
        add_to_mine(powerup);
}

void multi_powcap_count_removed(int powerup)
{
    // Takes away no more than is there, since the unsigned count would otherwise wrap round.
    // Removing a pack of 4 from a count of 3 leaves 0.
    if (const auto [id, count] = share_of(powerup); game_mode_has(GM_NETWORK) && is_index_of(id, PowerupsInMine))
        PowerupsInMine[id] -= std::min<int>(count, PowerupsInMine[id]);
}

// Odd, and kept: bombs count singly here and by the pack in the mine. The machines exchange these numbers.
void multi_powcap_adjust_cap_for_player(int player_num)
{
    add_inventory(MaxPowerupsAllowed, Players[player_num], 1);
}

void multi_powcap_adjust_remote_cap(int player_num)
{
    add_inventory(PowerupsInMine, Players[player_num], PACK_SIZE);
}

void multi_powcap_cap_objects()
{
    if (!caps_apply())
        return;
    player& me = local_player();
    cap_primaries(me);
    cap_secondaries(me);
    if (room_for(POW_QUAD_LASER) <= 0)
        me.flags &= ~PLAYER_FLAGS_QUAD_LASERS;
    if (room_for(POW_CLOAK) <= 0)
        me.flags &= ~PLAYER_FLAGS_CLOAKED;
}

void multi_send_powcap_update()
{
    OutgoingMessage message(MULTI_POWCAP_UPDATE);
    message.bytes(MaxPowerupsAllowed);
    multi_send_data(message, SendPriority::reliable);
}

void multi_do_powcap_update(int, ByteReader in)
{
    // Keeps the larger of the two caps, so updates may arrive in any order or twice and still give
    // the same table. A cap of 3 becomes 5 when 5 arrives, and stays 3 when 2 arrives.
    for (std::uint8_t& cap : MaxPowerupsAllowed)
        cap = std::max(cap, in.u8());
}
