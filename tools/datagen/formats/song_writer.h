// Writes ".hmp" songs from tracks of timed MIDI messages. docs/formats.md has the layout.
#pragma once

#include "engine/audio/hmp_format.h"
#include "engine/os/midi.h"
#include "engine/util/byte_stream.h"

#include <vector>

namespace datagen {

struct SongEvent {
    std::uint32_t tick = 0;    // from the start of the song
    std::uint32_t message = 0; // from os::midi_message or os::midi_control
};

// In any order; events of one tick keep theirs.
using SongTrack = std::vector<SongEvent>;

// A repeat takes each track up at its first event from the start marker on, so that marker belongs in the first
// track, ahead of the other events of its tick. At tick 0 it is not needed. Nothing after the end marker's tick plays.
constexpr std::uint32_t SONG_LOOP_START = os::midi_control(0, HMP_LOOP_START_CONTROLLER, 0);
constexpr std::uint32_t SONG_LOOP_END = os::midi_control(0, HMP_LOOP_END_CONTROLLER, 0);

// From 1 to 32 tracks. The song ends with its last event.
Bytes write_song(int ticks_per_second, const std::vector<SongTrack>& tracks);

} // namespace datagen
