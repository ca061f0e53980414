/*
 * Checks the song's header and copies out the tracks' event bytes, then hands out their events one
 * at a time in time order. Each step looks ahead in the tracks without moving them, picks the
 * earliest event, and moves only that track on. The first pass also notes the loop markers and
 * where each track stood at the loop start, and later passes begin from there. After an end the
 * caller can go on with repeat(), or start afresh with rewind(), which forgets the markers.
 */
#include "engine/audio/hmp_song.h"

#include "engine/audio/hmp_format.h"

namespace {

constexpr int MAX_GROUPS = 5;
constexpr std::size_t LEAST_BYTES_AT_MESSAGE = 3;

// The lowest group comes first, and the last is flagged: the opposite of standard MIDI on both counts.
std::uint32_t read_delta(ByteReader& in)
{
    // The bytes 0x05 0x81 give 5 + (1 << 7) = 133. Without a flag in five groups, the reader
    // fails.
    std::uint32_t delta = 0;
    for (int group = 0; group < MAX_GROUPS; ++group) {
        const std::uint32_t byte = in.u8();
        delta |= (byte & HMP_GROUP_MASK) << (group * HMP_GROUP_BITS);
        if (byte & HMP_GROUP_FLAG)
            return delta;
    }
    in.fail();
    return 0;
}

// The length of a meta event is written the standard way.
std::size_t read_meta_length(ByteReader& in)
{
    // Here 133 is written 0x81 0x05, with the flag on every byte but the last.
    std::size_t length = 0;
    for (int group = 0; group < MAX_GROUPS; ++group) {
        const std::uint8_t byte = in.u8();
        length = length << HMP_GROUP_BITS | (byte & HMP_GROUP_MASK);
        if (!(byte & HMP_GROUP_FLAG))
            return length;
    }
    in.fail();
    return 0;
}

// Takes the reader by value, as is_controller does, so that the caller's own stays at the status
// byte.
bool is_end_of_track(ByteReader in)
{
    return in.u8() == HMP_META_EVENT && in.u8() == HMP_END_OF_TRACK;
}

bool is_controller(ByteReader in, int controller)
{
    return os::midi_command(in.u8()) == os::MIDI_CONTROL_CHANGE && in.u8() == controller;
}

// Fails the reader on bad data.
os::MidiEvent read_message(ByteReader& in)
{
    if (in.remaining() < LEAST_BYTES_AT_MESSAGE)
        in.fail();
    const int status = in.u8();
    if (status == HMP_META_EVENT) {
        in.skip(1);
        in.skip(read_meta_length(in));
        return {.kind = os::MidiEvent::Kind::rest};
    }
    // A data byte in the status byte's place is refused, so each message must carry its own
    // status.
    if (status < os::MIDI_NOTE_OFF || status >= os::MIDI_SYSTEM)
        in.fail();
    const int first = in.u8();
    const int second = os::midi_data_bytes(status) == 2 ? in.u8() : 0;
    return {.kind = os::MidiEvent::Kind::message, .value = os::midi_message(status, first, second)};
}

} // namespace

std::optional<HmpSong> HmpSong::parse(ByteView file)
{
    HmpSong song;
    song.file_size_ = file.size();

    ByteReader in(file);
    const std::string_view signature = text_of(in.bytes(HMP_SIGNATURE.size()));
    in.seek(HMP_TRACK_COUNT_OFFSET);
    const int track_count = in.i32();
    in.seek(HMP_TEMPO_OFFSET);
    song.tempo_ = in.i32();
    if (signature != HMP_SIGNATURE || track_count < 1 || track_count > HMP_MAX_TRACKS || song.tempo_ <= 0)
        return std::nullopt;

    in.seek(HMP_TRACKS_OFFSET);
    song.tracks_.resize(static_cast<std::size_t>(track_count));
    for (hmp_track& track : song.tracks_) {
        in.skip(4);
        const std::size_t chunk_size = in.u32();
        in.skip(4);
        // The size counts the 12 bytes of the header: 20 leaves 8 bytes of events, and less than
        // 12 would wrap round in the subtraction below.
        if (chunk_size < HMP_TRACK_HEADER_SIZE)
            return std::nullopt;
        const ByteView events = in.bytes(chunk_size - HMP_TRACK_HEADER_SIZE);
        track.data.assign(events.begin(), events.end());
    }
    return in.ok() ? std::optional(std::move(song)) : std::nullopt;
}

