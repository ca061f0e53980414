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

enum class Pass { same_numbers, new_numbers };

struct Transfer {
    bool started = false; // the start marker has gone out
    Pass pass = Pass::same_numbers;
    int next_objnum = 0;
    int objects_sent = 0;
};

enum class Extra { none, kill_goal_counts, powerup_caps, bounty_target };

std::optional<Transfer> transfer;
Interval transfer_steps;
Extra next_extra = Extra::none;
Interval extra_steps;

int joiner()
{
    return UDP_sync_player.state;
}

Pass pass_of(int objnum)
{
    const std::int8_t owner = object_owner[objnum];
    return owner == SHARED_OBJECT || owner == joiner() ? Pass::same_numbers : Pass::new_numbers;
}

void send_to_joiner(ObjectPacket& packet)
{
    packet.token = UDP_sync_player.token;
    net_udp_send_to(PacketBytes(packet), UDP_sync_player.addr);
}

// True when it has reached the end of the pass.
bool add_next_objects(ObjectPacket& packet)
{
    const std::size_t most_entries = packet.entries.size() + OBJECTS_PER_PACKET;
    for (int& objnum = transfer->next_objnum; objnum <= Highest_object_index; ++objnum) {
        if (!is_transferred(Objects[objnum].type) || pass_of(objnum) != transfer->pass)
            continue;
        if (packet.entries.size() == most_entries)
            return false;
        const RemoteObject remote = objnum_local_to_remote(objnum);
        packet.entries.push_back({objnum, remote.owner, remote.objnum, Objects[objnum]});
        ++transfer->objects_sent;
    }
    return true;
}

void finish_transfer()
{
    ObjectPacket packet;
    packet.entries.push_back({TRANSFER_END, joiner(), transfer->objects_sent});
    send_to_joiner(packet);
    transfer.reset();
    next_extra = Extra::kill_goal_counts;
    net_udp_send_rejoin_sync(joiner());
}

void send_next_extra()
{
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
}

} // namespace

void net_udp_begin_object_transfer()
{
    transfer = Transfer{};
    net_udp_send_objects();
}

void net_udp_send_objects()
{
    if (!transfer || !transfer_steps.is_due(timer_query(), STEP_INTERVAL))
        return;
    if (level_is_ending()) {
        net_log_comment("sending objects stopped due to end level");
        transfer.reset();
        net_udp_dump_player(UDP_sync_player.addr, UDP_sync_player.token, DUMP_ENDLEVEL);
        return;
    }

    ObjectPacket packet;
    if (!std::exchange(transfer->started, true))
        packet.entries.push_back({TRANSFER_START, joiner()});
    const bool pass_complete = add_next_objects(packet);
    if (!packet.entries.empty())
        send_to_joiner(packet);
    if (!pass_complete)
        return;

    if (transfer->pass == Pass::new_numbers) {
        finish_transfer();
    } else {
        transfer->pass = Pass::new_numbers;
        transfer->next_objnum = 0;
    }
}

void net_udp_send_extras()
{
    if (net_udp_is_sending_extras() && extra_steps.is_due(timer_query(), STEP_INTERVAL))
        send_next_extra();
}

void net_udp_hurry_extras()
{
    while (next_extra == Extra::kill_goal_counts || next_extra == Extra::powerup_caps)
        send_next_extra();
}

void net_udp_stop_object_transfer()
{
    transfer.reset();
    next_extra = Extra::none;
}

bool net_udp_is_sending_objects()
{
    return transfer.has_value();
}

bool net_udp_is_sending_extras()
{
    return next_extra != Extra::none;
}

bool net_udp_objnum_is_past(int objnum)
{
    if (!transfer || !is_valid_objnum(objnum))
        return false;
    const Pass pass = pass_of(objnum);
    return pass == transfer->pass ? objnum < transfer->next_objnum : pass < transfer->pass;
}

void net_udp_restart_object_transfer()
{
    if (transfer)
        transfer = Transfer{};
}
