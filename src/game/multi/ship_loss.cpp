// A ship that explodes or leaves the game drops what it carried. Its message holds the inventory, from which every
// machine makes the same drop.
#include "game/multi/object_numbers.h"
#include "game/multi/outgoing.h"
#include "game/multi/powerup_caps.h"
#include "game/multi/receivers.h"
#include "game/multi/robot_control.h"
#include "game/multi/ships.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/state/net_powerups.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/explosion.h"
#include "game/world/weapons/weapon.h"

namespace {

// write_inventory and with_inventory both follow this list, so a change of order or length changes
// the message for every machine. A secondary weapon that is not listed is not sent.
constexpr std::array MISSILE_ORDER{HOMING_INDEX, CONCUSSION_INDEX, SMART_INDEX, MEGA_INDEX, PROXIMITY_INDEX};

void write_inventory(ByteWriter& out)
{
    const player& me = local_player();
    out.u8(me.primary_weapon_flags);
    out.u8(me.secondary_weapon_flags);
    out.u8(me.laser_level);
    for (const int index : MISSILE_ORDER) {
        // When concussion missiles respawn, the count kept for that takes the place of the
        // ammunition. The reader stores either as ammunition and need not know which it was.
        const bool respawning = index == CONCUSSION_INDEX && Netgame.RespawnConcs;
        out.u8(respawning ? RespawningConcussions[Player_num] : me.secondary_ammo[index]);
    }
    out.u16(me.primary_ammo[VULCAN_INDEX]);
    out.u32(me.flags);
}

// Works on a copy, so that the real player stays untouched until lose_ship has checked the
// message. The reader is a reference, because the caller goes on reading where this stops.
player with_inventory(player pilot, ByteReader& in)
{
    pilot.primary_weapon_flags = in.u8();
    pilot.secondary_weapon_flags = in.u8();
    pilot.laser_level = in.u8();
    for (const int index : MISSILE_ORDER)
        pilot.secondary_ammo[index] = in.u8();
    pilot.primary_ammo[VULCAN_INDEX] = in.u16();
    pilot.flags = in.u32();
    return pilot;
}

// Reads everything first, and returns without changing the game if the message is cut short or
// holds impossible numbers.
void lose_ship(int sender, ByteReader in, ShipLoss loss)
{
    const player pilot = with_inventory(Players[sender], in);
    const std::size_t drop_count = in.u8();
    const auto dropped = read_dropped_objects<MAX_NET_CREATE_OBJECTS>(in);
    object* ship = sender < N_players ? find_ship(sender) : nullptr;
    if (ship == nullptr || !in.ok() || pilot.laser_level > MAX_LASER_LEVEL || drop_count > dropped.size())
        return;

    net_udp_restart_object_transfer();
    // The inventory has to be in place before the drop, which is made from it.
    Players[sender] = pilot;
    multi_powcap_adjust_remote_cap(sender);
    Net_create_loc = 0;
    drop_player_eggs_remote(*ship, true);
    // The list has a fixed length, but only its first drop_count entries are meant. With a count
    // of 3, the rest is padding.
    adopt_dropped_objects(std::span(dropped).first(drop_count), sender);

    if (loss == ShipLoss::exploded) {
        explode_badass_player(*ship);
        multi_make_player_ghost(sender);
    } else {
        create_player_appearance_effect(*ship);
    }
    // The flags came in with the inventory and may include a cloak, so they are cleared after it
    // has been stored and dropped.
    Players[sender].flags &= ~(PLAYER_FLAGS_CLOAKED | PLAYER_FLAGS_INVULNERABLE);
    Players[sender].cloak_time = 0;
    PKilledFlags[sender] = true;
}

} // namespace

// The local ship must have made its drop already, as Net_create_loc and the list of created
// objects are sent from it. The inventory must still be whole, because the receivers drop from
// that.
void multi_send_player_explode(ShipLoss loss)
{
    net_udp_restart_object_transfer();
    multi_send_position(Objects[local_player().objnum]);

    OutgoingMessage message(loss == ShipLoss::exploded ? MULTI_PLAYER_EXPLODE : MULTI_PLAYER_DROP);
    write_inventory(message);
    message.u8(Net_create_loc);
    write_dropped_objects(MAX_NET_CREATE_OBJECTS, message);
    multi_send_data(message, SendPriority::reliable);

    if (local_player().flags & PLAYER_FLAGS_CLOAKED)
        multi_send_decloak();
    multi_strip_robots(Player_num);
}

void multi_do_player_explode(int sender, ByteReader in)
{
    lose_ship(sender, in, ShipLoss::exploded);
}

void multi_do_player_drop(int sender, ByteReader in)
{
    lose_ship(sender, in, ShipLoss::left_game);
}
