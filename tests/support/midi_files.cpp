/*
 * Wraps events in a header chunk and a single track chunk, with big-endian numbers as the MIDI
 * format demands.
 */
#include "support/midi_files.h"

#include <bit>
#include <cstdint>
#include <iterator>

Bytes midi_track_file(ByteView events)
{
    constexpr std::uint8_t END_OF_TRACK[] = {0x00, 0xFF, 0x2F, 0x00};
    constexpr int HEADER_LENGTH = 6;
    constexpr int TICKS_PER_BEAT = 96;
    ByteWriter file(std::endian::big);
    file.text("MThd", 4);
    file.u32(HEADER_LENGTH);
    file.u16(0); // one track
    file.u16(1);
    file.u16(TICKS_PER_BEAT);
    file.text("MTrk", 4);
    // The end event counts too: 8 bytes of events give a length of 12.
    file.u32(static_cast<std::int64_t>(events.size() + std::size(END_OF_TRACK)));
    file.bytes(events);
    file.bytes(END_OF_TRACK);
    return file.to_bytes();
}