void HmpSong::rewind()
{
    looped_ = false;
    cur_time_ = loop_start_ = loop_end_ = 0;
    for (hmp_track& track : tracks_) {
        track.position = 0;
        track.cur_time = 0;
        track.loop.reset();
    }
}

bool HmpSong::repeat()
{
    // A pass without a single event also ends at 0, and repeating it would keep a caller that
    // fills a buffer going round forever.
    if (cur_time_ == 0)
        return false;
    looped_ = true;
    cur_time_ = 0;
    for (hmp_track& track : tracks_) {
        track.position = track.loop ? track.loop->position : 0;
        track.cur_time = 0;
    }
    return true;
}

HmpSong::Step HmpSong::next()
{
    Upcoming upcoming;
    if (const Status status = find_earliest(upcoming); status != Status::event)
        return {status};

    if (!looped_)
        note_markers(upcoming);
    // Times in a repeated pass count from the loop start. With a loop from 480 to 1920, an event
    // at 1440 still plays and one at 1441 ends the pass.
    const Tick pass_start = looped_ ? loop_start_ : 0;
    if (loop_end_ != 0 && pass_start + upcoming.time > loop_end_)
        return {Status::end};

    os::MidiEvent event = read_message(upcoming.message);
    if (!upcoming.message.ok())
        return {Status::bad_data};
    event.delta_ticks = static_cast<std::uint32_t>(upcoming.time - cur_time_);
    upcoming.track->position = upcoming.message.position();
    upcoming.track->cur_time = cur_time_ = upcoming.time;
    return {Status::event, event};
}

HmpSong::Status HmpSong::peek(hmp_track& track, Upcoming& upcoming) const
{
    if (track.position == track.data.size() || (in_looped_phase() && !track.loop))
        return Status::end;

    ByteReader in(track.data);
    in.seek(track.position);
    Tick delta = read_delta(in);
    if (!in.ok())
        return Status::bad_data;
    if (is_end_of_track(in))
        return Status::end;
    // The stored delta counts from an event before the loop, so it is replaced: for a loop start
    // at 480 and a first event at 500, the track waits 20 ticks.
    if (in_looped_phase() && track.position == track.loop->position)
        delta = track.loop->time - loop_start_;
    upcoming = {&track, track.cur_time + delta, in};
    return Status::event;
}

// On a tie the first track wins.
HmpSong::Status HmpSong::find_earliest(Upcoming& earliest)
{
    for (hmp_track& track : tracks_) {
        Upcoming upcoming;
        const Status status = peek(track, upcoming);
        if (status == Status::bad_data)
            return status;
        if (status == Status::event && (!earliest.track || upcoming.time < earliest.time))
            earliest = upcoming;
    }
    return earliest.track ? Status::event : Status::end;
}

void HmpSong::note_markers(const Upcoming& upcoming)
{
    const bool false_marker = file_size_ == HMP_FALSE_LOOP_FILE_SIZE && upcoming.time == HMP_FALSE_LOOP_TICK;
    if (loop_start_ == 0 && is_controller(upcoming.message, HMP_LOOP_START_CONTROLLER) && !false_marker)
        loop_start_ = upcoming.time;
    if (loop_end_ == 0 && is_controller(upcoming.message, HMP_LOOP_END_CONTROLLER))
        loop_end_ = upcoming.time;
    // next() has not yet moved the track, so this is the place of the first event it plays from
    // the loop start on. A track that gets none stays silent in later passes.
    if (loop_start_ != 0 && !upcoming.track->loop)
        upcoming.track->loop = {upcoming.track->position, upcoming.time};
}
