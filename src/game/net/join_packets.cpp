/*
 * Turns the packets of joining into bytes and back: the sequence record, the dump and the batches
 * of objects. Each reader mirrors its writer field by field, so both must change together.
 * Sequence records and dumps are accepted or refused whole, while an object packet keeps the
 * entries that arrived complete.
 */
#include "game/net/join_packets.h"

#include "game/persist/save_records.h"
#include "game/state/net_scores.h"

namespace {

// A marker travels without an object behind it. Writer and reader both ask here, as a different
// answer would shift all entries that follow.
bool is_marker(const ObjectEntry& entry)
{
    return entry.host_objnum == TRANSFER_START || entry.host_objnum == TRANSFER_END;
}

ObjectEntry read_object_entry(ByteReader& in)
{
    ObjectEntry entry{in.i32(), in.i8(), in.i32()};
    if (!is_marker(entry))
        entry.obj = read_object_rw(in);
    return entry;
}

} // namespace

void write_packet(const udp_sequence_packet& record, ByteWriter& out)
{
    out.u8(record.type);
    out.u32(record.token);
    write_text_field(record.callsign, out);
    out.i8(record.state);
    out.u8(record.rank);
    out.u8(record.shipcolor);
    out.u8(record.missilecolor);
    write_address(record.addr, out);
}

// Starts at the identifier instead of behind it, because three packet types share this layout and
// the caller needs the type. The rank is clipped, but the colours stay as sent, since high values
// have a meaning.
std::optional<udp_sequence_packet> read_sequence_packet(ByteView data)
{
    ByteReader in(data);
    udp_sequence_packet record;
    record.type = static_cast<udp_packet_id>(in.u8());
    record.token = in.u32();
    read_text_field(record.callsign, in);
    record.state = int{in.i8()};
    record.rank = ClipRank(in.u8());
    record.shipcolor = in.u8();
    record.missilecolor = in.u8();
    record.addr = read_address(in);
    return checked(record, in);
}

void write_packet(const DumpPacket& dump, ByteWriter& out)
{
    out.u8(UPID_DUMP);
    out.u32(dump.token);
    out.u8(dump.reason);
}

std::optional<DumpPacket> read_dump_packet(ByteView data)
{
    ByteReader in = packet_body(data);
    const DumpPacket dump{in.u32(), static_cast<dump_reason>(in.u8())};
    // Only the upper end is tested: 8, DUMP_PKT_TIMEOUT, passes and 9 is refused.
    return checked(dump, in, dump.reason <= DUMP_PKT_TIMEOUT);
}

void write_packet(const ObjectPacket& packet, ByteWriter& out)
{
    out.u8(UPID_OBJECT_DATA);
    out.u32(packet.token);
    out.i32(std::ssize(packet.entries));
    for (const ObjectEntry& entry : packet.entries) {
        out.i32(entry.host_objnum);
        out.i8(entry.owner);
        out.i32(entry.owner_objnum);
        if (!is_marker(entry))
            write_object_rw(entry.obj, out);
    }
}

// The count is believed only as far as the bytes bear it out.
std::optional<ObjectPacket> read_object_packet(ByteView data)
{
    ByteReader in = packet_body(data);
    ObjectPacket packet;
    packet.token = in.u32();
    const int count = in.i32();
    if (!in.ok())
        return std::nullopt;
    // With a count of 1000 and bytes for two entries, the two are kept; a sixth entry finds the
    // list of five full and ends the loop. A count of zero or less gives an empty packet.
    for (int i = 0; i < count; ++i) {
        const ObjectEntry entry = read_object_entry(in);
        if (!in.ok() || !packet.entries.push_back(entry))
            break;
    }
    return packet;
}
