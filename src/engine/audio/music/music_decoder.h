// Turns a music file into stereo at the sound device's rate: libsndfile decodes it and libsamplerate brings it to
// that rate. Owned by the decoding thread once the song plays: nothing here is shared with another thread.
#pragma once

#include "engine/audio/music/music_source.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct MusicDecoderParts;

class MusicDecoder {
public:
    // Null when the file cannot be decoded; `error` then tells why. A looping song starts over without a gap, and
    // one that cannot go back to its start is opened again.
    static std::unique_ptr<MusicDecoder> open(MusicSource source, int device_rate, bool loop, std::string& error);
    ~MusicDecoder();
    MusicDecoder(const MusicDecoder&) = delete;
    MusicDecoder& operator=(const MusicDecoder&) = delete;

    // Fills `frames` with interleaved stereo from -1 to 1 and returns the frames made: none only at the end.
    std::size_t make(std::span<float> frames);

    // Once at the end: why the song could not go on, such as that it held no sound; empty when it just ended.
    const std::string& problem() const;
    // Where the first damage that was played past lies, in seconds from the song's start.
    std::optional<double> damaged_at() const;
    // Where the file's bytes ran out before the end that it gives, as in a file that was half copied, in seconds from
    // the song's start.
    std::optional<double> cut_short_at() const;
    int file_rate() const;

private:
    explicit MusicDecoder(std::unique_ptr<MusicDecoderParts> parts);
    std::unique_ptr<MusicDecoderParts> parts_;
};
