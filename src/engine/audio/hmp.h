// Plays ".hmp" songs on the MIDI stream, one at a time, whichever sound driver is open.
// The main thread fills the stream's first buffers, and the stream's own thread refills them.
#pragma once

#include "engine/audio/hmp_song.h"
#include "engine/os/midi.h"

#include <array>
#include <atomic>
#include <memory>
#include <string_view>

constexpr int HMP_FULL_VOLUME = 128;

// A song and its stream. Destroying it stops it.
struct hmp_file {
    explicit hmp_file(HmpSong loaded) : song(std::move(loaded)) {}
    ~hmp_file();

    HmpSong song;
    bool looping = false;
    std::atomic<bool> stop = false;  // no more buffers are to be filled
    std::atomic<int> bufs_in_mm = 0; // queued at the stream
    std::array<os::MidiBuffer, 4> buffers;
    std::unique_ptr<os::MidiStream> stream;
};

enum hmp_result { HMP_OK = 0, HMP_BAD_DATA = -1, HMP_STREAM_ERROR = -3 };

// Null for a file that is missing or is no sound song.
std::unique_ptr<hmp_file> hmp_open(std::string_view filename);

hmp_result hmp_play(hmp_file& hmp, bool looping);

// Takes null for no song.
void hmp_setvolume(hmp_file* hmp, int volume);

// The current song. Its volume runs from 0 to 8, like the setting.
bool digi_win32_play_midi_song(std::string_view filename, bool loop);
void digi_win32_stop_midi_song();
void digi_win32_set_midi_volume(int volume);
void digi_win32_pause_midi_song();
void digi_win32_resume_midi_song();
