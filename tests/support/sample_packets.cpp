/*
 * Builds packets as bytes, as they would arrive from another player. The first functions make a
 * game message and wrap it in a DataPacket; sound_packets gathers packets of many kinds for one
 * sender. Several of them read the globals of the running game, such as netgame_token,
 * my_player_token and Objects, so a game must be set up before they are called.
 */
#include "support/sample_packets.h"

#include "game/multi/message_types.h"
#include "game/net/session.h"
#include "game/world/objects/object.h"

Bytes heartbeat(std::uint8_t time)
{
    // The time fills only the first of the four bytes behind the type, which limits it to 255.
    return {MULTI_HEARTBEAT, time, 0, 0, 0};
}

// Takes the token of the current game, unlike the two functions below, which let the caller pass
// another. Without a number the packet carries none.
Bytes heartbeat_from(int originator, std::uint8_t time, std::optional<std::uint32_t> number)
{
    const Bytes message = heartbeat(time);
    return to_bytes(DataPacket{netgame_token, originator, number, message});
}

Bytes chat_from(Token token, int originator, std::string_view line, std::optional<std::uint32_t> number)
{
    // The message has the full length of its type from the start, and the writer fills it in
    // place. The type and the originator take 2 bytes, and the line gets the room that is left.
    Bytes message(message_length(MULTI_MESSAGE));
    ByteWriter out(message);
    out.u8(MULTI_MESSAGE);
    out.u8(originator);
    out.text(line, message.size() - out.size());
    return to_bytes(DataPacket{token, originator, number, message});
}

Bytes reactor_destroyed_by(Token token, int originator, std::optional<std::uint32_t> number)
{
    Bytes message(message_length(MULTI_CONTROLCEN_DESTROY));
    ByteWriter out(message);
    out.u8(MULTI_CONTROLCEN_DESTROY);
    out.i16(-1); // no reactor object: the host's command
    // The originator stands twice, in the message and in the packet around it. Both come from the
    // same argument, so here they always agree.
    out.i8(originator);
    return to_bytes(DataPacket{token, originator, number, message});
}

// Carries this player's own token, not the game's. The entries keep the order given, so the caller
// places the start and end marks.
ObjectPacket transfer_of(std::initializer_list<ObjectEntry> entries)
{
    ObjectPacket packet;
    packet.token = my_player_token;
    for (const ObjectEntry& entry : entries)
        packet.entries.push_back(entry);
    return packet;
}

// The sender must have a position in the net, and Objects[0] is sent as it is at the time of the
// call.
std::vector<Bytes> sound_packets(NetGame& net, int sender)
{
    const Token token = netgame_token;
    // These two go out on their own and again inside the proxy packets below.
    const Bytes position = to_bytes(net.position_of(sender));
    const Bytes messages = heartbeat_from(sender, 7);
    const Standing standing{CONNECT_PLAYING, 1, 1, {1}};
    HostStandings standings{token, 5};
    // Every place gets the same standing, whether a player is there or not.
    standings.players.fill(standing);
    // A copy, so that the new name does not reach the running game. It is sent twice, without and
    // with the tokens that answer a join.
    netgame_info other_game = Netgame;
    other_game.game_name = "other";
    udp_netgame_info_lite lite;
    lite.num_connected = 1;

    return {to_bytes(VersionRefusal{}),
            to_bytes(InfoRequest{}),
            to_bytes(InfoRequest{.lite = true}),
            to_bytes(GameInfo{other_game, std::nullopt}),
            to_bytes(GameInfo{other_game, SyncTokens{my_player_token, token}}),
            to_bytes(lite),
            to_bytes(TrackerListing{"localhost", 1, lite}),
            Bytes{UPID_TRACKER_VERIFY},
            Bytes{20, 1, 2, 3, 4},
            to_bytes(udp_sequence_packet{UPID_ADDPLAYER, token, "new", 4, 1, 1, 1, NetGame::address_of(4)}),
            to_bytes(udp_sequence_packet{UPID_REQUEST, token, "new", 1, 1, 1, 1, {}}),
            to_bytes(udp_sequence_packet{UPID_QUIT_JOINING, token, "new", 1, 1, 1, 1, {}}),
            to_bytes(transfer_of({{TRANSFER_START, 2}, {0, SHARED_OBJECT, 0, Objects[0]}, {TRANSFER_END, 2, 1}})),
            to_bytes(HostPing{1, {1, 1, 1}}),
            to_bytes(ClientPong{sender, 1}),
            position,
            messages,
            heartbeat_from(sender, 7, 99),
            to_bytes(Acknowledgement{sender, 0, 1}),
            to_bytes(ProxyPacket{token, Player_num, sender, position}),
            to_bytes(ProxyPacket{token, 3, sender, messages}),
            to_bytes(RetryRequest{token, 3, NetGame::address_of(STRANGER)}),
            to_bytes(standings),
            to_bytes(ClientStanding{token, sender, 5, standing}),
            to_bytes(DumpPacket{token, DUMP_KICKED})};
}

// The same ping twice, once with its last value and once without, so that both forms are covered.
std::vector<Bytes> peer_pings(Token token, int sender)
{
    return {to_bytes(PeerPing{token, sender, 1, true, 1}), to_bytes(PeerPing{token, sender, 1, true, std::nullopt})};
}
