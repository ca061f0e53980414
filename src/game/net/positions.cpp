/*
 * Sends this machine's ship position and applies those of the others. A received position has to
 * pass in turn as readable, as coming from the player it names and as not late; only then is it
 * forwarded by the host and used to move the ship. On the way it leaves two traces: its number
 * goes into the sender's arrival record, from which the loss is measured, and its time into
 * LastPacketTime, from which the silence check decides whether to change the route or disconnect.
 */
#include "game/net/positions.h"

#include "engine/platform/timer.h"
#include "game/multi/players.h"
#include "game/net/arrival_record.h"
#include "game/net/interval.h"
#include "game/net/late_join.h"
#include "game/net/level_sync.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/session.h"
#include "game/state/game_mode.h"
#include "game/state/net_links.h"
#include "game/state/net_scores.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/physics.h"

namespace {

constexpr fix LOSS_INTERVAL = 1_fix / 10;
constexpr fix SILENCE_TIMEOUT = 15_fix;
constexpr fix PEER_SILENCE_TIMEOUT = 30_fix; // between two clients, who first try the way through the host

// Runs from 0 to 127 and starts over; all recipients of one position get the same number.
int current_pdata = 0;
PerPlayer<ArrivalRecord> arrivals;
Interval loss_measurements;
Interval timeout_checks;

// Used for sending and for reading alike, so machines whose settings differ could not read each
// other. ZorvaProtocol takes precedence over ShortPackets.
PositionForm position_form()
{
    if (Netgame.ZorvaProtocol)
        return PositionForm::peer_to_peer;
    return Netgame.ShortPackets ? PositionForm::short_packets : PositionForm::standard;
}

PositionPacket own_position()
{
    const object& ship = Objects[local_player().objnum];
    PositionPacket packet{netgame_token, Player_num, CONNECT_PLAYING, {}, current_pdata};
    switch (position_form()) {
    case PositionForm::standard:
        packet.position = create_quaternionpos(ship);
        break;
    case PositionForm::short_packets:
        packet.position = create_shortpos(ship);
        break;
    case PositionForm::peer_to_peer:
        packet.position = create_uncompressedpos(ship);
        break;
    }
    return packet;
}

bool names_missing_segment(const PositionPacket& packet)
{
    const auto* const brief = std::get_if<shortpos>(&packet.position);
    // The segment comes off the wire, so it is checked before move_ship unpacks the position.
    return brief != nullptr && !is_valid_segment(brief->segment);
}

void move_ship(object& ship, const PositionPacket& packet)
{
    if (const auto* standard = std::get_if<quaternionpos>(&packet.position))
        extract_quaternionpos(ship, *standard);
    else if (const auto* brief = std::get_if<shortpos>(&packet.position))
        extract_shortpos(ship, *brief);
    else
        extract_uncompressedpos(ship, std::get<uncompressedpos>(packet.position));
    if (ship.movement_type == MT_PHYSICS)
        set_thrust_from_velocity(ship);
}

void net_udp_read_pdata_packet(const PositionPacket& packet)
{
    const int sender = packet.player_num;
    player& record = Players[sender];
    // This and the end of the repeated level sync come before the test for playing, since a
    // position proves that the sender is there whatever state is recorded for him.
    Unheard_players[sender] = false;
    if (multi_i_am_master())
        net_udp_stop_repeating_level_sync(sender);
    if (record.connected != CONNECT_PLAYING)
        return;

    Netgame.players[sender].LastPacketTime = timer_query();
    object& ship = Objects[record.objnum];
    // The sender counts as heard even when his object is of another type and is left alone.
    if (ship.type == OBJ_PLAYER || ship.type == OBJ_GHOST)
        move_ship(ship, packet);
}

void forward_position(const Packet& packet, int sender)
{
    // With ZorvaProtocol the clients address each other themselves, so a copy from the host would
    // arrive twice.
    if (!multi_i_am_master() || Netgame.ZorvaProtocol || Players[sender].connected != CONNECT_PLAYING)
        return;
    for (const int player_num : connected_players()) {
        if (player_num != sender)
            net_udp_send_to_player_direct(packet.data, player_num);
    }
}

void check_silence(int player_num, fix64 now)
{
    fix64& last_heard = Netgame.players[player_num].LastPacketTime;
    // A player never heard, or one stamped ahead of the clock, starts a full period of silence now
    // instead of being cut off at once or never.
    if (last_heard == 0 || last_heard > now)
        last_heard = now;
    const bool is_peer = Netgame.ZorvaProtocol && !multi_i_am_master() && player_num != multi_who_is_master();
    if (now - last_heard > (is_peer ? PEER_SILENCE_TIMEOUT : SILENCE_TIMEOUT))
        multi_disconnect_player(player_num);
    else if (now - last_heard > SILENCE_TIMEOUT && connection_statuses[player_num].type == LinkType::direct)
        resetProxy(player_num);
}

} // namespace

