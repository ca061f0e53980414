// Finds a music file in the places that its name may stand for, and loads it there: a MIDI file whole, other music as
// a decoder. Both read the disk, and are for a thread of the music's own.
#pragma once

#include "engine/audio/music/music_decoder.h"
#include "engine/util/byte_stream.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The first file that the name stands for whose walk finds it fit for the synthesizer; else nothing, and `reason`
// tells why.
std::optional<Bytes> load_midi_file(std::string_view name, std::string& reason);

// The decoder of the first file that the name stands for that can be decoded, at the device's rate; else null, and
// `reason` tells why. The file stops giving bytes once `stopping` is set.
std::unique_ptr<MusicDecoder> load_decoder(std::string_view name, int rate, bool loop,
                                           const std::atomic<bool>& stopping, std::string& reason);
