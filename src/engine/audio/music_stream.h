// Decodes a player's music file (Ogg Vorbis, FLAC, MP3 and the like) on a thread of its own, brings it to the sound
// device's rate and keeps the next second or so ready in a ring. The sound device's thread only copies out of the
// ring: it reads no file, allocates nothing and waits on nothing, and hears silence when the decoder falls behind.
// A file on disk is read in large blocks, by the decoding thread once the song plays.
#pragma once

#include "engine/util/byte_stream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class MusicStream {
public:
    // Null when the file cannot be decoded; `error` then tells why. A looping song starts over without a gap, and
    // one that cannot go back to its start is opened again.
    static std::unique_ptr<MusicStream> open_file(const std::string& path, int device_rate, bool loop,
                                                  std::string& error);
    static std::unique_ptr<MusicStream> open_bytes(Bytes bytes, int device_rate, bool loop, std::string& error);

    // Stops the decoding thread, which takes about as long as it takes to decode a few thousand frames.
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // On the sound device's thread: fills `frames` with interleaved signed 16-bit stereo at the device's rate, and
    // returns the frames written, fewer than asked only when the song has come to its end. What the decoder has not
    // made yet is silence, and counts as an underrun. Allocates nothing, reads no file, takes no lock.
    std::size_t read(std::span<std::int16_t> frames);

    // Frames that a read can take now.
    std::size_t frames_ready() const;
    // Whether the decoder has made its last frame: a song that does not loop has ended, or one could not go on.
    bool ended() const;
    // Frames the decoder has made since the start: once a song that does not loop has ended, all it held.
    std::size_t frames_made() const;
    // Reads that found fewer frames ready than they wanted, before the end.
    std::uint64_t underruns() const;
    // Once ended: why the song could not go on, such as that it held no sound; empty when it just ended.
    const std::string& problem() const;

    int file_rate() const;

    struct State;

private:
    explicit MusicStream(std::unique_ptr<State> state);
    static std::unique_ptr<MusicStream> open(std::unique_ptr<State> state, int device_rate, std::string& error);

    std::unique_ptr<State> state_;
};
