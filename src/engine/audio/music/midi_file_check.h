// Walks a standard MIDI file before the synthesizer is given it. The synthesizer stumbles over a damaged track on
// every buffer without saying which file it means, and plays a file with no notes as seconds of silence.
#pragma once

#include "engine/util/byte_stream.h"

#include <optional>
#include <string>

// Why the file cannot be played, in words for the player; nothing when it holds notes that can be played.
std::optional<std::string> midi_file_problem(ByteView file);
