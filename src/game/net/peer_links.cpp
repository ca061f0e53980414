/*
 * Chooses for each player whether packets go straight or through a proxy, and moves links between
 * the two. A link between two clients starts on the proxy; direct pings probe it, a direct pong
 * upgrades it, and a lack of such pongs sends it back. The machine that relays for a pair also
 * tells both from time to time to try again. All of this meets in connection_statuses, which the
 * ping frame, the handlers and net_udp_send_to_player share.
 */
#include "game/net/peer_links.h"

#include "engine/platform/timer.h"
#include "game/multi/players.h"
#include "game/net/interval.h"
#include "game/net/packet_log.h"
#include "game/net/pings.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"
#include "game/state/net_links.h"

#include <algorithm>

namespace {

// With more than a tenth of a second between probes, one round of attempts lasts at least three
// seconds.
constexpr int MAX_DIRECT_ATTEMPTS = 30;
constexpr fix PROBE_INTERVAL = 1_fix / 10;
constexpr fix PING_INTERVAL = 1_fix;
constexpr fix PONG_TIMEOUT = 5_fix;
constexpr fix STALE_PONG = 20_fix; // an older one says nothing: the pings themselves have paused
constexpr fix RETRY_INTERVAL = 15_fix;

PerPlayer<fix64> lastPing{};
// On the proxy: when each pair, lower number first, was last told to try a direct link.
PerPlayer<PerPlayer<Interval>> last_direct_attempt{};

bool is_direct(int player_num)
{
    return connection_statuses[player_num].type == LinkType::direct;
}

// Only such a link ever changes.
bool joins_two_clients(int player_num)
{
    return !multi_i_am_master() && player_num != multi_who_is_master();
}

void net_udp_send_to_player_proxy(ByteView data, int destination, int proxy)
{
    // Without a direct link to the proxy the data is dropped silently. It is never wrapped a
    // second time to reach the proxy through another player.
    if (is_direct(proxy))
        net_udp_send_to_player_direct(PacketBytes(ProxyPacket{netgame_token, destination, Player_num, data}), proxy);
}

void reattemptDirect(int player_num)
{
    net_log_comment("reattemptDirect: %d", player_num);
    if (!joins_two_clients(player_num))
        return;
    net_log_comment("   (reset)");
    // Gives net_udp_p2p_ping_frame a new round of probes to send.
    connection_statuses[player_num].direct_attempts = 0;
    // No pong has come, but the timeout must be measured from this new attempt and not from an old
    // answer.
    connection_statuses[player_num].last_direct_pong = timer_query();
}

void net_udp_send_p2p_ping(int player_num, bool probe, fix64 now)
{
    // A reference, so that a change made by resetProxy below is seen when the route for this ping
    // is chosen.
    const udp_connection_status& link = connection_statuses[player_num];
    const fix64 silence = now - link.last_direct_pong;
    // A last pong 6 seconds old puts the link back on the proxy; one 4 or 25 seconds old leaves it
    // alone.
    if (joins_two_clients(player_num) && is_direct(player_num) && silence > PONG_TIMEOUT && silence < STALE_PONG) {
        net_log_comment("Reverting connection to proxy (pong timeout).");
        resetProxy(player_num);
    }

    // A probe goes straight even while the link is on the proxy. The flag travels with the ping
    // and returns in the pong, which tells the sender which route was tested.
    const bool direct = probe || is_direct(player_num);
    const PacketBytes bytes(PeerPing{netgame_token, Player_num, now, direct, Netgame.players[player_num].loss});
    if (direct)
        net_udp_send_to_player_direct(bytes, player_num);
    else
        net_udp_send_to_player_proxy(bytes, player_num, link.proxy_player);
}

// A ping speaks for its sender's link and loss, so it must come from the address the host gave for that player, or
// out of that player's proxy packet. An address learnt from a ping would let anyone with the token take a player's
// place; a pair that sees each other elsewhere than the host does goes on through the host.
std::optional<PeerPing> accept_ping(const Packet& packet)
{
    const std::optional<PeerPing> ping = read_peer_ping(packet.data);
    if (!ping) {
        drop_malformed_packet(packet);
        return std::nullopt;
    }
    // Pongs pass through here as well. A relayed one marked as direct is refused, since it would
    // upgrade a link on which nothing had gone straight.
    if (packet.relayed_from ? *packet.relayed_from != ping->player_num || ping->direct
                            : !is_from_player(packet, ping->player_num)) {
        drop_rx_packet(packet, "not sent from the player's address");
        return std::nullopt;
    }
    if (!counts_from(ping->player_num)) {
        drop_rx_packet(packet, "from a player who is not in the game");
        return std::nullopt;
    }
    return ping;
}

void note_direct_ping(int sender)
{
    // A direct ping shows that the other side can reach this machine, so it is worth probing again
    // from here. The link itself changes only when a direct pong arrives.
    if (connection_statuses[sender].type == LinkType::proxy) {
        net_log_comment("Received direct ping from proxy player %d connection status %d", sender,
                        Players[sender].connected);
        net_log_comment("Received direct ping on proxy connection, reattempting direct.");
        reattemptDirect(sender);
    }
}

void net_udp_send_p2p_reattempt_direct(int to_player, int about_player)
{
    const RetryRequest request{netgame_token, about_player, Netgame.players[about_player].addr};
    net_udp_send_to_player_direct(PacketBytes(request), to_player);
}

void forward(const Packet& packet, const ProxyPacket& proxy)
{
    // Passed on exactly as it came, so the receiver still finds the originator's number in it.
    net_udp_send_to_player_direct(packet.data, proxy.destination);
    // Sorting makes both directions share one interval: packets from 5 to 2 and from 2 to 5 both
    // use entry [2][5], and the pair is told at most once in each interval.
    const auto [low, high] = std::minmax(proxy.originator, proxy.destination);
    if (last_direct_attempt[low][high].is_due(timer_query(), RETRY_INTERVAL)) {
        // Each side is told about the other, with the address this machine has for it, so that
        // both probe in the same period.
        net_udp_send_p2p_reattempt_direct(proxy.originator, proxy.destination);
        net_udp_send_p2p_reattempt_direct(proxy.destination, proxy.originator);
    }
}

} // namespace

