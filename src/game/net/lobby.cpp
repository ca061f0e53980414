#include "game/net/lobby.h"

#include "engine/util/fixed_vector.h"
#include "game/net/join_pings.h"
#include "game/net/packet_log.h"
#include "game/net/roster.h"
#include "game/net/session.h"
#include "game/net/sockets.h"

#include <algorithm>

namespace {

// The addresses of members that have echoed a ping; only members are kept, so a forger fills none of it.
FixedVector<os::SocketAddress, MAX_PLAYERS> proven;

std::optional<int> member_at(const os::SocketAddress& address)
{
    for (int player_num = 0; player_num < N_players; ++player_num) {
        if (Netgame.players[player_num].addr == address)
            return player_num;
    }
    return std::nullopt;
}

bool is_proven(const os::SocketAddress& address)
{
    return std::ranges::find(proven, address) != proven.end();
}

// A member that has left, or been refused, proves nothing for whoever asks from its address later.
void forget_proofs_of_leavers()
{
    for (std::size_t index = proven.size(); index-- > 0;) {
        if (!member_at(proven[index])) {
            proven[index] = proven.back();
            proven.pop_back();
        }
    }
}

void prove(const os::SocketAddress& address)
{
    if (!is_proven(address) && !proven.full())
        proven.push_back(address);
}

// The unproven member whose request was heard least lately; never the host.
std::optional<int> member_to_displace()
{
    std::optional<int> chosen;
    for (int player_num = 1; player_num < N_players; ++player_num) {
        const netplayer_info& entry = Netgame.players[player_num];
        if (!is_proven(entry.addr) && (!chosen || entry.LastPacketTime < Netgame.players[*chosen].LastPacketTime))
            chosen = player_num;
    }
    return chosen;
}

// Told as one who asks a full game is, with its own token, so that a real player there need not wait for nothing.
void displace(int player_num)
{
    net_log_comment("lobby place given to a joiner who echoed its ping");
    net_udp_send_to(PacketBytes(DumpPacket{player_tokens[player_num], DUMP_FULL}), Netgame.players[player_num].addr);
    net_udp_erase_player(player_num);
}

} // namespace

void net_udp_take_lobby_request(const udp_sequence_packet& request)
{
    forget_proofs_of_leavers();
    net_udp_add_player(request);
    if (!is_proven(request.addr))
        net_udp_ping_joiner(request);
}

bool net_udp_take_lobby_pong(const os::SocketAddress& from, fix64 echoed)
{
    if (Network_status != NETSTAT_STARTING)
        return false;
    const std::optional<udp_sequence_packet> request = net_udp_take_echoed_request(from, echoed);
    if (!request)
        return false;
    forget_proofs_of_leavers();
    if (!member_at(from) && N_players >= MAX_PLAYERS) {
        const std::optional<int> place = member_to_displace();
        if (!place)
            return true;
        displace(*place);
    }
    net_udp_add_player(*request);
    if (member_at(from))
        prove(from);
    return true;
}

void net_udp_forget_lobby_proofs()
{
    proven.clear();
}
