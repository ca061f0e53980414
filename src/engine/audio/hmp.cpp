#include "engine/audio/hmp.h"

#include "engine/audio/music/music_check.h"
#include "engine/audio/music/music_reads.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int DEFAULT_CHANNEL_VOLUME = 100;
constexpr int DEFAULT_PAN = 64;
constexpr int DEFAULT_REVERB = 40;
constexpr std::array<std::uint8_t, 11> GS_RESET{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};

// With a second to the quarter note, the song's ticks per second are the stream's ticks per quarter.
constexpr os::MidiEvent ONE_SECOND_PER_QUARTER{0, os::MidiEvent::Kind::tempo, 1'000'000};

// Shared with the stream's thread.
std::array<std::atomic<int>, os::MIDI_CHANNELS> channel_volume; // as the song last asked
std::atomic<int> midi_volume;

std::unique_ptr<hmp_file> current_song;
bool device_was_reset = false;

using HmpRead = SongRead<std::unique_ptr<hmp_file>>;
std::shared_ptr<HmpRead> song_read;
bool pause_once_read = false;

// Of the current song.
std::string song_name;
bool end_told = false;

constexpr std::string_view BAD_TRACKS = "its tracks could not be played";
// A list of songs would start a song that ends within so long of its own time over and over, as fast as the game
// polls. Its time, and not the clock's, since a busy or a faster sound device plays a song sooner.
constexpr int AT_ONCE_PER_SECOND = 10;

std::uint32_t volume_message(int channel)
{
    return os::midi_control(channel, os::MIDI_VOLUME, channel_volume[channel] * midi_volume / HMP_FULL_VOLUME);
}

void send_channel_volumes()
{
    for (int channel = 0; channel < os::MIDI_CHANNELS; ++channel)
        os::midi_send_short(volume_message(channel));
}

os::MidiEvent with_music_volume(os::MidiEvent event)
{
    const auto [status, controller, value] = os::midi_fields(event.value);
    if (event.kind == os::MidiEvent::Kind::message && os::midi_command(status) == os::MIDI_CONTROL_CHANGE &&
        controller == os::MIDI_VOLUME) {
        channel_volume[os::midi_channel(status)] = value;
        event.value = volume_message(os::midi_channel(status));
    }
    return event;
}

// A looping song goes on in the same buffer, so that the loop joins without a gap.
HmpSong::Status fill_buffer(hmp_file& hmp, os::MidiBuffer& buffer)
{
    while (buffer.count < buffer.events.size()) {
        const HmpSong::Step step = hmp.song.next();
        if (step.status == HmpSong::Status::event) {
            hmp.ticks_queued += step.event.delta_ticks;
            buffer.events[buffer.count++] = with_music_volume(step.event);
        } else if (step.status == HmpSong::Status::bad_data || !hmp.looping || !hmp.song.repeat())
            return step.status;
    }
    return HmpSong::Status::event;
}

HmpSong::Status fill_and_queue(hmp_file& hmp, os::MidiBuffer& buffer)
{
    const HmpSong::Status status = fill_buffer(hmp, buffer);
    if (status != HmpSong::Status::event)
        hmp.stop = true;
    ++hmp.bufs_in_mm;
    hmp.stream->queue(buffer);
    return status;
}

// On the stream's thread.
void buffer_done(hmp_file& hmp, os::MidiBuffer& buffer)
{
    buffer.count = 0;
    --hmp.bufs_in_mm;
    if (!hmp.stop)
        fill_and_queue(hmp, buffer);
}

void reset_channel(int channel)
{
    const auto control = [channel](int controller, int value) {
        os::midi_send_short(os::midi_control(channel, controller, value));
    };
    control(os::MIDI_ALL_SOUND_OFF, 0);
    control(os::MIDI_RESET_CONTROLLERS, 0);
    control(os::MIDI_ALL_NOTES_OFF, 0);
    channel_volume[channel] = DEFAULT_CHANNEL_VOLUME;
    control(os::MIDI_PAN, DEFAULT_PAN);
    control(os::MIDI_REVERB, DEFAULT_REVERB);
    control(os::MIDI_CHORUS, 0);
    control(os::MIDI_BANK_HIGH, 0);
    control(os::MIDI_BANK_LOW, 0);
    os::midi_send_short(os::midi_message(os::MIDI_PROGRAM_CHANGE + channel, 0));
}

void hmp_stop(hmp_file& hmp)
{
    if (!hmp.stream)
        return;
    // A song that has set `stop` by itself can still have buffers queued.
    hmp.stop = true;
    hmp.stream->stop();
    hmp.stream.reset();
}

} // namespace

hmp_file::~hmp_file()
{
    hmp_stop(*this);
}

std::unique_ptr<hmp_file> hmp_open(std::string_view filename)
{
    const std::optional<Bytes> file = read_whole_file(filename);
    std::optional<HmpSong> song = file ? HmpSong::parse(*file) : std::nullopt;
    return song ? std::make_unique<hmp_file>(std::move(*song)) : nullptr;
}