void net_udp_send_to_player(ByteView data, int player_num)
{
    // A link that is neither direct nor on a proxy falls back on the master, so a player can be
    // sent to before the link is settled.
    const udp_connection_status& link = connection_statuses[player_num];
    if (link.type == LinkType::direct)
        net_udp_send_to_player_direct(data, player_num);
    else
        net_udp_send_to_player_proxy(data, player_num,
                                     link.type == LinkType::proxy ? link.proxy_player : multi_who_is_master());
}

void net_udp_reset_links()
{
    connection_statuses = {};
    last_direct_attempt = {};
}

void net_udp_init_link(int player_num)
{
    // Replaces the whole record and not just the type, so attempts and pong times of someone who
    // held this number before do not carry over.
    connection_statuses[player_num] = {joins_two_clients(player_num) ? LinkType::proxy : LinkType::direct};
}

void resetProxy(int player_num)
{
    // A link to or from the master has no third machine to go through, so it is left as it is.
    if (!joins_two_clients(player_num))
        return;
    connection_statuses[player_num].type = LinkType::proxy;
    connection_statuses[player_num].proxy_player = multi_who_is_master();
}

void update_address_for_player(int player_num, const os::SocketAddress& address)
{
    os::SocketAddress& stored = Netgame.players[player_num].addr;
    net_log_comment("Requested update to address for player %d to %s:%u\n", player_num, dotted_address(address).c_str(),
                    address.port);
    if (address.port == 0 || address == stored) {
        net_log_comment("   IP address not updated (old or null).");
        return;
    }
    net_log_comment("   Updating IP address for player %d from %s:%u", player_num, dotted_address(stored).c_str(),
                    stored.port);
    net_log_comment("   to %s:%u", dotted_address(address).c_str(), address.port);
    // Only the address changes here. The link keeps its type until pings have shown what the new
    // address is worth.
    stored = address;
}

