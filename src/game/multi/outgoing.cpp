/*
 * Builds outgoing messages and passes them to the network layer. The constructor writes the type
 * and, for named kinds, the local player's number; the caller adds the remaining fields and then
 * calls one of the two send functions. Both compare the size with the table first, because
 * receivers find the next message by that length alone.
 */
#include "game/multi/outgoing.h"

#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/log.h"
#include "game/state/demo_state.h"
#include "game/state/game_mode.h"

OutgoingMessage::OutgoingMessage(multi_message_type type) : ByteWriter(memory)
{
    u8(type);
    // Callers must not write the player number themselves. It is the byte that may_come_from
    // compares on the other side.
    if (MESSAGE_KINDS.at(type).sender == Sender::named)
        u8(Player_num);
}

bool multi_is_on_network()
{
    // During playback of a demo the mode may still say network, but nothing is to be sent.
    return game_mode_has(GM_NETWORK) && Newdemo_state != ND_STATE_PLAYBACK;
}

bool multi_is_peer_to_peer()
{
    return Netgame.ZorvaProtocol != 0;
}

void multi_send_data(const OutgoingMessage& message, SendPriority priority)
{
    const std::size_t expected = message_length(message.type());
    // A message of the wrong size is logged and dropped, as it would shift everything behind it in
    // the packet.
    if (message.size() != expected)
        con_printf(CON_NORMAL, "multi_send_data: Packet type %i length: %zu, expected: %zu\n", message.type(),
                   message.size(), expected);
    else if (multi_is_on_network())
        net_udp_send_data(message.view(), priority);
}

void multi_send_data_direct(const OutgoingMessage& message, int player_num)
{
    const std::size_t expected = message_length(message.type());
    // Here a wrong size goes to Error instead of the log, even when there is no network to send
    // to.
    if (message.size() != expected)
        Error("multi_send_data_direct: Packet type %i length: %zu, expected: %zu\n", message.type(), message.size(),
              expected);
    if (!in_range(player_num, MAX_PLAYERS))
        Error("multi_send_data_direct: Illegal player num: %i\n", player_num);
    if (multi_is_on_network())
        net_udp_send_mdata_direct(message.view(), player_num, true);
}
