// Small but real music files for the tests to play.
#pragma once

#include "engine/util/byte_stream.h"
#include "support/flac_files.h"
#include "support/midi_files.h"
#include "support/temp_folder.h"

#include <array>
#include <string>
#include <vector>

// An ".hmp" song of organ notes.
Bytes organ_song();

// A standard MIDI file with one long note.
Bytes midi_file();

// A tempo of half a second a beat, after a delta time of 0: an event that sounds nothing.
inline constexpr std::array<std::uint8_t, 7> TEMPO = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};

// A steady tone of 440 Hz at half of full scale.
constexpr double TONE_PITCH = 440;
constexpr double TONE_LEVEL = 0.5;

enum class Side { both, left, right };

struct Tone {
    int rate = 44100;
    int channels = 2;
    int bits = 16;
    double seconds = 1;
    Side side = Side::both;           // of a stereo tone: the other is silent
    std::vector<double> pitches = {}; // one for each channel, in the order of a WAVE file; else TONE_PITCH on all
};

// Runs one of the tools that make music files, and expects it to succeed.
void run_tool(const std::vector<std::string>& command);

// Has sox make the tone, and the tool for the name's extension encode it: flac, oggenc or ffmpeg (".mp3", and any
// other). The name may have folders, which are made. Returns the file's path.
std::string encode_tone(const TempFolder& folder, const std::string& name, Tone tone);
