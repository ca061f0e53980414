// The messages about the mine: powerups that go and come, doors, walls, triggers and the reactor.
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "game/assets/clip_ids.h"
#include "game/assets/object_info.h"
#include "game/assets/text.h"
#include "game/assets/weapon_ids.h"
#include "game/multi/object_numbers.h"
#include "game/multi/outgoing.h"
#include "game/multi/powerup_caps.h"
#include "game/multi/receivers.h"
#include "game/multi/ships.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/door.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/explosion.h"
#include "game/world/weapons/laser.h"

#include <algorithm>

namespace {

constexpr fix POWERUP_FLASH_SIZE = 5_fix;
constexpr fix REMOVAL_MEMORY_TIME = 10_fix;
constexpr int MAX_REMEMBERED_REMOVALS = 200;

// Peers send a removal twice, and by the time that the second arrives the slot may hold another powerup.
struct Removal {
    // The four bytes after the type, taken as one number: object number, owner and removal
    // counter.
    std::uint32_t fields = 0;
    fix64 time = 0; // on the program clock
};

FixedVector<Removal, MAX_REMEMBERED_REMOVALS> recent_removals;
// One byte, so it returns to 0 after 255. A number can then come again for the same slot, which is
// why removals are remembered for a limited time only.
std::uint8_t remove_obj_counter = 0; // tells two removals from the same slot apart

// Takes the reader by value, so the caller's own reader stays where it is and can read the same
// four bytes again as fields.
bool is_recent_duplicate(ByteReader in)
{
    const Removal removal{in.u32(), timer_query()};
    // Old entries go before the search, so an expired one cannot make a new removal look like a
    // repeat. std::remove_if only moves the kept entries to the front; the loop below cuts off the
    // tail.
    const Removal* kept_end = std::remove_if(recent_removals.begin(), recent_removals.end(), [&](const Removal& old) {
        return removal.time - old.time > REMOVAL_MEMORY_TIME;
    });
    while (recent_removals.end() != kept_end)
        recent_removals.pop_back();

    // A repeat does not renew the time of the first entry.
    if (std::ranges::find(recent_removals, removal.fields, &Removal::fields) != recent_removals.end())
        return true;
    recent_removals.push_back(removal);
    return false;
}

// A joiner that has been sent the object already would miss the change.
void note_changed_object(int objnum)
{
    // An object that the transfer has not reached yet will be sent in its new state, so no restart
    // is needed.
    if (net_udp_objnum_is_past(objnum))
        net_udp_restart_object_transfer();
}

bool others_could_race_for_pickup()
{
    // The local player is counted as well, so more than 2 means at least two others.
    return std::ranges::count(Players, CONNECT_PLAYING, &player::connected) > 2;
}

object* find_reactor(int objnum)
{
    // The number comes out of a message and may lead to any slot or none, so the type is checked
    // too.
    object* obj = object_or_null(objnum);
    return obj != nullptr && obj->type == OBJ_CNTRLCEN ? obj : nullptr;
}

void announce_reactor_destroyed(int player_num)
{
    // A number that is neither the local player's nor a current player's, such as -1, gets the
    // text without a name. The range check also guards the index into Players.
    if (player_num == Player_num)
        HUD_init_message_literal(HUD_MSG_MULTI, game_text(TXT_YOU_DESTROYED_REACTOR));
    else if (in_range(player_num, N_players))
        HUD_init_message(HUD_MSG_MULTI, "%s %s", Players[player_num].callsign.c_str(),
                         game_text(TXT_PLAYER_DESTROYED_REACTOR));
    else
        HUD_init_message_literal(HUD_MSG_MULTI, game_text(TXT_REACTOR_DESTROYED));
}

} // namespace

