// The packets with which a machine asks to enter a game, is announced, is sent the mine's objects, or is turned away.
#pragma once

#include "engine/util/fixed_vector.h"
#include "game/net/packet.h"
#include "game/state/netgame.h"
#include "game/world/objects/object.h"

// UPID_REQUEST, UPID_QUIT_JOINING and UPID_ADDPLAYER.
struct udp_sequence_packet {
    udp_packet_id type = UPID_REQUEST;
    Token token = 0;
    Callsign callsign;
    int state = 0; // a signed byte: in a request the sender's level, in an announcement the new player's number
    std::uint8_t rank = 0;
    std::uint8_t shipcolor = 0; // these two are wishes, and above 7 mean any colour
    std::uint8_t missilecolor = 0;
    os::SocketAddress addr;
};
void write_packet(const udp_sequence_packet& record, ByteWriter& out);
std::optional<udp_sequence_packet> read_sequence_packet(ByteView data);

enum dump_reason : std::uint8_t {
    DUMP_CLOSED,
    DUMP_FULL,
    DUMP_ENDLEVEL,
    DUMP_NOT_SELECTED,
    DUMP_ABORTED,
    DUMP_LEVEL = 6,
    DUMP_KICKED,
    DUMP_PKT_TIMEOUT,
};

// UPID_DUMP
struct DumpPacket {
    Token token = 0;
    dump_reason reason = DUMP_CLOSED;
};
void write_packet(const DumpPacket& dump, ByteWriter& out);
std::optional<DumpPacket> read_dump_packet(ByteView data);

constexpr int TRANSFER_START = -1;
constexpr int TRANSFER_END = -2;
constexpr int SHARED_OBJECT = -1; // the owner of an object that has the same number on every machine

// An object, or one of the two markers that enclose a transfer.
struct ObjectEntry {
    int host_objnum = 0;  // or TRANSFER_START or TRANSFER_END
    int owner = 0;        // in a marker, the joiner's number
    int owner_objnum = 0; // in the end marker, the number of objects that were sent
    object obj{};
};

constexpr std::size_t OBJECTS_PER_PACKET = 3;

// UPID_OBJECT_DATA. The reader leaves the entries' values to be checked against the mine.
struct ObjectPacket {
    Token token = 0;                                          // the joiner's own
    FixedVector<ObjectEntry, OBJECTS_PER_PACKET + 2> entries; // with room for both markers
};
void write_packet(const ObjectPacket& packet, ByteWriter& out);
std::optional<ObjectPacket> read_object_packet(ByteView data);
