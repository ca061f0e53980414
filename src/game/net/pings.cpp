/*
 * The host stamps each ping with its clock and adds the round trips it knows; a client copies
 * those and sends the stamp back, and from it the host works out that client's figure for the next
 * ping.
 */
#include "game/net/pings.h"

#include "engine/platform/timer.h"
#include "game/net/interval.h"
#include "game/net/lobby.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"
#include "game/net/waiting_joiners.h"

#include <algorithm>

namespace {

Interval pings;

} // namespace

void net_udp_ping_frame(fix64 now)
{
    if (!pings.is_due(now, 1_fix))
        return;
    HostPing ping{now};
    for (int player_num = 1; player_num < MAX_PLAYERS; ++player_num)
        ping.pings[player_num] = Netgame.players[player_num].ping;
    net_udp_send_up_or_down(PacketBytes(ping));
}

void net_udp_process_ping(const Packet& packet)
{
    const std::optional<HostPing> ping = read_host_ping(packet.data);
    if (!ping)
        return;
    for (int player_num = 1; player_num < MAX_PLAYERS; ++player_num)
        Netgame.players[player_num].ping = ping->pings[player_num];
    net_udp_send_to(PacketBytes(ClientPong{Player_num, ping->time}), packet.from);
}

void net_udp_process_pong(const Packet& packet)
{
    const std::optional<ClientPong> pong = read_client_pong(packet.data);
    // An address may belong to someone who is no player yet, so the lobby and the waiting joiners
    // are asked before the pong's player number counts.
    if (pong && !packet.relayed_from &&
        (net_udp_take_lobby_pong(packet.from, pong->time) ||
         net_udp_take_waiting_joiners_pong(packet.from, pong->time)))
        return;
    if (pong && counts_from(pong->player_num) && is_from_player(packet, pong->player_num))
        Netgame.players[pong->player_num].ping = round_trip_since(pong->time);
}

int round_trip_since(fix64 sent)
{
    const fix64 elapsed = static_cast<fix>(timer_query()) - static_cast<fix>(sent);
    // A quarter of 1_fix gives 250; a stamp ahead of the clock gives 0, and twenty seconds give
    // 9999.
    return static_cast<int>(std::clamp<fix64>(elapsed * 1000 / 1_fix, 0, MAX_PING));
}