void net_udp_p2p_ping_frame(fix64 now)
{
    for (const int player_num : connected_players()) {
        std::uint8_t& attempts = connection_statuses[player_num].direct_attempts;
        // Taken once, before either test. After 2 seconds of silence a probe and an ordinary ping
        // both go out in this frame; after half a second only a probe does. While probes keep
        // renewing lastPing, ordinary pings wait until the attempts are used up.
        const fix64 since_last = now - lastPing[player_num];
        if (attempts < MAX_DIRECT_ATTEMPTS && since_last > PROBE_INTERVAL) {
            net_udp_send_p2p_ping(player_num, true, now);
            ++attempts;
            lastPing[player_num] = now;
        }
        if (since_last > PING_INTERVAL) {
            net_udp_send_p2p_ping(player_num, false, now);
            lastPing[player_num] = now;
        }
    }
}

void net_udp_process_p2p_ping(const Packet& packet)
{
    const std::optional<PeerPing> ping = accept_ping(packet);
    if (!ping)
        return;
    const int sender = ping->player_num;
    Netgame.players[sender].reported_loss = *ping->loss;

    // Returns the sender's own time, so the round trip is measured on one clock and the two
    // machines need not agree. The loss is left out, as only a ping reports it.
    const PacketBytes pong(PeerPing{netgame_token, Player_num, ping->time, ping->direct, std::nullopt});
    // The answer must take the route that was tested. A direct ping is answered straight even
    // while this side still uses the proxy, for otherwise neither side could ever leave it.
    if (ping->direct) {
        note_direct_ping(sender);
        net_udp_send_to_player_direct(pong, sender);
    } else {
        net_udp_send_to_player(pong, sender);
    }
}

void net_udp_process_p2p_pong(const Packet& packet)
{
    const std::optional<PeerPing> pong = accept_ping(packet);
    if (!pong)
        return;
    const int sender = pong->player_num;
    // Relayed pongs count for the ping time too; only direct ones go on to change the link.
    Netgame.players[sender].ping = round_trip_since(pong->time);
    if (!pong->direct || sender == multi_who_is_master() || sender == Player_num)
        return;

    // Asked before the type is set, so the message appears at the upgrade and not at every later
    // pong.
    if (!is_direct(sender))
        net_log_comment("Received direct pong, connection upgraded to direct.");
    connection_statuses[sender].type = LinkType::direct;
    // Holds off the timeout in net_udp_send_p2p_ping, which measures silence from here.
    connection_statuses[sender].last_direct_pong = timer_query();
}

void net_udp_process_p2p_reattempt_direct(const Packet& packet)
{
    const std::optional<RetryRequest> request = read_retry_request(packet.data);
    if (!request)
        return;
    if (request->other_player == multi_who_is_master()) {
        net_log_comment("Attempting reconnect to master, illegal.");
    } else if (request->other_player == Player_num) {
        net_log_comment("Attempting reconnect to self, illegal.");
    } else if (request->other_player >= MAX_PLAYERS) {
        net_log_comment("Attempting connection to illegal player num.");
    } else {
        // Reached only by numbers below MAX_PLAYERS, since the call uses the number as an index.
        // The address is stored before the new round of probes is allowed.
        update_address_for_player(request->other_player, request->addr);
        reattemptDirect(request->other_player);
    }
}

// Gives back the enclosed packet only when it is meant for this player. It then carries no
// address, and relayed_from names the originator, which is what accept_ping checks. In the other
// cases the packet is forwarded or dropped here and the caller has nothing more to do.
std::optional<Packet> net_udp_process_proxy(const Packet& packet)
{
    const std::optional<ProxyPacket> proxy = read_proxy_packet(packet.data);
    if (!proxy)
        drop_malformed_packet(packet);
    else if (!may_speak_for(packet, proxy->originator))
        drop_rx_packet(packet, "from non-player ip");
    else if (proxy->destination == Player_num)
        return Packet{proxy->enclosed, {}, proxy->originator};
    else if (!is_direct(proxy->destination))
        drop_rx_packet(packet, "proxy to non-direct player");
    else if (!is_connected(proxy->destination)) // a sender may not know yet that the player has gone
        drop_rx_packet(packet, "proxy to a player who is out of the game");
    else
        forward(packet, *proxy);
    return std::nullopt;
}
