#include "engine/audio/music/music_ring.h"

#include <samplerate.h>

#include <algorithm>

namespace {

constexpr std::size_t STEREO = 2;

} // namespace

MusicRing::MusicRing(std::size_t frames) : samples_(frames * STEREO), frames_(frames) {}

std::size_t MusicRing::room() const
{
    return frames_ - (made_.load(std::memory_order_relaxed) - taken_.load(std::memory_order_acquire));
}

std::size_t MusicRing::put(std::span<const float> frames)
{
    const std::size_t count = std::min(frames.size() / STEREO, room());
    const std::size_t made = made_.load(std::memory_order_relaxed);
    const std::size_t at = made % frames_;
    const std::size_t before_wrap = std::min(count, frames_ - at);
    src_float_to_short_array(frames.data(), samples_.data() + at * STEREO, static_cast<int>(before_wrap * STEREO));
    src_float_to_short_array(frames.data() + before_wrap * STEREO, samples_.data(),
                             static_cast<int>((count - before_wrap) * STEREO));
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
    taken_.store(taken + count, std::memory_order_release);
    return count;
}