// Reports an object that is gone from the local game. The object must still be in its slot, since
// its type and id are read here.
void multi_send_remobj(int objnum)
{
    if (Objects[objnum].type == OBJ_POWERUP)
        multi_powcap_count_removed(Objects[objnum].id);

    OutgoingMessage message(MULTI_REMOVE_OBJECT);
    write_remote_object(objnum_local_to_remote(objnum), message);
    // Raised once per call, not per sending, so both copies below carry the same number and the
    // receiver can tell the second for a repeat.
    message.u8(remove_obj_counter++);
    // The extra copy is for speed where several others might go for the same item. The reliable
    // one follows in any case.
    if (multi_is_peer_to_peer() && others_could_race_for_pickup())
        multi_send_data(message, SendPriority::at_once);
    multi_send_data(message, SendPriority::reliable);
    note_changed_object(objnum);
}

void multi_forget_removals()
{
    // Counter and memory are cleared together. If the counter began at 0 again beside old entries,
    // a new removal could match one of them and be ignored.
    remove_obj_counter = 0;
    recent_removals.clear();
}

void multi_do_remobj(int, ByteReader in)
{
    // Comes before the object is looked up, because the slot may have been filled again since the
    // first copy.
    if (is_recent_duplicate(in))
        return;
    const RemoteObject remote = read_remote_object(in);
    // Number 0 is refused along with the negative ones.
    object* obj = remote.objnum > 0 ? find_remote_object(remote) : nullptr;
    if (obj == nullptr || (obj->type != OBJ_POWERUP && obj->type != OBJ_HOSTAGE))
        return;

    // Both this and the powerup count need the object as it was, so they come before it is marked.
    note_changed_object(object_number(*obj));
    if (obj->type == OBJ_POWERUP)
        multi_powcap_count_removed(obj->id);
    // The object is only marked here and stays in its slot for the moment.
    obj->flags |= OF_SHOULD_BE_DEAD;
}

void multi_send_create_powerup(int powerup, int segnum, int objnum, const vms_vector& pos)
{
    multi_powcap_count_added(powerup);

    OutgoingMessage message(MULTI_CREATE_POWERUP);
    message.u8(powerup);
    message.i16(segnum);
    message.i16(objnum);
    message.vector(pos);
    multi_send_data(message, SendPriority::reliable);

    note_changed_object(objnum);
    // Enters the object as the local player's under its own number, so that later messages about
    // it name this player as owner. The receivers make the matching entry in
    // multi_do_create_powerup.
    map_objnum_local_to_local(objnum);
}

void multi_do_create_powerup(int sender, ByteReader in)
{
    const int powerup = in.u8();
    const int segnum = in.i16();
    const int remote_objnum = in.i16();
    const vms_vector pos = in.vector();
    object* ship = find_ship(sender);
    // Everything is checked before anything is made: the sender needs a ship to drop from, the
    // kind must be droppable, and segment and object number must be valid.
    if (Control_center_destroyed || ship == nullptr || !is_droppable(OBJ_POWERUP, powerup) ||
        !is_valid_segment(segnum) || !is_valid_objnum(remote_objnum))
        return;

    Net_create_loc = 0;
    const int objnum = call_object_create_egg(*ship, 1, OBJ_POWERUP, powerup);
    if (objnum == -1)
        return;

    note_changed_object(objnum);
    // The drop starts at the sender's ship as this machine has it. Position and velocity are then
    // overwritten so that the powerup lies still where the sender put it.
    Objects[objnum].pos = pos;
    Objects[objnum].physics_info.velocity = vmd_zero_vector;
    // Uses the sender's segment, to agree with the position just set.
    obj_relink(objnum, segnum);
    // Without this entry, a later removal that names the sender's number would not find the local
    // object.
    map_objnum_local_to_remote(objnum, remote_objnum, sender);
    object_create_explosion(segnum, pos, POWERUP_FLASH_SIZE, VCLIP_POWERUP_FLASH);
    // Counted only once the object exists; the sender has counted its own in
    // multi_send_create_powerup.
    multi_powcap_count_added(powerup);
}

void multi_send_door_open(int segnum, int side)
{
    OutgoingMessage message(MULTI_DOOR_OPEN);
    message.i16(segnum);
    message.u8(side);
    multi_send_data(message, multi_is_peer_to_peer() ? SendPriority::at_once : SendPriority::reliable);
}

