// Standard MIDI files made byte by byte, for the tests that play, check or fuzz them.
#pragma once

#include "engine/util/byte_stream.h"

// A standard MIDI file of one track that holds these events, each after its delta time, and its end.
Bytes midi_track_file(ByteView events);
