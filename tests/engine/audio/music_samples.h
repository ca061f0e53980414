// Small but real music files for the tests to play.
#pragma once

#include "engine/util/byte_stream.h"

// An ".hmp" song of organ notes.
Bytes organ_song();

// A standard MIDI file with one long note.
Bytes midi_file();

// A FLAC file of about a second that holds one steady level, from -32768 to 32767, on each side.
Bytes flac_file(int left, int right);
