/*
 * Collects outgoing game messages in one buffer, sends them as packets and takes in the packets of
 * others. Unless the game is peer to peer, clients send to the host alone, which passes each
 * packet on to the other players; in a peer-to-peer game the buffer goes that way only when its
 * packet is numbered. What is sent by way of the host is also handed to the reliable queue,
 * together with the set of its recipients. A received packet must pass the checks on its
 * originator and number before it is relayed and then delivered.
 */
#include "game/net/game_data.h"

#include "engine/platform/timer.h"
#include "game/multi/messages.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/reliable_queue.h"
#include "game/net/session.h"
#include "game/ports/net.h"
#include "game/state/game_mode.h"

#include <utility>

namespace {

constexpr std::uint32_t LAST_DIRECT_PACKET_NUMBER = 150000;

std::array<std::uint8_t, MAX_BUFFERED_MESSAGES> message_bytes;
ByteWriter message_buffer(message_bytes);
// Of the last reliable packet that began here.
std::uint32_t packet_counter = 0;

// The only way for all but the unreliable packets of a peer-to-peer game.
bool goes_through_host(const DataPacket& packet)
{
    // This asks whether there is a number, not whether it is nonzero: a packet numbered 0 is a
    // reliable one too.
    return packet.number || !Netgame.ZorvaProtocol;
}

// From a client to the host, and from the host to the playing clients but the one where the packet began.
PlayerSet send_by_way_of_host(ByteView bytes, int originator)
{
    PlayerSet recipients;
    if (multi_i_am_master()) {
        // If player 2's packet is relayed, 2 is left out, as it would only get its own messages
        // back. For the host's own packets the originator is the host.
        for (const int player_num : playing_players())
            recipients[player_num] = player_num != originator;
    } else {
        recipients[multi_who_is_master()] = true;
    }
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        if (recipients[player_num])
            net_udp_send_to_player_direct(bytes, player_num);
    }
    return recipients;
}

// Between levels only those messages count that also do during the exit flight.
class AsIfInExitFlight {
public:
    // The old value comes back when the object dies, on every way out of the scope. A copy would
    // restore it a second time, hence the deleted copying.
    AsIfInExitFlight() : saved_(std::exchange(Endlevel_sequence, ENDLEVEL_FLYTHROUGH)) {}
    ~AsIfInExitFlight() { Endlevel_sequence = saved_; }
    AsIfInExitFlight(const AsIfInExitFlight&) = delete;
    AsIfInExitFlight& operator=(const AsIfInExitFlight&) = delete;

private:
    int saved_;
};

void deliver(const DataPacket& packet)
{
    if (!net_udp_is_in_game())
        return;
    // Optional, so that the pretence is made only when needed but lasts until the messages are
    // processed. Meanwhile net_udp_send_data discards whatever their processing tries to send.
    std::optional<AsIfInExitFlight> level_is_over;
    if (Endlevel_sequence != ENDLEVEL_OFF || Network_status == NETSTAT_ENDLEVEL)
        level_is_over.emplace();
    multi_process_bigdata(packet.messages, packet.originator);
}

} // namespace

void net_udp_send_data(ByteView message, SendPriority priority)
{
    if (!net_udp_is_active() || Endlevel_sequence != ENDLEVEL_OFF)
        return;
    const bool reliable = priority == SendPriority::reliable;
    // What is already waiting leaves first, unnumbered, and the order is kept. The limit for a
    // reliable message covers the whole buffer, because everything in it shares the one packet.
    if (message_buffer.size() + message.size() > (reliable ? MAX_RELIABLE_MESSAGES : MAX_BUFFERED_MESSAGES))
        net_udp_send_mdata(false, timer_query());
    message_buffer.bytes(message);
    // Sends the whole buffer, so older messages that were merely buffered become reliable along
    // with a reliable one.
    if (priority != SendPriority::buffered)
        net_udp_send_mdata(reliable, timer_query());
}

void net_udp_send_mdata(bool reliable, fix64 now)
{
    if (!net_udp_is_active() || message_buffer.size() == 0)
        return;
    DataPacket packet{netgame_token, Player_num, std::nullopt, message_buffer.view()};
    if (reliable && Netgame.PacketLossPrevention)
        packet.number = ++packet_counter;
    const PacketBytes bytes(packet);
    // Before the packet is queued: a full queue throws a player out, which may send further messages.
    message_buffer.clear();

    if (goes_through_host(packet)) {
        const PlayerSet recipients = send_by_way_of_host(bytes, Player_num);
        net_udp_noloss_add_queue_pkt(packet, recipients, now);
    } else {
        for (const int player_num : playing_players())
            net_udp_send_to_player(bytes, player_num);
    }
}

// Goes past the buffer, so it can overtake messages that still wait there, and it is not held back
// during the exit flight.
void net_udp_send_mdata_direct(ByteView messages, int player_num, bool reliable)
{
    if (!net_udp_is_active() || messages.empty())
        return;
    DataPacket packet{netgame_token, Player_num, std::nullopt, messages};
    if (reliable && Netgame.PacketLossPrevention) {
        // After 150000 comes 0: 149999 gives 150000, and the next packet gets 0.
        packet_counter = packet_counter < LAST_DIRECT_PACKET_NUMBER ? packet_counter + 1 : 0;
        packet.number = packet_counter;
    }
    net_udp_send_to_player_direct(PacketBytes(packet), player_num);
    net_udp_noloss_add_queue_pkt(packet, PlayerSet().set(player_num), timer_query());
}

void net_udp_process_mdata(const Packet& packet)
{
    const std::optional<DataPacket> data = read_data_packet(packet.data);
    if (!data) {
        drop_malformed_packet(packet);
        return;
    }
    if (!counts_from(data->originator)) {
        drop_rx_packet(packet, "from a player who is not in the game");
        return;
    }
    if (!may_speak_for(packet, data->originator)) {
        drop_rx_packet(packet, "not received from %s ip", multi_i_am_master() ? "player" : "master");
        return;
    }
    const bool relayed = multi_i_am_master() && goes_through_host(*data);
    // Asked before the number is validated, so a packet dropped here has not yet been presented to
    // that check when it is sent again.
    if (data->number && relayed && !net_udp_noloss_has_room(data->originator)) {
        drop_rx_packet(packet, "the sender's share of the queue is full");
        return;
    }
    if (data->number && !net_udp_noloss_validate_mdata(*data->number, data->originator, packet.from))
        return;

    // The bytes are passed on as they came, with the originator's number. This happens before
    // delivery, which may return at once when the host itself is not in the game.
    if (relayed)
        net_udp_noloss_add_queue_pkt(*data, send_by_way_of_host(packet.data, data->originator), timer_query());
    deliver(*data);
}

void net_udp_clear_message_buffer()
{
    message_buffer.clear();
}

void net_udp_reset_packet_counter()
{
    packet_counter = 0;
}
