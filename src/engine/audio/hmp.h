// Plays ".hmp" songs on the MIDI stream, one at a time, whichever sound driver is open. A song is looked at and read
// on a thread of its own, and the main thread starts it at the next poll: it fills the stream's first buffers, and
// the stream's own thread refills them.
#pragma once

#include "engine/audio/hmp_song.h"
#include "engine/audio/songs.h"
#include "engine/os/midi.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

constexpr int HMP_FULL_VOLUME = 128;

// A song and its stream. Destroying it stops it.
struct hmp_file {
    explicit hmp_file(HmpSong loaded) : song(std::move(loaded)) {}
    ~hmp_file();

    HmpSong song;
    bool looping = false;
    std::atomic<bool> stop = false;              // no more buffers are to be filled
    std::atomic<int> bufs_in_mm = 0;             // queued at the stream
    std::atomic<std::uint64_t> ticks_queued = 0; // of the song's time, since it began
    std::array<os::MidiBuffer, 4> buffers;
    std::unique_ptr<os::MidiStream> stream;
};

enum hmp_result { HMP_OK = 0, HMP_BAD_DATA = -1, HMP_STREAM_ERROR = -3 };

// Null for a file that is missing or is no sound song.
std::unique_ptr<hmp_file> hmp_open(std::string_view filename);

hmp_result hmp_play(hmp_file& hmp, bool looping);

// Takes null for no song.
void hmp_setvolume(hmp_file* hmp, int volume);

// The current song. Its volume runs from 0 to 8, like the setting. It starts at a later poll, once it has been read;
// false only when it cannot even be asked for.
bool digi_win32_play_midi_song(std::string_view filename, bool loop);
// Whether the song asked for is still being read.
bool digi_win32_midi_song_on_its_way();
// Whether a song has started and not been stopped, though it may have played out.
bool digi_win32_midi_song_playing();

// What a poll found of the song, each once.
struct HmpSongNews {
    std::string name;
    std::string refusal; // why it could not be played, which is to be said
    bool ended = false;  // by itself, or before it began, since it could not be played
    MusicEnd end;
};
// Starts the song once it has been read, and tells once of its end.
HmpSongNews digi_win32_poll_midi_song();
void digi_win32_stop_midi_song();
void digi_win32_set_midi_volume(int volume);
void digi_win32_pause_midi_song();
void digi_win32_resume_midi_song();
