// Decodes a player's music file (Ogg Vorbis, FLAC, MP3 and the like) and brings it to the sound device's rate.
// The device asks for one buffer at a time on its own thread: a read decodes only what that buffer needs.
#pragma once

#include "engine/util/byte_stream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class MusicStream {
public:
    // Null when the file cannot be decoded; `error` then tells why.
    static std::unique_ptr<MusicStream> open_file(const std::string& path, int device_rate, std::string& error);
    static std::unique_ptr<MusicStream> open_bytes(Bytes bytes, int device_rate, std::string& error);

    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Fills `frames` with interleaved signed 16-bit stereo at the device's rate, and returns the frames written:
    // fewer than asked only when the song has come to its end. A looping song starts over without a gap.
    // Allocates nothing.
    std::size_t read(std::span<std::int16_t> frames, bool loop);

    int file_rate() const;

    struct State;

private:
    explicit MusicStream(std::unique_ptr<State> state);
    static std::unique_ptr<MusicStream> open(std::unique_ptr<State> state, int device_rate, std::string& error);

    std::unique_ptr<State> state_;
};
