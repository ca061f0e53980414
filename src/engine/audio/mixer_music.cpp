#include "engine/audio/mixer_music.h"

#include "engine/audio/midi_file_check.h"
#include "engine/audio/music_check.h"
#include "engine/audio/music_decoder.h"
#include "engine/audio/music_files.h"
#include "engine/audio/music_reads.h"
#include "engine/audio/music_source.h"
#include "engine/audio/music_stream.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

namespace {

constexpr int FOREVER = -1;
constexpr int ONCE = 1;
constexpr int STEREO = 2;

struct MusicFreer {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
};
using Music = std::unique_ptr<Mix_Music, MusicFreer>;

// MIDI files go to SDL_mixer. Music that it plays from memory reads its stream, and that its bytes, while it lives.
Bytes music_bytes;
std::unique_ptr<SDL_RWops, MusicFreer> music_stream;
Music current_music;
std::string midi_name;
std::chrono::steady_clock::time_point midi_started;

// A MIDI file is looked at and read on a thread of its own, since it may lie on a slow disk, and handed to the
// synthesizer from memory at the first poll that finds it there. The thread keeps the record alive until it is done;
// a newer song lets go of it, and what was read is dropped unseen.
struct MidiRead {
    std::string name;
    bool loop = false;
    std::optional<Bytes> file;
    std::string reason;
    std::atomic<bool> done = false;
};
std::shared_ptr<MidiRead> midi_read;

// Other music files are decoded here and handed to SDL_mixer a buffer at a time, through its music hook. The song
// that was stopped in full swing fades out before the next is heard. The audio thread sees both under SDL's audio
// lock, and the main thread changes them only under it.
struct HookedMusic {
    std::unique_ptr<MusicStream> stream;
    std::string name;
    int rate = 0;       // the device's
    bool ended = false; // on the audio thread only; for the song that fades, once it has faded
    bool damage_reported = false;
    bool cut_short_reported = false;
    bool underruns_reported = false; // at its end, or when it was stopped, whichever came first
};
std::unique_ptr<HookedMusic> hooked_music;
std::unique_ptr<HookedMusic> fading_music;
std::atomic<bool> hooked_paused = false;
std::atomic<int> hooked_volume = MIX_MAX_VOLUME;

MusicHook finished_hook = nullptr;
std::atomic<bool> music_finished = false;

// On SDL_mixer's thread, under its lock.
void note_music_finished()
{
    music_finished = true;
}

// Fills the buffer from the song, at the music's volume; false when the song has ended or faded out.
bool play_into(HookedMusic& music, std::span<std::int16_t> out)
{
    const std::size_t frames = music.stream->read(out);
    const int volume = hooked_volume;
    for (std::int16_t& sample : out.first(frames * STEREO))
        sample = static_cast<std::int16_t>(sample * volume / MIX_MAX_VOLUME);
    return frames == out.size() / STEREO;
}

// On SDL_mixer's thread, under its lock, with a buffer of silence to fill. The next song begins from silence, once
// the last has faded.
void play_hooked_music(void* /*data*/, Uint8* stream, int length)
{
    const std::span out(reinterpret_cast<std::int16_t*>(stream),
                        static_cast<std::size_t>(length) / sizeof(std::int16_t));
    if (fading_music && !fading_music->ended) {
        fading_music->ended = !play_into(*fading_music, out);
        return;
    }
    if (!hooked_music || hooked_music->ended || hooked_paused)
        return;
    if (!play_into(*hooked_music, out)) {
        hooked_music->ended = true;
        music_finished = true;
    }
}

// Says once how often the song found its next frames not yet made, which a slow disk or a busy machine causes.
void report_underruns(HookedMusic& music)
{
    if (music.underruns_reported)
        return;
    music.underruns_reported = true;
    if (const std::uint64_t underruns = music.stream->underruns(); underruns > 0)
        con_printf(CON_NORMAL, "Music %s fell silent %llu time(s) while its next sound was not yet ready\n",
                   music.name.c_str(), static_cast<unsigned long long>(underruns));
}

// Takes the decoded music from the audio thread. A song heard in full swing is left to fade, unless `cut`.
void stop_hooked_music(bool cut)
{
    std::unique_ptr<HookedMusic> stopped;
    std::unique_ptr<HookedMusic> faded;
    SDL_LockAudio();
    const bool heard = hooked_music && !hooked_music->ended && !hooked_paused && hooked_music->stream->begun();
    if (heard && !cut) {
        faded = std::exchange(fading_music, std::move(hooked_music));
        fading_music->stream->fade_out();
    } else {
        stopped = std::move(hooked_music);
    }
    if (cut || (fading_music && fading_music->ended))
        faded = std::move(fading_music);
    SDL_UnlockAudio();
    if (stopped)
        report_underruns(*stopped);
    if (fading_music)
        report_underruns(*fading_music);
    // Once the hook is taken back under SDL's audio lock, the audio thread no longer sees the decoders.
    if (!fading_music)
        Mix_HookMusic(nullptr, nullptr);
}

// Tries the places the name may stand for in turn, a file of the file tree by way of memory. The reason the first
// file found could not be loaded is what the player needs to hear; "not found" only when there was none.
template <typename Loaded, typename FromPath, typename FromBytes>
Loaded load_from_anywhere(std::string_view name, FromPath from_path, FromBytes from_bytes, std::string& reason)
{
    std::string first_cause;
    for (const MusicPlace& place : music_places(name)) {
        std::string cause;
        if (!place.in_file_tree && is_real_file(place.name)) {
            if (Loaded loaded = from_path(place.name, cause))
                return loaded;
        } else if (std::optional<Bytes> file = place.in_file_tree ? read_whole_file(place.name) : std::nullopt) {
            if (Loaded loaded = from_bytes(std::move(*file), cause))
                return loaded;
        }
        if (first_cause.empty())
            first_cause = cause;
    }
    reason = first_cause.empty() ? std::string(NOT_FOUND) : first_cause;
    return Loaded{};
}

std::optional<Bytes> read_real_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!(text << file.rdbuf()))
        return std::nullopt;
    const std::string_view read = text.view();
    return Bytes(read.begin(), read.end());
}

