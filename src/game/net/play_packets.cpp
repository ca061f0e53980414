/*
 * Turns the packets of a running game into bytes and back. A writer and its reader go through the
 * fields in the same order, so a change to one needs the same change in the other. The readers
 * take all fields first and leave the verdict to checked, together with any condition of their own
 * on length or content; a refused packet gives an empty optional. Where one struct stands for two
 * kinds of packet, an optional field decides which id is written, and the id decides whether the
 * field is read.
 */
#include "game/net/play_packets.h"

#include <algorithm>

namespace {

// These three refuse the packet for a value out of range.
int read_number_below(int limit, ByteReader& in)
{
    // The byte is unsigned, so only the upper end needs a test: with a limit of 8, 7 passes and 8
    // fails. The bad number is still returned, so it must not be used before checked has ruled on
    // the reader.
    const int number = in.u8();
    if (number >= limit)
        in.fail();
    return number;
}

int read_player_num(ByteReader& in)
{
    return read_number_below(MAX_PLAYERS, in);
}

player_connected read_connected(ByteReader& in)
{
    // CONNECT_END_MENU is the highest state accepted; the limit itself is excluded, hence the 1.
    return static_cast<player_connected>(read_number_below(CONNECT_END_MENU + 1, in));
}

void write_header(udp_packet_id id, Token token, ByteWriter& out)
{
    out.u8(id);
    out.u32(token);
}

void write_totals(const Standing& standing, ByteWriter& out)
{
    out.i16(standing.kills);
    out.i16(standing.deaths);
}

void read_totals(Standing& standing, ByteReader& in)
{
    standing.kills = in.i16();
    standing.deaths = in.i16();
}

void write_victims(const Standing& standing, ByteWriter& out)
{
    for (const std::int16_t count : standing.victims)
        out.i16(count);
}

void read_victims(Standing& standing, ByteReader& in)
{
    for (std::int16_t& count : standing.victims)
        count = in.i16();
}

bool may_be_enclosed(ByteView data)
{
    // Looks at the id alone and leaves the rest to the enclosed packet's own reader. Numbered
    // messages and acknowledgements are not among the kinds, nor is another proxy packet, so
    // wrappings cannot nest.
    return !data.empty() && (data[0] == UPID_PDATA || data[0] == UPID_MDATA_PNORM || data[0] == UPID_P2P_PING ||
                             data[0] == UPID_P2P_PONG);
}

} // namespace

void write_packet(const DataPacket& packet, ByteWriter& out)
{
    write_header(packet.number ? UPID_MDATA_PNEEDACK : UPID_MDATA_PNORM, packet.token, out);
    out.u8(packet.originator);
    if (packet.number)
        out.u32(*packet.number);
    out.bytes(packet.messages);
}

std::optional<DataPacket> read_data_packet(ByteView data)
{
    ByteReader in(data);
    const bool numbered = in.u8() == UPID_MDATA_PNEEDACK;
    DataPacket packet;
    packet.token = in.u32();
    packet.originator = read_player_num(in);
    if (numbered)
        packet.number = in.u32();
    // The messages stay a view, so the packet is of use only as long as the received bytes are.
    packet.messages = in.bytes(in.remaining());
    // The numbered header takes 1 + 4 + 1 + 4 = 10 bytes, so at most 462 - 10 = 452 bytes of
    // messages get through, exactly what an entry of the reliable queue can hold. A packet without
    // messages is refused, since the queue's log reads the first byte.
    return checked(packet, in, !packet.messages.empty() && data.size() <= MDATA_MAX_SIZE);
}

void write_packet(const Acknowledgement& ack, ByteWriter& out)
{
    out.u8(UPID_MDATA_ACK);
    out.u8(ack.receiver);
    out.u8(ack.originator);
    out.u32(ack.number);
}

std::optional<Acknowledgement> read_acknowledgement(ByteView data)
{
    ByteReader in = packet_body(data);
    // Braces make the reads run from left to right, which parentheses would not guarantee; the
    // other readers that fill a struct in one line depend on this too.
    const Acknowledgement ack{read_player_num(in), read_player_num(in), in.u32()};
    return checked(ack, in, in.at_end());
}

void write_packet(const PositionPacket& packet, ByteWriter& out)
{
    write_header(UPID_PDATA, packet.token, out);
    out.u8(packet.player_num);
    out.u8(packet.connected);
    // Nothing in the packet tells which of the three forms follows, so the receiver has to know it
    // from the game's settings.
    if (const auto* standard = std::get_if<quaternionpos>(&packet.position))
        write_quaternionpos(*standard, out);
    else if (const auto* brief = std::get_if<shortpos>(&packet.position))
        write_shortpos(*brief, out);
    else
        write_uncompressedpos(std::get<uncompressedpos>(packet.position), out);
    out.u8(packet.number);
}

std::optional<PositionPacket> read_position_packet(ByteView data, PositionForm form)
{
    ByteReader in = packet_body(data);
    PositionPacket packet;
    packet.token = in.u32();
    packet.player_num = read_player_num(in);
    packet.connected = read_connected(in);
    if (form == PositionForm::standard)
        packet.position = read_quaternionpos(in);
    else if (form == PositionForm::short_packets)
        packet.position = read_shortpos(in);
    else
        packet.position = read_uncompressedpos(in);
    packet.number = read_number_below(POSITION_NUMBERS, in);
    // In the standard and short forms leftover bytes mean a packet of another form or length, and
    // it is refused. The peer-to-peer form may have more behind the number.
    return checked(packet, in, in.at_end() || form == PositionForm::peer_to_peer);
}

