/*
 * Sends a late joiner the object table in paced steps, then a few extras. The cursor in `transfer`
 * walks the table twice, once for each Pass; after the second walk the end marker and the rejoin
 * sync go out, and next_extra takes over as the state of what is left. Late_joiner.phase decides
 * which of the two paced functions does anything. The cursor also answers whether a given object
 * has already been passed.
 */
#include "game/net/object_transfer.h"

#include "engine/platform/timer.h"
#include "game/multi/object_numbers.h"
#include "game/net/interval.h"
#include "game/net/late_join.h"
#include "game/net/packet_log.h"
#include "game/net/roster.h"
#include "game/net/session.h"
#include "game/ports/multi.h"
#include "game/ports/net.h"
#include "game/state/game_mode.h"

#include <utility>

namespace {

constexpr fix STEP_INTERVAL = 1_fix / 50;

// The order counts. Fixed numbers go first, so that the joiner's allocator cannot hand out a slot
// that a later object must have, and net_udp_objnum_is_past compares passes by it.
enum class Pass { same_numbers, new_numbers };

struct Transfer {
    bool started = false; // the start marker has gone out
    Pass pass = Pass::same_numbers;
    int next_objnum = 0;
    int objects_sent = 0;
};

enum class Extra { none, kill_goal_counts, powerup_caps, bounty_target };

// How far the joiner's phase has come.
Transfer transfer;
Interval transfer_steps;
Extra next_extra = Extra::none;
Interval extra_steps;

bool is_sending_objects()
{
    return Late_joiner.phase == JoinPhase::objects;
}

int joiner()
{
    return Late_joiner.player_num;
}

Pass pass_of(int objnum)
{
    const std::int8_t owner = object_owner[objnum];
    return owner == SHARED_OBJECT || owner == joiner() ? Pass::same_numbers : Pass::new_numbers;
}

void send_to_joiner(ObjectPacket& packet)
{
    packet.token = Late_joiner.request.token;
    net_udp_send_to(PacketBytes(packet), Late_joiner.request.addr);
}

// True when it has reached the end of the pass.
bool add_next_objects(ObjectPacket& packet)
{
    // Counted from what the packet already holds, so a start marker does not take an object's
    // place.
    const std::size_t most_entries = packet.entries.size() + OBJECTS_PER_PACKET;
    // A reference, so the position outlives the call and the next step goes on from there.
    for (int& objnum = transfer.next_objnum; objnum <= Highest_object_index; ++objnum) {
        if (!is_transferred(Objects[objnum].type) || pass_of(objnum) != transfer.pass)
            continue;
        // Tested only once another object wants to go in, which then stays at the cursor. With
        // matches at 0, 1, 2 and 4 the step stops at 4; without the one at 4 it runs to the end
        // and the pass is complete at once.
        if (packet.entries.size() == most_entries)
            return false;
        const RemoteObject remote = objnum_local_to_remote(objnum);
        packet.entries.push_back({objnum, remote.owner, remote.objnum, Objects[objnum]});
        ++transfer.objects_sent;
    }
    return true;
}

void finish_transfer()
{
    ObjectPacket packet;
    // The count travels in the field that otherwise holds an object number, and the joiner
    // measures its losses against it.
    packet.entries.push_back({TRANSFER_END, joiner(), transfer.objects_sent});
    send_to_joiner(packet);
    next_extra = Extra::kill_goal_counts;
    net_udp_send_rejoin_sync();
}

void send_next_extra()
{
    // Taking the value leaves none behind, so the sequence ends by itself unless a case names its
    // successor.
    switch (std::exchange(next_extra, Extra::none)) {
    case Extra::kill_goal_counts:
        next_extra = Extra::powerup_caps;
        if (Netgame.KillGoal != 0 || Netgame.PlayTimeAllowed != 0)
            multi_send_kill_goal_counts();
        break;
    case Extra::powerup_caps:
        next_extra = Extra::bounty_target;
        multi_send_powcap_update();
        break;
    case Extra::bounty_target:
        if (game_mode_has(GM_BOUNTY))
            multi_send_bounty();
        break;
    case Extra::none:
        break;
    }
    if (next_extra == Extra::none && Late_joiner.phase == JoinPhase::extras)
        Late_joiner.phase = JoinPhase::none;
}

} // namespace

void net_udp_begin_object_transfer()
{
    transfer = {};
    net_udp_send_objects();
}

void net_udp_send_objects()
{
    if (!is_sending_objects() || !transfer_steps.is_due(timer_query(), STEP_INTERVAL))
        return;
    if (level_is_ending()) {
        net_udp_forget_joiner("sending objects stopped due to end level");
        net_udp_dump_player(Late_joiner.request.addr, Late_joiner.request.token, DUMP_ENDLEVEL);
        return;
    }

    ObjectPacket packet;
    if (!std::exchange(transfer.started, true))
        packet.entries.push_back({TRANSFER_START, joiner()});
    const bool pass_complete = add_next_objects(packet);
    // Nothing is sent when no object matched, but the step still moves on to the next pass or
    // finishes.
    if (!packet.entries.empty())
        send_to_joiner(packet);
    if (!pass_complete)
        return;

    if (transfer.pass == Pass::new_numbers) {
        finish_transfer();
    } else {
        transfer.pass = Pass::new_numbers;
        transfer.next_objnum = 0;
    }
}

void net_udp_send_extras()
{
    if (Late_joiner.phase == JoinPhase::extras && extra_steps.is_due(timer_query(), STEP_INTERVAL))
        send_next_extra();
}

void net_udp_hurry_extras()
{
    // Stops when only the bounty target is left, which remains queued.
    while (next_extra == Extra::kill_goal_counts || next_extra == Extra::powerup_caps)
        send_next_extra();
}

void net_udp_stop_object_transfer()
{
    transfer = {};
    next_extra = Extra::none;
}

bool net_udp_objnum_is_past(int objnum)
{
    if (!is_sending_objects() || !is_valid_objnum(objnum))
        return false;
    const Pass pass = pass_of(objnum);
    // With the cursor at 40 in the second pass, a shared object 70 is past because its whole pass
    // is over, another player's object 39 is past, and 40 itself is still to come.
    return pass == transfer.pass ? objnum < transfer.next_objnum : pass < transfer.pass;
}

void net_udp_restart_object_transfer()
{
    // Clearing `started` too makes the next step send a new start marker, at which the joiner
    // empties its table and counts from zero.
    if (is_sending_objects())
        transfer = {};
}
