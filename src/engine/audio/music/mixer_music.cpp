#include "engine/audio/music/mixer_music.h"

#include "engine/audio/music/music_check.h"
#include "engine/audio/music/music_files.h"
#include "engine/audio/music/music_loading.h"
#include "engine/audio/music/music_reads.h"
#include "engine/audio/music/music_stream.h"
#include "engine/audio/volume_ramp.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <utility>

namespace {

constexpr int FOREVER = -1;
constexpr int ONCE = 1;
constexpr int STEREO = 2;
// A jukebox would start music that ends within so long of its start over and over, as fast as the game polls.
constexpr std::chrono::milliseconds AT_ONCE{100};

struct MusicFreer {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
};

using MidiRead = SongRead<std::optional<Bytes>>; // the MIDI file's bytes

// A song decoded here, from its request until it has been stopped or has faded.
struct HookedMusic {
    std::unique_ptr<MusicStream> stream;
    std::string name;
    int rate = 0; // the device's
    bool damage_reported = false;
    bool cut_short_reported = false;
    bool underruns_reported = false; // at its end, or when it was stopped, whichever came first
    bool end_taken = false;          // by a poll, which has called the hook for it
};

// Where the one player of music files stands. A MIDI file is read on a thread of its own and handed to SDL_mixer's
// player from memory. Other music is opened and decoded on a thread of its own and handed to SDL_mixer a buffer at a
// time through its music hook; a song stopped in full swing fades out before the next is heard, while that is opened.
enum class Phase {
    idle,
    reading_midi,
    midi,
    opening,
    playing,
    fading, // and nothing asked for since
};

struct Player {
    Phase phase = Phase::idle;
    MusicHook hook = nullptr; // of the song asked for; never null while one is
    bool paused = false;
    std::shared_ptr<MidiRead> midi_read;
    // SDL_mixer reads the stream, and that the bytes, while the MIDI music lives.
    Bytes midi_bytes;
    std::unique_ptr<SDL_RWops, MusicFreer> midi_stream;
    std::unique_ptr<Mix_Music, MusicFreer> midi;
    std::string midi_name;
    std::chrono::steady_clock::time_point midi_started;
    std::unique_ptr<HookedMusic> song; // opening or playing
    std::unique_ptr<HookedMusic> fading;
};
Player player;

// What the sound device's thread hears of the player, under SDL's audio lock: the song once it is playing, and not
// while it is opened. The main thread changes it only in show(); the sound device's thread only marks in it where what
// it hears has ended, and the poll reads a song's end from it.
struct Heard {
    HookedMusic* song = nullptr;
    HookedMusic* fading = nullptr;
    bool paused = false;
    bool song_ended = false;
    bool fade_ended = false;
};
Heard heard;

VolumeRamp hooked_volume(MIX_MAX_VOLUME, MIX_MAX_VOLUME);
// Set by SDL_mixer's hook for the end of its own music, the MIDI player's: on the sound device's thread when the song
// ends, and on the game's thread when stop_midi halts it. Taken by the poll while a MIDI song plays.
std::atomic<bool> music_finished = false;

void note_music_finished()
{
    music_finished = true;
}

// Fills the buffer from the song, at the music's volume, which moves to a new one over a few milliseconds; false
// when the song has ended or faded out.
bool play_into(HookedMusic& music, std::span<std::int16_t> out)
{
    const std::size_t frames = music.stream->read(out);
    hooked_volume.apply(out.first(frames * STEREO), music.rate);
    return frames == out.size() / STEREO;
}

// On SDL_mixer's thread, under its lock, with a buffer of silence to fill. The next song begins from silence, once
// the last has faded.
void play_hooked_music(void* /*data*/, Uint8* stream, int length)
{
    const std::span out(reinterpret_cast<std::int16_t*>(stream),
                        static_cast<std::size_t>(length) / sizeof(std::int16_t));
    if (heard.fading && !heard.fade_ended) {
        heard.fade_ended = !play_into(*heard.fading, out);
        return;
    }
    if (!heard.song || heard.song_ended || heard.paused)
        return;
    if (!play_into(*heard.song, out))
        heard.song_ended = true;
}

// Shows the sound device's thread the player as it now stands; a song no longer shown may then be let go of. The
// hook is there while there is decoded music to hear: SDL_mixer plays its own music only without one.
void show()
{
    HookedMusic* const song = player.phase == Phase::playing ? player.song.get() : nullptr;
    SDL_LockAudio();
    if (heard.song != song)
        heard.song_ended = false;
    if (heard.fading != player.fading.get())
        heard.fade_ended = false;
    heard.song = song;
    heard.fading = player.fading.get();
    heard.paused = player.paused;
    SDL_UnlockAudio();
    Mix_HookMusic(player.song || player.fading ? play_hooked_music : nullptr, nullptr);
}

Heard look()
{
    SDL_LockAudio();
    const Heard now = heard;
    SDL_UnlockAudio();
    return now;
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

// Takes the decoded music from the sound device's thread. A song heard in full swing is left to fade, unless `cut`;
// one that has faded, or is cut, is let go of.
void stop_decoded(bool cut)
{
    const Heard now = look();
    const bool in_full_swing = player.song && !now.song_ended && !now.paused && player.song->stream->begun();
    std::unique_ptr<HookedMusic> stopped;
    std::unique_ptr<HookedMusic> faded;
    if (in_full_swing && !cut) {
        faded = std::exchange(player.fading, std::move(player.song));
        player.fading->stream->fade_out();
    } else {
        stopped = std::move(player.song);
        if (cut || now.fade_ended)
            faded = std::move(player.fading);
    }
    show();
    if (stopped)
        report_underruns(*stopped);
    if (player.fading)
        report_underruns(*player.fading);
}

void stop_midi()
{
    player.midi_read.reset();
    Mix_HaltMusic();
    player.midi.reset();
    player.midi_stream.reset();
    player.midi_bytes = Bytes();
}

void start_reading_midi(std::string_view name, bool loop)
{
    auto read = std::make_shared<MidiRead>();
    read->name = name;
    read->loop = loop;
    player.midi_read = read;
    player.phase = Phase::reading_midi;
    read_off_the_game_thread(read, [](MidiRead& midi) { midi.song = load_midi_file(midi.name, midi.refusal); });
}

bool play_midi_bytes(MidiRead& read, std::string& reason)
{
    stop_decoded(true);
    player.midi_bytes = std::move(*read.song);
    player.midi_stream.reset(SDL_RWFromConstMem(player.midi_bytes.data(), static_cast<int>(player.midi_bytes.size())));
    player.midi.reset(player.midi_stream ? Mix_LoadMUS_RW(player.midi_stream.get()) : nullptr);
    Mix_HookMusicFinished(note_music_finished);
    if (!player.midi || Mix_PlayMusic(player.midi.get(), read.loop ? FOREVER : ONCE) < 0) {
        reason = SDL_GetError();
        return false;
    }
    player.phase = Phase::midi;
    player.midi_name = read.name;
    player.midi_started = std::chrono::steady_clock::now();
    return true;
}

// A song that could not be read, opened or played is reported once and fails as a song that ends at once, through
// the same hook, so that a jukebox or a list of songs goes on to the next.
void fail_as_ended_at_once(const std::string& name, std::string_view reason)
{
    report_unplayable_music(name, reason);
    const MusicHook hook = player.hook;
    mix_stop_music();
    hook({.at_once = true});
}

void start_midi_once_read()
{
    if (player.phase != Phase::reading_midi || !player.midi_read->done.load(std::memory_order_acquire))
        return;
    const std::shared_ptr<MidiRead> read = std::exchange(player.midi_read, nullptr);
    std::string reason = read->refusal;
    if (!read->song || !play_midi_bytes(*read, reason))
        fail_as_ended_at_once(read->name, reason);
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
    player.song = std::make_unique<HookedMusic>(
        HookedMusic{.stream = std::move(stream), .name = std::string(name), .rate = rate});
    player.paused = false;
    player.phase = Phase::opening;
    show();
}

// A song plays once it is open and decoded ahead, so that it does not begin with a gap. Its name and refusal are
// copied, since the failure lets go of the song.
void start_decoded_once_open()
{
    if (player.phase != Phase::opening)
        return;
    const MusicStream::Opening opening = player.song->stream->opening();
    if (opening == MusicStream::Opening::open && player.song->stream->ahead()) {
        player.phase = Phase::playing;
        show();
    } else if (opening == MusicStream::Opening::refused)
        fail_as_ended_at_once(std::string(player.song->name), std::string(player.song->stream->refusal()));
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

// Lets go of the song that has faded out.
void release_faded_music()
{
    if (!player.fading || !look().fade_ended)
        return;
    const std::unique_ptr<HookedMusic> faded = std::move(player.fading);
    show();
    if (player.phase == Phase::fading)
        player.phase = Phase::idle;
}

// Whether the music that has just ended did so within AT_ONCE of its start: decoded music by the frames it made, the
// MIDI player's by the clock, from its start to the poll that sees its end.
MusicEnd end_of_music()
{
    if (!player.song)
        return {.at_once = std::chrono::steady_clock::now() - player.midi_started < AT_ONCE};
    const auto at_once_frames = static_cast<std::size_t>(player.song->rate * AT_ONCE / std::chrono::seconds{1});
    return {.at_once = player.song->stream->frames_made() < at_once_frames};
}

// Once for each song, which the sound device's thread has heard to its end.
bool decoded_song_ended()
{
    if (player.phase != Phase::playing || player.song->end_taken || !look().song_ended)
        return false;
    player.song->end_taken = true;
    return true;
}

void report_end(MusicEnd end)
{
    const std::string& name = player.song ? player.song->name : player.midi_name;
    const std::string problem = player.song ? player.song->stream->problem() : std::string();
    if (!problem.empty())
        con_printf(CON_CRITICAL, "Music %s %s\n", name.c_str(), problem.c_str());
    else if (end.at_once)
        con_printf(CON_CRITICAL, "Music %s ended as soon as it began\n", name.c_str());
    if (player.song)
        report_underruns(*player.song);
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
    player.hook = hook ? hook : [](MusicEnd /*end*/) { mix_stop_music(); };
    return true;
}

void mix_stop_music()
{
    stop_midi();
    stop_decoded(false);
    music_finished = false;
    player.hook = nullptr;
    player.phase = player.fading ? Phase::fading : Phase::idle;
}

void mix_close_music()
{
    mix_stop_music();
    stop_decoded(true);
    player.phase = Phase::idle;
    MusicStream::wait_for_stopped_threads();
}

void mix_poll_music()
{
    start_midi_once_read();
    start_decoded_once_open();
    release_faded_music();
    if (player.song)
        report_damage(*player.song);
    if (player.phase == Phase::midi ? !music_finished.exchange(false) : !decoded_song_ended())
        return;
    const MusicEnd end = end_of_music();
    report_end(end);
    player.hook(end);
}

bool mix_music_on_its_way()
{
    return player.phase == Phase::reading_midi || player.phase == Phase::opening;
}

bool mix_music_playing()
{
    return player.phase == Phase::midi || player.phase == Phase::opening || player.phase == Phase::playing;
}

void mix_set_music_volume(int volume)
{
    const int level = volume * (MIX_MAX_VOLUME / MAX_VOLUME_SETTING);
    hooked_volume.set(level);
    Mix_VolumeMusic(level);
}

void mix_pause_music()
{
    player.paused = true;
    show();
    Mix_PauseMusic();
}

void mix_resume_music()
{
    player.paused = false;
    show();
    Mix_ResumeMusic();
}

void mix_pause_resume_music()
{
    if (player.song) {
        player.paused = !player.paused;
        show();
        return;
    }
    if (Mix_PausedMusic())
        Mix_ResumeMusic();
    else if (Mix_PlayingMusic())
        Mix_PauseMusic();
}
