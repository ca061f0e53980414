/*
 * Names packet identifiers for messages, and turns addresses into their 16-byte record and back:
 * family, port, host and padding.
 */
#include "game/net/packet.h"

#include "engine/util/bounds.h"

namespace {

constexpr std::uint16_t ADDRESS_FAMILY_IPV4 = 2;
constexpr std::size_t ADDRESS_PADDING = 8;

constexpr const char* UNKNOWN = "UNKNOWN";
constexpr std::array PACKET_NAMES = {
    UNKNOWN,
    "UPID_VERSION_DENY",
    "UPID_GAME_INFO_REQ",
    "UPID_GAME_INFO",
    "UPID_GAME_INFO_LITE_REQ",
    "UPID_GAME_INFO_LITE",
    "UPID_DUMP",
    "UPID_ADDPLAYER",
    "UPID_REQUEST",
    "UPID_QUIT_JOINING",
    "UPID_SYNC",
    "UPID_OBJECT_DATA",
    "UPID_PING",
    "UPID_PONG",
    "UPID_ENDLEVEL_H",
    "UPID_ENDLEVEL_C",
    "UPID_PDATA",
    "UPID_MDATA_PNORM",
    "UPID_MDATA_PNEEDACK",
    "UPID_MDATA_ACK",
    UNKNOWN,
    "UPID_TRACKER_VERIFY",
    "UPID_TRACKER_INCGAME",
    UNKNOWN,
    UNKNOWN,
    "UPID_P2P_PING",
    "UPID_P2P_PONG",
    "UPID_PROXY",
    "UPID_REATTEMPT_DIRECT",
};
// The table is indexed by identifier, so the gaps at 0, 20, 23 and 24 need their placeholders.
// This catches a missing entry, but not two in the wrong order.
static_assert(PACKET_NAMES.size() == UPID_REATTEMPT_DIRECT + 1);

} // namespace

const char* packet_name(int id)
{
    return is_index_of(id, PACKET_NAMES) ? PACKET_NAMES[id] : UNKNOWN;
}

// Port and host are the only big-endian numbers in any packet.
void write_address(const os::SocketAddress& address, ByteWriter& out)
{
    out.u16(address == os::SocketAddress{} ? 0 : ADDRESS_FAMILY_IPV4);
    // High byte first: port 258 goes out as 1 and then 2.
    for (const int shift : {8, 0})
        out.u8(address.port >> shift);
    for (const int shift : {24, 16, 8, 0})
        out.u8(address.host >> shift);
    out.fill(ADDRESS_PADDING);
}

os::SocketAddress read_address(ByteReader& in)
{
    // The whole record is taken from `in`, so the padding is consumed although nobody reads it.
    ByteReader record(in.bytes(ADDRESS_SIZE), std::endian::big);
    record.skip(sizeof ADDRESS_FAMILY_IPV4);
    // Read before the return, since the port comes first in the record but the host comes first in
    // the result.
    const std::uint16_t port = record.u16();
    return {record.u32(), port};
}

FixedString<15> dotted_address(const os::SocketAddress& address)
{
    const auto part = [&address](int shift) { return (address.host >> shift) & 0xFF; };
    return FixedString<15>::format("%u.%u.%u.%u", part(24), part(16), part(8), part(0));
}