// On the reading thread: the first file that the name stands for whose walk finds it fit for the synthesizer.
void read_midi(MidiRead& read)
{
    if (std::optional<std::string> problem = music_file_problem(read.name)) {
        read.reason = std::move(*problem);
        return;
    }
    const auto fit = [](Bytes file, std::string& cause) {
        if (std::optional<std::string> problem = midi_file_problem(file)) {
            cause = std::move(*problem);
            return std::optional<Bytes>();
        }
        return std::optional<Bytes>(std::move(file));
    };
    const auto from_path = [&fit](const std::string& path, std::string& cause) {
        std::optional<Bytes> file = read_real_file(path);
        if (!file) {
            cause = "cannot be read";
            return file;
        }
        return fit(std::move(*file), cause);
    };
    read.file = load_from_anywhere<std::optional<Bytes>>(read.name, from_path, fit, read.reason);
}

void start_reading_midi(std::string_view name, bool loop)
{
    auto read = std::make_shared<MidiRead>();
    read->name = name;
    read->loop = loop;
    midi_read = read;
    read_off_the_game_thread(read, read_midi);
}

bool play_midi_bytes(MidiRead& read, std::string& reason)
{
    stop_hooked_music(true); // SDL_mixer plays its own music only without a hook
    music_bytes = std::move(*read.file);
    music_stream.reset(SDL_RWFromConstMem(music_bytes.data(), static_cast<int>(music_bytes.size())));
    current_music.reset(music_stream ? Mix_LoadMUS_RW(music_stream.get()) : nullptr);
    Mix_HookMusicFinished(note_music_finished);
    if (!current_music || Mix_PlayMusic(current_music.get(), read.loop ? FOREVER : ONCE) < 0) {
        reason = SDL_GetError();
        return false;
    }
    midi_name = read.name;
    midi_started = std::chrono::steady_clock::now();
    return true;
}