void write_packet(const HostPing& ping, ByteWriter& out)
{
    out.u8(UPID_PING);
    out.i64(ping.time);
    // Slot 0 is the host's and is skipped, which leaves seven numbers: 1 + 8 + 7 * 4 = 37 bytes in
    // all. The reader must skip the same slot.
    for (const int milliseconds : std::span(ping.pings).subspan(1))
        out.i32(milliseconds);
}

std::optional<HostPing> read_host_ping(ByteView data)
{
    ByteReader in = packet_body(data);
    HostPing ping;
    ping.time = in.i64();
    // An odd value is pulled into range instead of costing the whole packet: -5 becomes 0 and
    // 20000 becomes 9999. Slot 0 stays 0.
    for (int& milliseconds : std::span(ping.pings).subspan(1))
        milliseconds = std::clamp(in.i32(), 0, MAX_PING);
    return checked(ping, in);
}

void write_packet(const ClientPong& pong, ByteWriter& out)
{
    out.u8(UPID_PONG);
    out.u8(pong.player_num);
    out.i64(pong.time);
}

std::optional<ClientPong> read_client_pong(ByteView data)
{
    ByteReader in = packet_body(data);
    const ClientPong pong{read_player_num(in), in.i64()};
    return checked(pong, in);
}

void write_packet(const HostStandings& standings, ByteWriter& out)
{
    write_header(UPID_ENDLEVEL_H, standings.token, out);
    // One signed byte, so only countdowns from -128 to 127 arrive unchanged.
    out.i8(standings.countdown);
    for (const Standing& standing : standings.players) {
        out.u8(standing.connected);
        write_totals(standing, out);
    }
    // The rows of the kill matrix follow after the totals of all players, so this cannot be merged
    // with the loop above. The packet comes to 6 + 8 * 5 + 8 * 16 = 174 bytes.
    for (const Standing& standing : standings.players)
        write_victims(standing, out);
}

std::optional<HostStandings> read_host_standings(ByteView data)
{
    ByteReader in = packet_body(data);
    HostStandings standings;
    standings.token = in.u32();
    standings.countdown = int{in.i8()};
    for (Standing& standing : standings.players) {
        standing.connected = read_connected(in);
        read_totals(standing, in);
    }
    for (Standing& standing : standings.players)
        read_victims(standing, in);
    return checked(standings, in);
}

void write_packet(const ClientStanding& client, ByteWriter& out)
{
    write_header(UPID_ENDLEVEL_C, client.token, out);
    out.u8(client.player_num);
    out.u8(client.standing.connected);
    // The countdown stands between the state and the totals, unlike in the host's packet, where it
    // comes before all players.
    out.i8(client.countdown);
    write_totals(client.standing, out);
    write_victims(client.standing, out);
}

std::optional<ClientStanding> read_client_standing(ByteView data)
{
    ByteReader in = packet_body(data);
    ClientStanding client;
    client.token = in.u32();
    client.player_num = read_player_num(in);
    client.standing.connected = read_connected(in);
    client.countdown = int{in.i8()};
    read_totals(client.standing, in);
    read_victims(client.standing, in);
    return checked(client, in);
}

void write_packet(const PeerPing& ping, ByteWriter& out)
{
    write_header(ping.loss ? UPID_P2P_PING : UPID_P2P_PONG, ping.token, out);
    out.u8(ping.player_num);
    out.i64(ping.time);
    out.u8(ping.direct);
    if (ping.loss)
        out.u8(*ping.loss);
}

std::optional<PeerPing> read_peer_ping(ByteView data)
{
    ByteReader in(data);
    const bool has_loss = in.u8() == UPID_P2P_PING;
    // The loss stays empty here and is read last, only for a ping; a pong ends with the direct
    // flag.
    PeerPing ping{in.u32(), read_player_num(in), in.i64(), in.u8() != 0, std::nullopt};
    if (has_loss)
        ping.loss = in.u8();
    return checked(ping, in);
}

void write_packet(const ProxyPacket& packet, ByteWriter& out)
{
    write_header(UPID_PROXY, packet.token, out);
    out.u8(packet.destination);
    out.u8(packet.originator);
    out.bytes(packet.enclosed);
}

std::optional<ProxyPacket> read_proxy_packet(ByteView data)
{
    ByteReader in = packet_body(data);
    const ProxyPacket packet{in.u32(), read_player_num(in), read_player_num(in), in.bytes(in.remaining())};
    return checked(packet, in, may_be_enclosed(packet.enclosed));
}

void write_packet(const RetryRequest& request, ByteWriter& out)
{
    write_header(UPID_REATTEMPT_DIRECT, request.token, out);
    out.u8(request.other_player);
    write_address(request.addr, out);
}

std::optional<RetryRequest> read_retry_request(ByteView data)
{
    ByteReader in = packet_body(data);
    // The player number is taken as a plain byte and can be as high as 255 even after a successful
    // read, so it must not index anything unchecked.
    const RetryRequest request{in.u32(), in.u8(), read_address(in)};
    return checked(request, in);
}
