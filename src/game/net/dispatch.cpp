/*
 * Polls the three sockets and routes each packet by its id through a table of rules. A rule says
 * who may send the packet, how large it may be, which token it must carry and in which network
 * states it is wanted; what meets all of this goes to the rule's handler, and the rest is dropped
 * with a reason. Requests to join or to stop joining are split further by Network_status. The
 * content of a proxy packet goes through the same table again, so it has to meet its own rule as
 * well.
 */
#include "game/net/dispatch.h"

#include "engine/util/log.h"
#include "game/net/game_data.h"
#include "game/net/game_info.h"
#include "game/net/late_join.h"
#include "game/net/level_sync.h"
#include "game/net/lobby.h"
#include "game/net/object_transfer.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/pings.h"
#include "game/net/positions.h"
#include "game/net/reliable_queue.h"
#include "game/net/roster.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/net/standings.h"
#include "game/net/tracker.h"

#include <algorithm>

namespace {

// The sender of a request is known by where it came from, whatever address it carries.
std::optional<udp_sequence_packet> net_udp_receive_sequence_packet(const Packet& packet)
{
    std::optional<udp_sequence_packet> record = read_sequence_packet(packet.data);
    // An announcement comes from the host but tells of another player, so the address it carries
    // must stay. Overwriting it would give the new player the host's address.
    if (record && record->type != UPID_ADDPLAYER)
        record->addr = packet.from;
    return record;
}

void process_join_request(const Packet& packet)
{
    const std::optional<udp_sequence_packet> request = net_udp_receive_sequence_packet(packet);
    if (!request)
        return;
    // The status decides which module answers. During the end of a level or in the menu no branch
    // fits, and the request is ignored without a reply.
    if (Network_status == NETSTAT_STARTING)
        net_udp_take_lobby_request(*request);
    else if (Network_status == NETSTAT_WAITING)
        net_udp_process_request(*request);
    else if (Network_status == NETSTAT_PLAYING && Netgame.RefusePlayers)
        net_udp_do_refuse_stuff(*request);
    else if (Network_status == NETSTAT_PLAYING)
        net_udp_welcome_player(*request);
}

void process_quit_joining(const Packet& packet)
{
    const std::optional<udp_sequence_packet> quit = net_udp_receive_sequence_packet(packet);
    if (!quit)
        return;
    if (Network_status == NETSTAT_STARTING)
        net_udp_remove_player(*quit);
    else if (Network_status == NETSTAT_PLAYING)
        net_udp_stop_resync(*quit);
}

void process_announcement(const Packet& packet)
{
    if (const std::optional<udp_sequence_packet> announcement = net_udp_receive_sequence_packet(packet))
        net_udp_process_new_player(*announcement);
}

// Needed because a rule's handler returns nothing, while net_udp_process_game_info returns whether
// the info was adopted.
void process_full_info(const Packet& packet)
{
    net_udp_process_game_info(packet);
}

// Defined below the table of rules, which holds process_proxy.
void net_udp_process_packet(const Packet& packet);

void process_proxy(const Packet& packet)
{
    if (const std::optional<Packet> enclosed = net_udp_process_proxy(packet))
        net_udp_process_packet(*enclosed);
}

// TO_HOST tests only the receiver, FROM_TRACKER only the sender. FROM_HOST tests both: the packet
// must come from the master, and the receiver must not be the master.
enum Route { ANY_WAY, TO_HOST, FROM_HOST, FROM_TRACKER };
// GAME_TOKEN is the one all players of a game share, OWN_TOKEN the one that belongs to the local
// player.
enum TokenRule { NO_TOKEN, GAME_TOKEN, OWN_TOKEN };

// Both ends are allowed sizes.
struct SizeRule {
    std::size_t least;
    std::size_t most;
};

constexpr SizeRule exactly(std::size_t size)
{
    return {size, size};
}

constexpr SizeRule at_least(std::size_t size)
{
    return {size, UPID_MAX_SIZE};
}

// Sets one bit for each status: values 1 and 3 would give 2 | 8 = 10. A status must therefore be
// smaller than the number of bits in an unsigned.
constexpr unsigned during(auto... statuses)
{
    return ((1U << statuses) | ...);
}

// A rule that names no statuses has every bit set and so holds in all of them.
struct PacketRule {
    udp_packet_id id;
    Route route;
    SizeRule size;
    TokenRule token;
    void (*handler)(const Packet&);
    unsigned statuses = ~0U; // a bit for each Network_status in which it is wanted
};

constexpr unsigned FROM_LEVEL_END = during(NETSTAT_PLAYING, NETSTAT_ENDLEVEL);

// Where a layout's size varies, this is its smallest, and the packet's reader checks the rest.
constexpr PacketRule RULES[] = {
    {UPID_VERSION_DENY, FROM_HOST, exactly(9), NO_TOKEN, net_udp_process_version_deny},
    {UPID_GAME_INFO_REQ, TO_HOST, exactly(13), NO_TOKEN, net_udp_process_info_request},
    {UPID_GAME_INFO, FROM_HOST, at_least(546), NO_TOKEN, process_full_info},
    {UPID_GAME_INFO_LITE_REQ, TO_HOST, at_least(13), NO_TOKEN, net_udp_process_info_request},
    {UPID_GAME_INFO_LITE, ANY_WAY, exactly(73), NO_TOKEN, net_udp_process_lite_info},
    // Everybody who has played knows the game's token.
    {UPID_DUMP, FROM_HOST, exactly(6), OWN_TOKEN, net_udp_process_dump, during(NETSTAT_WAITING, NETSTAT_PLAYING)},
    {UPID_ADDPLAYER, FROM_HOST, at_least(34), GAME_TOKEN, process_announcement},
    {UPID_REQUEST, TO_HOST, exactly(34), NO_TOKEN, process_join_request},
    {UPID_QUIT_JOINING, TO_HOST, exactly(34), NO_TOKEN, process_quit_joining},
    {UPID_SYNC, FROM_HOST, at_least(554), NO_TOKEN, net_udp_read_sync_packet}, // its token comes last
    {UPID_OBJECT_DATA, FROM_HOST, at_least(9), OWN_TOKEN, net_udp_read_object_packet, during(NETSTAT_WAITING)},
    {UPID_PING, FROM_HOST, exactly(37), NO_TOKEN, net_udp_process_ping},
    {UPID_PONG, TO_HOST, exactly(10), NO_TOKEN, net_udp_process_pong},
    {UPID_ENDLEVEL_H, FROM_HOST, at_least(174), GAME_TOKEN, net_udp_read_host_standings, FROM_LEVEL_END},
    {UPID_ENDLEVEL_C, TO_HOST, at_least(28), GAME_TOKEN, net_udp_read_client_standing, FROM_LEVEL_END},
    {UPID_PDATA, ANY_WAY, at_least(31), GAME_TOKEN, net_udp_process_pdata},
    {UPID_MDATA_PNORM, ANY_WAY, at_least(7), GAME_TOKEN, net_udp_process_mdata},
    {UPID_MDATA_PNEEDACK, ANY_WAY, at_least(11), GAME_TOKEN, net_udp_process_mdata},
    {UPID_MDATA_ACK, ANY_WAY, exactly(7), NO_TOKEN, net_udp_noloss_got_ack},
    {UPID_TRACKER_VERIFY, FROM_TRACKER, at_least(1), NO_TOKEN, udp_tracker_process_verify},
    {UPID_TRACKER_INCGAME, FROM_TRACKER, at_least(77), NO_TOKEN, udp_tracker_process_game},
    {UPID_P2P_PING, ANY_WAY, exactly(16), GAME_TOKEN, net_udp_process_p2p_ping},
    {UPID_P2P_PONG, ANY_WAY, exactly(15), GAME_TOKEN, net_udp_process_p2p_pong},
    {UPID_PROXY, ANY_WAY, at_least(8), GAME_TOKEN, process_proxy},
    {UPID_REATTEMPT_DIRECT, FROM_HOST, exactly(22), GAME_TOKEN, net_udp_process_p2p_reattempt_direct},
};

bool valid_token(Token token, TokenRule rule)
{
    // Each half rules out the other kind: under OWN_TOKEN the game's token fails the first
    // comparison unseen, and under GAME_TOKEN the player's token fails the second.
    return rule == NO_TOKEN || (rule != OWN_TOKEN && token == netgame_token) ||
           (rule != GAME_TOKEN && token == my_player_token);
}

// The first test that fails gives the reason for the drop, so their order shapes the log. A host
// that gets a FROM_HOST packet from a stranger, for instance, reports the wrong sender and not
// that it is the master itself. The status is tested as it is now, which an earlier packet of the
// same poll may have changed.
bool pass_security_check(const Packet& packet, const PacketRule& rule)
{
    // Read for every kind of packet, though under NO_TOKEN the value plays no part.
    const Token token = packet_body(packet.data).u32();
    if (rule.route == FROM_HOST && !is_from_player(packet, multi_who_is_master()))
        drop_rx_packet(packet, "sent from ip not belonging to game master");
    else if (packet.data.size() < rule.size.least || packet.data.size() > rule.size.most)
        drop_rx_packet(packet, "illegal packet size (%zu bytes)", packet.data.size());
    else if (!valid_token(token, rule.token))
        drop_rx_packet(packet, "wrong token");
    else if (rule.route == TO_HOST && !multi_i_am_master())
        drop_rx_packet(packet, "received by non-game master");
    else if (rule.route == FROM_HOST && multi_i_am_master())
        drop_rx_packet(packet, "received by game master");
    else if (rule.route == FROM_TRACKER && packet.from != TrackerSocket)
        drop_rx_packet(packet, "not sent by the tracker");
    else if ((rule.statuses & during(Network_status)) == 0)
        drop_rx_packet(packet, "illegal netgame status");
    else
        return true;
    return false;
}

void net_udp_process_packet(const Packet& packet)
{
    // The first rule with the id is taken, so a second one for the same id would never be reached.
    const PacketRule* const rule = std::ranges::find(RULES, packet.id(), &PacketRule::id);
    if (rule == std::end(RULES))
        con_printf(CON_DEBUG, "unknown packet type received - type %i\n", packet.id());
    else if (pass_security_check(packet, *rule))
        rule->handler(packet);
    else
        tell_console_of_drop("Dropped pid %s: failed security checks.\n", packet_name(packet.id()));
}

} // namespace

void net_udp_listen()
{
    // One buffer serves all the packets, so a handler must be finished with its packet's bytes
    // before the next is received.
    PacketBuffer buffer;
    for (const udp_slot slot : {UDP_GAME_SOCKET, UDP_LAN_SOCKET, UDP_TRACKER_SOCKET}) {
        // Each socket starts with its own allowance, so a busy game socket takes nothing from the
        // LAN or tracker socket.
        int datagrams_left = DATAGRAMS_A_POLL;
        while (const std::optional<Packet> packet = udp_receive_packet(slot, buffer, datagrams_left))
            net_udp_process_packet(*packet);
    }
}