// A song that could not be read, opened or played is reported once and fails as a song that ends at once, through
// the same hook, so that a jukebox or a list of songs goes on to the next.
void fail_as_ended_at_once(const std::string& name, std::string_view reason)
{
    report_unplayable_music(name, reason);
    const MusicHook hook = finished_hook;
    mix_stop_music();
    hook({.at_once = true});
}

void start_midi_once_read()
{
    if (!midi_read || !midi_read->done.load(std::memory_order_acquire))
        return;
    const std::shared_ptr<MidiRead> read = std::exchange(midi_read, nullptr);
    std::string reason = read->reason;
    if (!read->file || !play_midi_bytes(*read, reason))
        fail_as_ended_at_once(read->name, reason);
}

// On the decoding thread.
std::unique_ptr<MusicDecoder> load_decoder(std::string_view name, int rate, bool loop,
                                           const std::atomic<bool>& stopping, std::string& reason)
{
    const auto open = [rate, loop, &stopping](MusicSource source, std::string& cause) {
        source.stop_when(stopping);
        return MusicDecoder::open(std::move(source), rate, loop, cause);
    };
    const auto from_path = [&open](const std::string& path, std::string& cause) -> std::unique_ptr<MusicDecoder> {
        std::optional<MusicSource> source = MusicSource::on_disk(path);
        if (!source) {
            cause = "cannot be read";
            return nullptr;
        }
        return open(std::move(*source), cause);
    };
    const auto from_bytes = [&open](Bytes file, std::string& cause) {
        return open(MusicSource::in_memory(std::move(file)), cause);
    };
    return load_from_anywhere<std::unique_ptr<MusicDecoder>>(name, from_path, from_bytes, reason);
}

// The song is found, opened and decoded on a thread of its own, and the request does not wait for it: a song that is
// slow to come starts late, and one that cannot be played is refused at a later poll.
void play_decoded(std::string_view name, bool loop, int rate)
{
    std::unique_ptr<MusicStream> stream = MusicStream::start(
        [name = std::string(name), rate, loop](const std::atomic<bool>& stopping, std::string& error) {
            return load_decoder(name, rate, loop, stopping, error);
        },
        rate);
    auto music = std::make_unique<HookedMusic>(
        HookedMusic{.stream = std::move(stream), .name = std::string(name), .rate = rate});
    SDL_LockAudio();
    hooked_music = std::move(music);
    SDL_UnlockAudio();
    hooked_paused = false;
    Mix_HookMusic(play_hooked_music, nullptr);
}

bool play_music(std::string_view name, bool loop, std::string& reason)
{
    // Without an open device SDL_mixer would go ahead and divide by its sample rate of 0.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        reason = "Audio device hasn't been opened";
        return false;
    }
    if (has_extension(name, ".mid")) {
        start_reading_midi(name, loop);
        return true;
    }
    if (format != AUDIO_S16SYS || channels != STEREO) {
        reason = "the sound device does not take 16-bit stereo";
        return false;
    }
    play_decoded(name, loop, rate);
    return true;
}

// A jukebox would start such music over and over, as fast as the game polls.
constexpr std::chrono::milliseconds AT_ONCE{100};

// Whether the music that has just ended did so within AT_ONCE of its start: decoded music by the frames it made, the
// MIDI player's by the clock, from its start to the poll that sees its end.
bool music_just_ended_at_once()
{
    if (!hooked_music)
        return std::chrono::steady_clock::now() - midi_started < AT_ONCE;
    const auto at_once_frames = static_cast<std::size_t>(hooked_music->rate * AT_ONCE / std::chrono::seconds{1});
    return hooked_music->stream->frames_made() < at_once_frames;
}

} // namespace

bool mix_play_file(std::string_view filename, bool loop, MusicHook hook)
{
    mix_stop_music();
    if (file_extension(filename).empty())
        return false;

    std::string reason;
    if (!play_music(filename, loop, reason)) {
        report_unplayable_music(filename, reason);
        mix_stop_music();
        return false;
    }
    finished_hook = hook ? hook : [](MusicEnd /*end*/) { mix_stop_music(); };
    return true;
}