hmp_result hmp_play(hmp_file& hmp, bool looping)
{
    hmp_stop(hmp);
    hmp.stream =
        os::MidiStream::open(hmp.song.ticks_per_second(), [&hmp](os::MidiBuffer& buffer) { buffer_done(hmp, buffer); });
    if (!hmp.stream)
        return HMP_STREAM_ERROR;

    hmp.looping = looping;
    hmp.stop = false;
    hmp.ticks_queued = 0;
    hmp.song.rewind();
    hmp.buffers.front() = {{ONE_SECOND_PER_QUARTER}, 1};
    for (os::MidiBuffer& buffer : hmp.buffers) {
        if (!hmp.stop && fill_and_queue(hmp, buffer) == HmpSong::Status::bad_data) {
            hmp_stop(hmp);
            return HMP_BAD_DATA;
        }
    }
    hmp.stream->restart();
    return HMP_OK;
}

namespace {

// These take null for no song.
void hmp_pause(hmp_file* hmp)
{
    if (hmp && hmp->stream)
        hmp->stream->pause();
}

void hmp_resume(hmp_file* hmp)
{
    if (hmp && hmp->stream)
        hmp->stream->restart();
}

} // namespace

void hmp_setvolume(hmp_file* hmp, int volume)
{
    midi_volume = std::clamp(volume, 0, HMP_FULL_VOLUME);
    if (hmp)
        send_channel_volumes();
}

namespace {

// Silences the MIDI device and puts every channel back to its defaults.
void hmp_reset()
{
    if (!os::midi_open()) {
        con_printf(CON_DEBUG, "midiOutOpen Error: unable to allocate or lock memory.\n");
        return;
    }
    for (int channel = 0; channel < os::MIDI_CHANNELS; ++channel)
        reset_channel(channel);
    // The device takes messages strictly in order, so there is no need to wait for this one.
    os::midi_send_long(GS_RESET);
    send_channel_volumes();
}

} // namespace

namespace {

// On the reading thread.
void read_song(HmpRead& read)
{
    if (std::optional<std::string> problem = music_file_problem(read.name)) {
        read.refusal = std::move(*problem);
        return;
    }
    read.song = hmp_open(read.name);
    if (!read.song)
        read.refusal = PHYSFSX_exists(read.name) ? BAD_TRACKS : NOT_FOUND;
}

bool start_song(HmpRead& read)
{
    if (hmp_play(*read.song, read.loop) != HMP_OK)
        return false;
    current_song = std::move(read.song);
    song_name = read.name;
    end_told = false;
    digi_win32_set_midi_volume(GameCfg.MusicVolume);
    if (pause_once_read)
        hmp_pause(current_song.get());
    return true;
}

HmpSongNews start_song_once_read()
{
    const std::shared_ptr<HmpRead> read = std::exchange(song_read, nullptr);
    if (read->song && start_song(*read))
        return {};
    return {.name = read->name,
            .refusal = read->refusal.empty() ? std::string(BAD_TRACKS) : read->refusal,
            .ended = true,
            .end = {.at_once = true}};
}

} // namespace

bool digi_win32_play_midi_song(std::string_view filename, bool loop)
{
    if (!std::exchange(device_was_reset, true))
        hmp_reset();
    digi_win32_stop_midi_song();

    auto read = std::make_shared<HmpRead>();
    read->name = filename;
    read->loop = loop;
    song_read = read;
    pause_once_read = false;
    read_off_the_game_thread(read, read_song);
    return true;
}

bool digi_win32_midi_song_on_its_way()
{
    return song_read != nullptr;
}

bool digi_win32_midi_song_playing()
{
    return current_song != nullptr;
}

HmpSongNews digi_win32_poll_midi_song()
{
    if (song_read && song_read->done.load(std::memory_order_acquire))
        return start_song_once_read();
    // A song that has set `stop` has ended once the stream has handed back every buffer.
    if (!current_song || end_told || !current_song->stop || current_song->bufs_in_mm > 0)
        return {};
    end_told = true;
    const auto at_once_ticks = static_cast<std::uint64_t>(current_song->song.ticks_per_second() / AT_ONCE_PER_SECOND);
    return {.name = song_name,
            .refusal = {},
            .ended = true,
            .end = {.at_once = current_song->ticks_queued < at_once_ticks}};
}

void digi_win32_stop_midi_song()
{
    song_read.reset();
    if (!current_song)
        return;
    current_song.reset();
    hmp_reset();
}

void digi_win32_set_midi_volume(int volume)
{
    hmp_setvolume(current_song.get(), volume * (HMP_FULL_VOLUME / MAX_VOLUME_SETTING));
}

void digi_win32_pause_midi_song()
{
    pause_once_read = song_read != nullptr;
    hmp_pause(current_song.get());
}

void digi_win32_resume_midi_song()
{
    pause_once_read = false;
    hmp_resume(current_song.get());
}
