// The frames of a song between the thread that decodes it and the sound device's thread: a ring of interleaved
// signed 16-bit stereo with one writer and one reader and no lock. Each side counts the frames it has moved since
// the start, and a count only ever grows.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class MusicRing {
public:
    explicit MusicRing(std::size_t frames);

    // The writer's side, the decoding thread's.
    std::size_t room() const;
    // Puts in the first `room()` frames at most of these, interleaved stereo from -1 to 1; returns the frames put.
    std::size_t put(std::span<const float> frames);
    // Frames put since the start.
    std::size_t made() const { return made_.load(std::memory_order_acquire); }

    // The reader's side, the sound device's thread. Allocates nothing and waits on nothing.
    std::size_t ready() const;
    // Moves as many frames as are ready and fit into `to`, interleaved stereo; returns the frames taken.
    std::size_t take(std::span<std::int16_t> to);
    // Frames taken since the start.
    std::size_t taken() const { return taken_.load(std::memory_order_acquire); }

private:
    std::vector<std::int16_t> samples_;
    std::size_t frames_;
    std::atomic<std::size_t> made_ = 0;
    std::atomic<std::size_t> taken_ = 0;
};