void mix_stop_music()
{
    midi_read.reset();
    stop_hooked_music(false);
    Mix_HaltMusic();
    current_music.reset();
    music_stream.reset();
    music_bytes = Bytes();
    music_finished = false;
}

namespace {

// Once for each song: where the decoder found damage and played on, and where the file ends before its time.
void report_damage(HookedMusic& music)
{
    const double damaged_at = music.stream->damaged_at();
    if (!music.damage_reported && damaged_at >= 0) {
        music.damage_reported = true;
        con_printf(CON_CRITICAL, "Music %s is damaged %.1f s from its start, and plays on past the damage\n",
                   music.name.c_str(), damaged_at);
    }
    const double cut_short_at = music.stream->cut_short_at();
    if (!music.cut_short_reported && cut_short_at >= 0) {
        music.cut_short_reported = true;
        con_printf(CON_CRITICAL,
                   "Music %s is cut short: the file ends %.1f s from its start, before the end it gives\n",
                   music.name.c_str(), cut_short_at);
    }
}

// Lets go of the song that has faded out, and of the hook when nothing else needs it.
void release_faded_music()
{
    if (!fading_music)
        return;
    SDL_LockAudio();
    std::unique_ptr<HookedMusic> faded = fading_music && fading_music->ended ? std::move(fading_music) : nullptr;
    SDL_UnlockAudio();
    if (faded && !hooked_music)
        Mix_HookMusic(nullptr, nullptr);
}

void report_end(const std::string& name, MusicEnd end)
{
    const std::string problem = hooked_music ? hooked_music->stream->problem() : std::string();
    if (!problem.empty())
        con_printf(CON_CRITICAL, "Music %s %s\n", name.c_str(), problem.c_str());
    else if (end.at_once)
        con_printf(CON_CRITICAL, "Music %s ended as soon as it began\n", name.c_str());
    if (hooked_music)
        report_underruns(*hooked_music);
}

} // namespace

void mix_close_music()
{
    mix_stop_music();
    stop_hooked_music(true);
    MusicStream::wait_for_stopped_threads();
}

void mix_poll_music()
{
    start_midi_once_read();
    if (hooked_music && hooked_music->stream->opening() == MusicStream::Opening::refused) {
        // Copies: the failure lets go of the song.
        const std::string name = hooked_music->name;
        const std::string refusal = hooked_music->stream->refusal();
        fail_as_ended_at_once(name, refusal);
        return;
    }
    release_faded_music();
    if (hooked_music)
        report_damage(*hooked_music);
    if (!music_finished.exchange(false) || !(current_music || hooked_music))
        return;
    const MusicEnd end{.at_once = music_just_ended_at_once()};
    report_end(hooked_music ? hooked_music->name : midi_name, end);
    finished_hook(end);
}

bool mix_music_on_its_way()
{
    return midi_read != nullptr || (hooked_music && hooked_music->stream->opening() != MusicStream::Opening::open);
}

bool mix_music_decoded_ahead()
{
    return !hooked_music || hooked_music->stream->ahead();
}

bool mix_music_playing()
{
    return current_music || hooked_music;
}

void mix_set_music_volume(int volume)
{
    hooked_volume = volume * (MIX_MAX_VOLUME / MAX_VOLUME_SETTING);
    Mix_VolumeMusic(hooked_volume);
}

void mix_pause_music()
{
    hooked_paused = true;
    Mix_PauseMusic();
}

void mix_resume_music()
{
    hooked_paused = false;
    Mix_ResumeMusic();
}

void mix_pause_resume_music()
{
    if (hooked_music) {
        hooked_paused = !hooked_paused;
        return;
    }
    if (Mix_PausedMusic())
        Mix_ResumeMusic();
    else if (Mix_PlayingMusic())
        Mix_PauseMusic();
}
