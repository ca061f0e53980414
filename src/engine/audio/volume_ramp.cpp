#include "engine/audio/volume_ramp.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr std::size_t STEREO = 2;
// Short enough to follow the options at once, long enough that a step of the volume adds less to one frame's move
// than a song's own loud high notes do.
constexpr std::chrono::milliseconds RAMP_TIME{5};
// Volumes in 1/65536 of a step, so that a ramp of a few hundred frames moves by whole parts of one.
constexpr int STEPS_SHIFT = 16;

} // namespace

VolumeRamp::VolumeRamp(int full, int volume)
    : full_(std::int64_t{full} << STEPS_SHIFT), wanted_(volume), aimed_at_(volume),
      at_(std::int64_t{volume} << STEPS_SHIFT), step_(0)
{
}

void VolumeRamp::aim_at(int volume, int rate)
{
    aimed_at_ = volume;
    frames_left_ = std::max(1, static_cast<int>(rate * RAMP_TIME / std::chrono::seconds{1}));
    step_ = ((std::int64_t{volume} << STEPS_SHIFT) - at_) / frames_left_;
}

void VolumeRamp::apply(std::span<std::int16_t> frames, int rate)
{
    if (const int wanted = wanted_.load(std::memory_order_relaxed); wanted != aimed_at_)
        aim_at(wanted, rate);
    if (frames_left_ == 0 && at_ == full_)
        return;
    for (std::size_t i = 0; i + 1 < frames.size(); i += STEREO) {
        if (frames_left_ > 0 && --frames_left_ == 0)
            at_ = std::int64_t{aimed_at_} << STEPS_SHIFT;
        else if (frames_left_ > 0)
            at_ += step_;
        frames[i] = static_cast<std::int16_t>(frames[i] * at_ / full_);
        frames[i + 1] = static_cast<std::int16_t>(frames[i + 1] * at_ / full_);
    }
}
