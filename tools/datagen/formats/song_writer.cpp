/*
 * Writes the song's head, padded up to each fixed offset, then the tracks one after another. Each
 * track is sorted by tick and stored as waits and messages, with a closing meta event after its
 * last message.
 */
#include "datagen/formats/song_writer.h"

#include <algorithm>

namespace datagen {
namespace {

void write_delta(ByteWriter& out, std::uint32_t ticks)
{
    // The lowest bits go first and the flag marks the last group; a standard MIDI file has both
    // the other way round.
    for (; ticks > HMP_GROUP_MASK; ticks >>= HMP_GROUP_BITS)
        out.u8(ticks & HMP_GROUP_MASK);
    out.u8(ticks | HMP_GROUP_FLAG);
}

void write_message(ByteWriter& out, std::uint32_t message)
{
    const auto [status, first, second] = os::midi_fields(message);
    out.u8(status);
    out.u8(first);
    if (os::midi_data_bytes(status) == 2)
        out.u8(second);
}

void write_track(ByteWriter& out, int number, SongTrack events)
{
    // The waits are unsigned differences, so an earlier tick after a later one would wrap to a
    // huge wait.
    std::ranges::stable_sort(events, {}, &SongEvent::tick);

    const std::size_t start = out.size();
    out.u32(number);
    out.u32(0);
    out.u32(0);
    std::uint32_t tick = 0;
    for (const SongEvent& event : events) {
        write_delta(out, event.tick - tick);
        write_message(out, event.message);
        tick = event.tick;
    }
    write_delta(out, 0);
    out.u8(HMP_META_EVENT);
    out.u8(HMP_END_OF_TRACK);
    out.u8(0);
    // The length counts the three leading fields as well.
    out.patch_u32(start + sizeof(std::uint32_t), static_cast<std::int64_t>(out.size() - start));
}

} // namespace

Bytes write_song(int ticks_per_second, const std::vector<SongTrack>& tracks)
{
    ByteWriter out;
    out.text(HMP_SIGNATURE, HMP_TRACK_COUNT_OFFSET);
    out.i32(std::ssize(tracks));
    out.fill(HMP_TEMPO_OFFSET - out.size());
    out.i32(ticks_per_second);
    out.fill(HMP_TRACKS_OFFSET - out.size());
    int number = 0;
    for (const SongTrack& track : tracks)
        write_track(out, number++, track);
    if (out.size() == HMP_FALSE_LOOP_FILE_SIZE)
        out.u8(0);
    return out.to_bytes();
}

} // namespace datagen