void net_udp_send_pdata()
{
    if (!net_udp_is_active() || local_player().connected != CONNECT_PLAYING)
        return;
    current_pdata = (current_pdata + 1) % POSITION_NUMBERS;
    const PacketBytes bytes(own_position());
    if (!Netgame.ZorvaProtocol) {
        net_udp_send_up_or_down(bytes);
        return;
    }
    for (const int player_num : connected_players())
        net_udp_send_to_player(bytes, player_num);
}

void net_udp_process_pdata(const Packet& packet)
{
    if (!game_mode_has(GM_NETWORK) || !net_udp_is_in_game())
        return;
    const std::optional<PositionPacket> position = read_position_packet(packet.data, position_form());
    if (!position || names_missing_segment(*position)) {
        drop_malformed_packet(packet);
        return;
    }
    const int sender = position->player_num;
    // Comes before may_speak_for, so that a joiner's first readable position can admit him.
    if (net_udp_is_awaited_joiner(packet, sender))
        net_udp_accept_joiner();
    if (!may_speak_for(packet, sender)) {
        drop_rx_packet(packet, "attempted remote control");
        return;
    }

    // Odd, and kept: a late packet becomes the last one too, so that a stream which has jumped is followed again.
    const ArrivalRecord before = arrivals[sender];
    arrivals[sender].note(position->number, timer_query());
    if (before.is_late(position->number)) {
        drop_rx_packet(packet, "out-of-order packet %d (last received %d).", position->number, before.last_number());
        return;
    }
    // Late packets have been dropped by now, so the host does not pass them on.
    forward_position(packet, sender);
    net_udp_read_pdata_packet(*position);
}

void clean_pdata(fix64 now)
{
    if (!loss_measurements.is_due(now, LOSS_INTERVAL))
        return;
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        netplayer_info& entry = Netgame.players[player_num];
        if (player_num == Player_num)
            continue;
        if (entry.connected == CONNECT_DISCONNECTED) {
            // A player who later takes this slot starts with an empty record, not with his
            // predecessor's gaps.
            arrivals[player_num] = {};
            continue;
        }
        // The measurement is made in any network state, but its result is kept only while playing.
        const int loss = arrivals[player_num].measure_loss(now, Netgame.PacketsPerSec);
        if (Network_status == NETSTAT_PLAYING)
            entry.loss = static_cast<std::uint8_t>(loss);
    }
}

void net_udp_reset_position_statistics()
{
    arrivals = {};
}

void net_udp_timeout_check(fix64 now)
{
    if (!timeout_checks.is_due(now, 1_fix))
        return;
    // Both conditions are tested anew for each player, since a disconnection in one round can
    // change them for the next.
    for (const int player_num : connected_players()) {
        // Losing the host ends the game.
        if (net_udp_is_active() && player_num < N_players)
            check_silence(player_num, now);
    }
}

void net_udp_restart_silence_clocks()
{
    for (netplayer_info& entry : std::span(Netgame.players).first(N_players))
        entry.LastPacketTime = timer_query();
}