void multi_do_door_open(int, ByteReader in)
{
    const int segnum = in.u16();
    const int side = in.u8();
    // Segment and side are both checked before they are used as indexes. A side without a wall
    // gives null and the message is ignored.
    const wall* w = is_valid_segment(segnum) && is_valid_side(side) ? wall_on_side(Segments[segnum], side) : nullptr;
    if (w == nullptr)
        return;

    // A wall that is blasted already, or a door that is opening, is left alone, so a repeated
    // message does not start it over.
    if (w->type == WALL_BLASTABLE) {
        if (!(w->flags & WALL_BLASTED))
            wall_destroy(Segments[segnum], side);
    } else if (w->state != WALL_DOOR_OPENING) {
        wall_open_door(Segments[segnum], side);
    }
}

void multi_send_hostage_door_status(int wall_num)
{
    OutgoingMessage message(MULTI_HOSTAGE_DOOR);
    message.i16(wall_num);
    // Sends the strength that is left, not the damage done, so a lost or repeated message does not
    // add up to an error.
    message.i32(Walls[wall_num].hps);
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_hostage_door_status(int, ByteReader in)
{
    const int wall_num = in.i16();
    const fix strength = in.i32();
    if (!in_range(wall_num, Num_walls))
        return;
    const wall& w = Walls[wall_num];
    // Applies the difference: with 100 here and 70 in the message, the damage is 30. A strength
    // that is equal, higher or negative is ignored, so a late message cannot repair the wall.
    if (w.type == WALL_BLASTABLE && in_range(strength, w.hps))
        wall_damage(Segments[w.segnum], w.sidenum, w.hps - strength);
}

void multi_send_trigger(int trigger)
{
    OutgoingMessage message(MULTI_TRIGGER);
    message.u8(trigger);
    multi_send_data(message, SendPriority::reliable);
}

void multi_do_trigger(int sender, ByteReader in)
{
    const int trigger = in.u8();
    // The trigger is an unsigned byte, so only its upper bound needs a test.
    if (sender < N_players && trigger < Num_triggers)
        check_trigger_sub(trigger, sender);
}

void multi_send_controlcen_fire(const vms_vector& direction, int gun, int objnum)
{
    OutgoingMessage message(MULTI_CONTROLCEN_FIRE);
    message.vector(direction);
    message.u8(gun);
    message.i16(objnum);
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_controlcen_fire(int, ByteReader in)
{
    const vms_vector direction = in.vector();
    const int gun = in.u8();
    const object* reactor_obj = find_reactor(in.i16());
    // The gun number is checked before it picks a position out of gun_pos.
    if (reactor_obj != nullptr && gun < Reactors[0].n_guns)
        Laser_create_new_easy(direction, reactor_obj->reactor_gun_info.gun_pos[gun], object_number(*reactor_obj),
                              WEAPON_ID_REACTOR, true);
}

void multi_send_destroy_controlcen(int objnum, int playernum)
{
    announce_reactor_destroyed(playernum);

    OutgoingMessage message(MULTI_CONTROLCEN_DESTROY);
    // The number goes out as it is, without the translation that removals use, and the receiver
    // looks it up directly.
    message.i16(objnum);
    message.i8(playernum);
    multi_send_data(message, SendPriority::reliable);
}

void multi_do_controlcen_destroy(int, ByteReader in)
{
    const int objnum = in.i16();
    const int player_num = in.i8();
    object* reactor_obj = find_reactor(objnum);
    // A reactor that is destroyed already is not destroyed again. A number of -1 is accepted
    // without an object, and net_destroy_controlcen then gets null; any other number must lead to
    // a reactor.
    if (Control_center_destroyed || (reactor_obj == nullptr && objnum != -1))
        return;
    announce_reactor_destroyed(player_num);
    net_destroy_controlcen(reactor_obj);
}
