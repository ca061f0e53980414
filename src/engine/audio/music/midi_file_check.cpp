#include "engine/audio/music/midi_file_check.h"

#include <array>
#include <bit>

namespace {

// Every chunk: a 4-letter name and a 32-bit big-endian length. The header chunk holds at least the format, the track
// count and the time division, 16 bits each. A track is a run of events, each after a delta time.
constexpr std::size_t CHUNK_NAME = 4;
constexpr std::size_t LEAST_HEADER = 6;
constexpr std::size_t LONGEST_NUMBER = 4; // bytes of a variable-length number, 7 bits each, high group first
constexpr std::uint8_t MORE_FOLLOWS = 0x80;
constexpr int NUMBER_BITS_PER_BYTE = 7;
constexpr std::uint8_t SEVEN_BITS = 0x7F;
constexpr std::uint8_t STATUS = 0x80;
constexpr std::uint8_t NOTE_ON = 0x90;
constexpr std::uint8_t PROGRAM_CHANGE = 0xC0;
constexpr std::uint8_t CHANNEL_PRESSURE = 0xD0;
constexpr std::uint8_t SYSTEM_EXCLUSIVE = 0xF0;
constexpr std::uint8_t ESCAPE = 0xF7;
constexpr std::uint8_t META = 0xFF;
constexpr std::uint8_t END_OF_TRACK = 0x2F;

enum class Track { damaged, silent, sounding };

std::uint32_t number(ByteReader& in)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < LONGEST_NUMBER; ++i) {
        const std::uint8_t byte = in.u8();
        value = value << NUMBER_BITS_PER_BYTE | (byte & SEVEN_BITS);
        if ((byte & MORE_FOLLOWS) == 0)
            return value;
    }
    in.fail();
    return 0;
}

// A channel message after its status: its one or two data bytes. Whether it sounds a note.
bool channel_message(ByteReader& in, std::uint8_t status, bool& damaged)
{
    const std::uint8_t command = status & 0xF0;
    const bool one_byte = command == PROGRAM_CHANGE || command == CHANNEL_PRESSURE;
    const std::uint8_t first = in.u8();
    const std::uint8_t second = one_byte ? 0 : in.u8();
    damaged = (first | second) & STATUS;
    return command == NOTE_ON && second > 0;
}

Track walk_track(ByteView events)
{
    ByteReader in(events, std::endian::big);
    std::uint8_t running = 0;
    bool sounds = false;
    while (in.ok() && !in.at_end()) {
        number(in); // the delta time
        std::uint8_t status = in.u8();
        if (status == META) {
            const std::uint8_t type = in.u8();
            in.skip(number(in));
            if (type == END_OF_TRACK)
                break;
        } else if (status == SYSTEM_EXCLUSIVE || status == ESCAPE) {
            in.skip(number(in));
        } else if (status >= SYSTEM_EXCLUSIVE) {
            return Track::damaged; // such messages belong on a wire, not in a file
        } else {
            if ((status & STATUS) == 0) {
                if (running == 0)
                    return Track::damaged;
                in.seek(in.position() - 1);
                status = running;
            }
            running = status;
            bool damaged = false;
            sounds = channel_message(in, status, damaged) || sounds;
            if (damaged)
                return Track::damaged;
        }
    }
    if (!in.ok())
        return Track::damaged;
    return sounds ? Track::sounding : Track::silent;
}

} // namespace

std::optional<std::string> midi_file_problem(ByteView file)
{
    ByteReader in(file, std::endian::big);
    if (in.text(CHUNK_NAME) != "MThd")
        return "not a MIDI file, whatever its name says";
    const std::uint32_t header_length = in.u32();
    if (header_length < LEAST_HEADER)
        return "damaged: its header is too short";
    in.u16(); // the format
    const std::uint16_t tracks = in.u16();
    in.skip(header_length - 2 * sizeof(std::uint16_t));

    int found = 0;
    bool sounds = false;
    while (in.ok() && in.remaining() >= CHUNK_NAME + sizeof(std::uint32_t)) {
        const std::string_view name = in.text(CHUNK_NAME);
        const ByteView chunk = in.bytes(in.u32());
        if (!in.ok())
            return "cut short";
        if (name != "MTrk")
            continue; // a chunk of some other kind, which players pass over
        ++found;
        const Track track = walk_track(chunk);
        if (track == Track::damaged)
            return "damaged: a track holds what is no MIDI event";
        sounds = sounds || track == Track::sounding;
    }
    if (!in.ok() || found < tracks)
        return "cut short";
    if (!sounds)
        return "holds no notes";
    return std::nullopt;
}
