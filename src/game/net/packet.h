// What all packets of the game share: the identifier in the first byte, the size limit, the form of an address, and
// the way from a record to its bytes. docs/formats.md has every layout.
#pragma once

#include "engine/os/socket_address.h"
#include "engine/util/byte_stream.h"
#include "engine/util/fixed_string.h"

#include <array>
#include <optional>

constexpr std::size_t UPID_MAX_SIZE = 1024;

enum udp_packet_id : std::uint8_t {
    UPID_VERSION_DENY = 1,
    UPID_GAME_INFO_REQ,
    UPID_GAME_INFO,
    UPID_GAME_INFO_LITE_REQ,
    UPID_GAME_INFO_LITE,
    UPID_DUMP,
    UPID_ADDPLAYER,
    UPID_REQUEST,
    UPID_QUIT_JOINING,
    UPID_SYNC,
    UPID_OBJECT_DATA,
    UPID_PING,
    UPID_PONG,
    UPID_ENDLEVEL_H,
    UPID_ENDLEVEL_C,
    UPID_PDATA,
    UPID_MDATA_PNORM,
    UPID_MDATA_PNEEDACK,
    UPID_MDATA_ACK,
    UPID_TRACKER_VERIFY = 21,
    UPID_TRACKER_INCGAME,
    UPID_P2P_PING = 25,
    UPID_P2P_PONG,
    UPID_PROXY,
    UPID_REATTEMPT_DIRECT,
};

const char* packet_name(int id);

// Ties packets to a game, or to a joiner, so that a stranger cannot forge them.
using Token = std::uint32_t;

using PacketBuffer = std::array<std::uint8_t, UPID_MAX_SIZE>;

// A packet as it arrived. It is never empty, and its bytes belong to whoever received it.
struct Packet {
    ByteView data;
    os::SocketAddress from;          // zeros when it was relayed
    std::optional<int> relayed_from; // the player whose proxy packet it came out of

    udp_packet_id id() const { return static_cast<udp_packet_id>(data[0]); }
};

// The bytes of a record, on the stack. Each record has a write_packet, and a reader that gives none for a packet that
// is too short or holds a value out of range.
class PacketBytes {
public:
    template <typename Record>
    explicit PacketBytes(const Record& record)
    {
        ByteWriter out(buffer_);
        write_packet(record, out);
        size_ = out.size();
    }

    ByteView view() const { return {buffer_.data(), size_}; }
    operator ByteView() const { return view(); }

private:
    PacketBuffer buffer_;
    std::size_t size_;
};

// For the readers: the bytes after the identifier.
inline ByteReader packet_body(ByteView data)
{
    ByteReader in(data);
    in.skip(1);
    return in;
}

// And what they return: the record, unless the packet was short or `sound` is false.
template <typename Record>
std::optional<Record> checked(const Record& record, const ByteReader& in, bool sound = true)
{
    return in.ok() && sound ? std::optional(record) : std::nullopt;
}

constexpr std::size_t ADDRESS_SIZE = 16;
void write_address(const os::SocketAddress& address, ByteWriter& out);
os::SocketAddress read_address(ByteReader& in);

// The host part, as in "10.0.0.1".
FixedString<15> dotted_address(const os::SocketAddress& address);

// The last byte of a text field is always its terminator.
template <std::size_t Capacity>
void read_text_field(FixedString<Capacity>& text, ByteReader& in)
{
    text = in.text(Capacity + 1);
}

template <std::size_t Capacity>
void write_text_field(const FixedString<Capacity>& text, ByteWriter& out)
{
    out.text(text, Capacity + 1);
}
