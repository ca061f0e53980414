/*
 * Moves a song's frames through a circular buffer, turning floats into 16-bit samples on the way
 * in. put writes samples and then raises made_; take copies them out and then raises taken_. The
 * difference of the counts is what is ready, and the rest is room.
 */
#include "engine/audio/music/music_ring.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t STEREO = 2;
constexpr float FULL_SCALE = 32768;

// Rounded and cut off at full scale as libsamplerate converts, but here, where the thread sanitizer sees each sample
// written, and so whether the reader's view of it is ordered after the write.
std::int16_t to_sample(float level)
{
    const float scaled = level * FULL_SCALE;
    // A level of 1 scales to 32768, one above the largest sample, and becomes 32767; -1 fits
    // exactly.
    if (scaled >= INT16_MAX)
        return INT16_MAX;
    if (scaled <= INT16_MIN)
        return INT16_MIN;
    return static_cast<std::int16_t>(std::lrintf(scaled));
}

} // namespace

// Needs at least one frame, since put and take divide by the size.
MusicRing::MusicRing(std::size_t frames) : samples_(frames * STEREO), frames_(frames) {}

std::size_t MusicRing::room() const
{
    // The acquire pairs with the release in take: room counts only frames already copied out.
    return frames_ - (made_.load(std::memory_order_relaxed) - taken_.load(std::memory_order_acquire));
}

std::size_t MusicRing::put(std::span<const float> frames)
{
    const std::size_t count = std::min(frames.size() / STEREO, room());
    const std::size_t made = made_.load(std::memory_order_relaxed);
    const std::size_t at = made % frames_;
    // In a ring of 8 with 14 made, 5 frames start at 6: 2 go there and 3 at the beginning.
    const std::size_t before_wrap = std::min(count, frames_ - at);
    const auto to = samples_.begin() + static_cast<std::ptrdiff_t>(at * STEREO);
    std::ranges::transform(frames.first(before_wrap * STEREO), to, to_sample);
    std::ranges::transform(frames.subspan(before_wrap * STEREO, (count - before_wrap) * STEREO), samples_.begin(),
                           to_sample);
    made_.store(made + count, std::memory_order_release);
    return count;
}

std::size_t MusicRing::ready() const
{
    return made_.load(std::memory_order_acquire) - taken_.load(std::memory_order_relaxed);
}

std::size_t MusicRing::take(std::span<std::int16_t> to)
{
    const std::size_t taken = taken_.load(std::memory_order_relaxed);
    const std::size_t count = std::min(ready(), to.size() / STEREO);
    const std::size_t at = taken % frames_;
    const std::size_t before_wrap = std::min(count, frames_ - at);
    const auto ring = std::span<const std::int16_t>(samples_);
    std::ranges::copy(ring.subspan(at * STEREO, before_wrap * STEREO), to.begin());
    std::ranges::copy(ring.first((count - before_wrap) * STEREO),
                      to.begin() + static_cast<std::ptrdiff_t>(before_wrap * STEREO));
    // Raised only after the copy, since the writer may overwrite these frames from here on.
    taken_.store(taken + count, std::memory_order_release);
    return count;
}
